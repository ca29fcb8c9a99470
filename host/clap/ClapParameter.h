#pragma once

#include <clap/clap.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace host
{
// One parameter of a hosted CLAP plug-in, as JUCE's hosts see parameters: a value from 0 to 1
// across the plug-in's range. What the host sets waits in the parameter until the instance hands
// it to the plug-in (the next process call, or a flush while the plug-in is inactive); what the
// plug-in reports comes back through updateFromPlugin.
class ClapParameter final : public juce::AudioPluginInstance::HostedParameter
{
public:
    ClapParameter (const clap_plugin& plugin, const clap_plugin_params& params, const clap_param_info& info,
                   std::function<void()> changedByHost);

    clap_id id() const noexcept { return info.id; }
    void* cookie() const noexcept { return info.cookie; }
    double plainValue (float normalised) const noexcept;
    float normalisedValue (double plain) const noexcept;

    // Whether the host has set a value the plug-in has not had yet, and that value; clears the mark.
    bool takeChange (double& plain) noexcept;
    void updateFromPlugin (double plain) noexcept;

    float getValue() const override { return value.load(); }
    void setValue (float newValue) override;
    float getDefaultValue() const override { return normalisedValue (info.default_value); }
    juce::String getName (int maximumLength) const override;
    juce::String getLabel() const override { return {}; }
    juce::String getText (float normalised, int maximumLength) const override;
    float getValueForText (const juce::String& text) const override;
    int getNumSteps() const override;
    bool isDiscrete() const override { return stepped(); }
    bool isBoolean() const override { return stepped() && info.max_value - info.min_value == 1.0; }
    bool isAutomatable() const override { return (info.flags & CLAP_PARAM_IS_AUTOMATABLE) != 0; }
    juce::String getParameterID() const override { return juce::String (info.id); }

private:
    bool stepped() const noexcept { return (info.flags & CLAP_PARAM_IS_STEPPED) != 0; }

    const clap_plugin& plugin;
    const clap_plugin_params& params;
    clap_param_info info;
    std::function<void()> changedByHost;
    std::atomic<float> value;
    std::atomic<bool> changed{false};
};
} // namespace host
