#pragma once

#include "ControlParameters.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <type_traits>

namespace kaver
{
// The parameter class a control's kind makes: a switch is a juce::AudioParameterBool, a continuous
// control a juce::AudioParameterFloat.
template <const Control& control>
using ParameterOf =
    std::conditional_t<control.kind == Control::Kind::onOff, juce::AudioParameterBool, juce::AudioParameterFloat>;

// A plug-in's parameters, found once by identifier and kept in the order of its table of controls
// (an array of pointers to its rows). Each is reached through its row, with the class the row's
// kind makes, so a row added to the table is reached without a member or a count of its own.
template <const auto& table> class ParameterHandles
{
public:
    static constexpr std::size_t size = std::size (table);

    // The processor has made its parameters from the same table (addParameters).
    explicit ParameterHandles (juce::AudioProcessor& processor) noexcept
    {
        for (std::size_t index = 0; index < size; ++index)
        {
            const auto& control = *table[index];
            if (control.isSwitch())
                inTableOrder[index] = &parameterFor<juce::AudioParameterBool> (processor, control);
            else
                inTableOrder[index] = &parameterFor<juce::AudioParameterFloat> (processor, control);
        }
    }

    template <const Control& row> ParameterOf<row>* get() const noexcept
    {
        constexpr auto index = indexOf (row);
        static_assert (index < size, "a row of this plug-in's table of controls");
        return static_cast<ParameterOf<row>*> (inTableOrder[index]);
    }

    // Every parameter in table order, as the host lists them.
    const std::array<juce::RangedAudioParameter*, size>& all() const noexcept { return inTableOrder; }

private:
    // By identifier and name (the two plug-ins share identifiers, not names), as the rows'
    // addresses are not constants to every compiler: GCC with AddressSanitizer will not compare
    // two of them at compile time.
    static constexpr std::size_t indexOf (const Control& row) noexcept
    {
        for (std::size_t index = 0; index < size; ++index)
            if (std::string_view (table[index]->id) == row.id && std::string_view (table[index]->name) == row.name)
                return index;
        return size;
    }

    std::array<juce::RangedAudioParameter*, size> inTableOrder {};
};
} // namespace kaver
