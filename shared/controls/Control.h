#pragma once

#include <cstddef>
#include <cstring>
#include <optional>

namespace kaver
{
// A control value v in a unit such as dB or %: v × span + atZero.
struct UnitScale
{
    double span = 0;
    double atZero = 0;

    double inUnits (double value) const noexcept { return value * span + atZero; }
    double valueFor (double units) const noexcept { return (units - atZero) / span; }
};

// One control of a plug-in, as its parameter, its attribute in the saved settings and its control
// in the window know it. A continuous control runs 0 ... 1 in steps of 0.001, so its parameter's
// plain and normalised values are the same number; a switch is off or on.
struct Control
{
    enum class Kind
    {
        onOff,
        continuous
    };

    const char* id;   // the parameter's identifier and the saved attribute's name
    const char* name; // the parameter's name, which hosts show and the window's control is named by
    Kind kind;
    float defaultValue;                    // single precision, as the parameter holds it; 1 is on
    std::optional<float> doubleClickValue; // where a double-click returns a continuous control
    UnitScale readout {};                  // the number the window shows for the value

    bool isSwitch() const noexcept { return kind == Kind::onOff; }
};

// A plug-in's controls in the order the host sees its parameters.
struct ControlTable
{
    const Control* const* controls;
    std::size_t size;

    constexpr ControlTable() noexcept : controls (nullptr), size (0) {}

    template <std::size_t N>
    constexpr ControlTable (const Control* const (&table)[N]) noexcept : controls (table), size (N)
    {
    }

    const Control* const* begin() const noexcept { return controls; }
    const Control* const* end() const noexcept { return controls + size; }

    // The control with this identifier, or null.
    const Control* find (const char* id) const noexcept
    {
        for (const auto* control : *this)
            if (std::strcmp (control->id, id) == 0)
                return control;
        return nullptr;
    }
};

// How a plug-in reads its saved switches back and whom loading tells. Each plug-in keeps the rules
// its saved sessions were written under; everything else about loading is the same for both.
struct LoadingRules
{
    enum class SwitchOn
    {
        fromHalf,   // 0.5 and above is on, as the parameter itself reads a value
        whenNotZero // any number but 0 is on
    };

    enum class TellHost
    {
        everyControl, // every control is set again and the host hears of each
        changesOnly   // only controls whose value changes are set, so a reload tells the host nothing
    };

    SwitchOn switchOn;
    TellHost tellHost;
};
} // namespace kaver
