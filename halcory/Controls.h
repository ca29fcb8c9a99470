#pragma once

#include "shared/controls/Control.h"

// Halcory's six controls: the processor makes its parameters from this table, saves and loads them
// by it and maps them to the engine's gains, and the window binds its controls and converts its
// read-outs by it.
namespace halcory::controls
{
using Kind = kaver::Control::Kind;

inline constexpr kaver::Control enable { "dbEnable", "Enable", Kind::onOff, 1.0f, {} };
// OUTPUT: the level of voice passages, -12 ... +3 dB.
inline constexpr kaver::Control main { "dbMain", "Main", Kind::continuous, 0.7f, 0.7f, { 15.0, -12.0 } };
// PreAmp: 0 ... +24 dB.
inline constexpr kaver::Control amp { "dbAmp", "Amp", Kind::continuous, 0.0f, 0.0f, { 24.0, 0.0 } };
// RATIO: the largest automatic gain, 2 ... 8 times; it has no read-out.
inline constexpr kaver::Control ratio { "dbRatio", "Ratio", Kind::continuous, 0.8f, 0.8f };
// NoiseSens: the noise threshold, shown in percent of its travel; Auto Detect also sets it.
inline constexpr kaver::Control sens { "dbSens", "Sens", Kind::continuous, 0.6f, 0.6f, { 100.0, 0.0 } };
inline constexpr kaver::UnitScale sensInDecibels { 30.0, -60.0 }; // -60 ... -30 dB
inline constexpr kaver::Control mute { "dbMute", "Mute", Kind::onOff, 0.0f, {} };

inline constexpr const kaver::Control* all[] = { &enable, &main, &amp, &ratio, &sens, &mute };

// Loading reads any number but 0 as a switch that is on, as Halcory always has, and sets only what
// changes, so that loading the settings it already has tells the host nothing.
inline constexpr kaver::LoadingRules loadingRules { kaver::LoadingRules::SwitchOn::whenNotZero,
                                                   kaver::LoadingRules::TellHost::changesOnly };
} // namespace halcory::controls
