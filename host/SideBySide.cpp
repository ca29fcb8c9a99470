#include "SideBySide.h"

#include "HostError.h"
#include "PluginLoader.h"
#include "Renderer.h"

#include "bench/RealTimeFactor.h"

namespace host
{
std::vector<SideBySide::Measurement> SideBySide::measure (const std::vector<juce::File>& plugins,
                                                          const Recording& recording, const Settings& settings)
{
    if (settings.runs < 1)
        throw HostError ("the number of runs must be at least 1");

    const RenderSettings renderSettings { recording.sampleRate, settings.blockSize, false };
    PluginLoader loader;
    std::vector<Measurement> measurements;
    for (const auto& plugin : plugins)
    {
        const auto description = loader.describe (plugin);
        const auto instance = loader.load (plugin, recording.sampleRate, settings.blockSize);
        Renderer::prepare (*instance, recording.audio.getNumChannels(), renderSettings);

        // Hosts flush denormals on their audio threads; without that, a plug-in's filters ringing
        // out into silence would be timed at a cost no user pays.
        const auto seconds = bench::fastestSeconds ([&]
        {
            const juce::ScopedNoDenormals noDenormals;
            Renderer::process (*instance, recording.audio, renderSettings);
        }, settings.runs);

        instance->releaseResources();
        measurements.push_back ({ instance->getName(), description.pluginFormatName, plugin.getFileName(), seconds });
    }
    return measurements;
}

juce::String SideBySide::table (const std::vector<Measurement>& measurements, double audioSeconds)
{
    if (measurements.empty())
        return {};

    const auto& reference = measurements.front();
    juce::String text;
    text << "| plug-in | format | file | real-time factor | CPU time / " << reference.name << "'s |\n"
         << "| --- | --- | --- | ---: | ---: |\n";
    for (const auto& measurement : measurements)
        text << "| " << measurement.name << " | " << measurement.format << " | " << measurement.fileName << " | "
             << juce::String (audioSeconds / measurement.processingSeconds, 1) << " | "
             << juce::String (measurement.processingSeconds / reference.processingSeconds, 2) << " |\n";
    return text;
}
} // namespace host
