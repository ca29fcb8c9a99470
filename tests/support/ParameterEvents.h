#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>
#include <vector>

namespace testing_support
{
// Every parameter notification and change gesture a processor announces while this lives, in
// order, as short lines: "begin 0", "value 0 1", "end 0" (parameter index, normalised value).
class ParameterEvents : public juce::AudioProcessorListener
{
public:
    explicit ParameterEvents (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~ParameterEvents() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        events.push_back ("value " + std::to_string (index) + " " + juce::String (value, 3).toStdString());
    }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.push_back ("begin " + std::to_string (index));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.push_back ("end " + std::to_string (index));
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<std::string> events;

private:
    juce::AudioProcessor& processor;
};
} // namespace testing_support
