#pragma once

#include "CustomLookAndFeel.h"
#include "halcory/window/Pictures.h"
#include "shared/gui/CustomLookAndFeel_EnableBtn.h"
#include "shared/gui/CustomLookAndFeel_NoticationBtn.h"

namespace halcory
{
// The kit's power switch and update badge, drawn from Halcory's pictures on Halcory's root look.
using CustomLookAndFeel_EnableBtn =
    kaver::CustomLookAndFeel_EnableBtn<CustomLookAndFeel, &kaver::pictureSource<halcory::Pictures::powerSwitchStrip>>;
using CustomLookAndFeel_NoticationBtn = kaver::CustomLookAndFeel_NoticationBtn<CustomLookAndFeel>;
} // namespace halcory
