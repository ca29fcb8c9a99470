#pragma once

#include "engine/ControlMapping.h"
#include "shared/controls/Control.h"

// Vintrel's five controls: the processor makes its parameters from this table, saves and loads
// them by it, and the window binds its controls and converts its read-outs by it, in the units of
// the ranges the engine drives and trims by (ControlMapping).
namespace vintrel::controls
{
using Kind = kaver::Control::Kind;

inline constexpr kaver::Control enable { "dbEnable", "Enable", Kind::onOff, 1.0f, {} };
// The drive; the read-out shows percent, or decibels once the user picks them.
inline constexpr kaver::Control main { "dbMain", "Level", Kind::continuous, 0.0f, {}, ControlMapping::mainInPercent };
inline constexpr kaver::UnitScale mainInDecibels = ControlMapping::mainInDecibels;
inline constexpr kaver::Control warmth { "dbWarmth", "Warmth", Kind::continuous, 0.0f, 0.0f,
                                         ControlMapping::warmthInPercent };
// The trim. A double-click gives 0 dB, not the slightly lower default.
inline constexpr kaver::Control output { "dbOutput", "Output", Kind::continuous, 0.995f, 1.0f,
                                         ControlMapping::outputInDecibels };
inline constexpr kaver::Control monitor { "dbMonitor", "Monitor", Kind::onOff, 0.0f, {} };

inline constexpr const kaver::Control* all[] = { &enable, &main, &warmth, &output, &monitor };

// Loading reads a switch as its parameter reads a value, on from 0.5, and sets every control, so
// the host hears of each one, also of a control whose attribute is missing.
inline constexpr kaver::LoadingRules loadingRules { kaver::LoadingRules::SwitchOn::fromHalf,
                                                   kaver::LoadingRules::TellHost::everyControl };
} // namespace vintrel::controls
