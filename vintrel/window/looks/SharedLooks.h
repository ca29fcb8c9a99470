#pragma once

#include "vintrel/window/Pictures.h"
#include "shared/gui/CustomLookAndFeel_EnableBtn.h"
#include "shared/gui/CustomLookAndFeel_NoticationBtn.h"

namespace vintrel
{
// The kit's button looks as Vintrel uses them: straight on JUCE's V4 look, with Vintrel's key.
using CustomLookAndFeel_EnableBtn =
    kaver::CustomLookAndFeel_EnableBtn<juce::LookAndFeel_V4, &kaver::pictureSource<Pictures::enableSwitchStrip>>;
using CustomLookAndFeel_NoticationBtn = kaver::CustomLookAndFeel_NoticationBtn<juce::LookAndFeel_V4>;
} // namespace vintrel
