#include "SideBySide.h"

#include "HostError.h"
#include "PluginLoader.h"
#include "Renderer.h"

#include <ctime>
#include <limits>

namespace host
{
namespace
{
    // CPU seconds of the whole process, helper threads a plug-in may start included. Unlike the
    // clock on the wall it does not run on while other programs have the processor, so the
    // figures hold on a busy machine.
    double processCpuSeconds()
    {
        timespec now {};
        clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double> (now.tv_sec) + 1e-9 * static_cast<double> (now.tv_nsec);
    }

    struct LoadedContender
    {
        juce::PluginDescription description;
        std::unique_ptr<juce::AudioPluginInstance> instance;
        double fastestSeconds = std::numeric_limits<double>::infinity();
    };

    juce::String describeSettings (const std::vector<ParameterAssignment>& assignments)
    {
        juce::StringArray settings;
        for (const auto& assignment : assignments)
            settings.add (assignment.key + "=" + juce::String (assignment.value));
        return settings.joinIntoString (", ");
    }
} // namespace

std::vector<SideBySide::Measurement> SideBySide::measure (const std::vector<Contender>& plugins,
                                                          const Recording& recording, const Settings& settings)
{
    if (settings.runs < 1)
        throw HostError ("the number of runs must be at least 1");

    const RenderSettings renderSettings { recording.sampleRate, settings.blockSize, false };
    PluginLoader loader;
    std::vector<LoadedContender> contenders;
    for (const auto& plugin : plugins)
    {
        auto& contender = contenders.emplace_back();
        contender.description = loader.describe (plugin.plugin);
        contender.instance = loader.load (plugin.plugin, recording.sampleRate, settings.blockSize);
        for (const auto& assignment : plugin.assignments)
            assignment.apply (*contender.instance);
        Renderer::prepare (*contender.instance, recording.audio.getNumChannels(), renderSettings);
    }

    // Made once and reused, so that no run pays for making and clearing a buffer of the whole
    // recording: the clock sees the processing and the copies in and out of each block.
    auto output = recording.audio;

    // Taking turns run by run spreads whatever else the machine does over every plug-in alike.
    for (int run = 0; run < settings.runs; ++run)
        for (auto& contender : contenders)
        {
            // Hosts flush denormals on their audio threads; without that, a plug-in's filters
            // ringing out into silence would be timed at a cost no user pays.
            const juce::ScopedNoDenormals noDenormals;
            const auto start = processCpuSeconds();
            Renderer::processInto (*contender.instance, recording.audio, output, renderSettings);
            contender.fastestSeconds = std::min (contender.fastestSeconds, processCpuSeconds() - start);
        }

    std::vector<Measurement> measurements;
    for (size_t index = 0; index < contenders.size(); ++index)
    {
        auto& instance = *contenders[index].instance;
        instance.releaseResources();
        measurements.push_back ({ instance.getName(), describeSettings (plugins[index].assignments),
                                  contenders[index].description.pluginFormatName, plugins[index].plugin.getFileName(),
                                  contenders[index].fastestSeconds });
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
        text << "| " << measurement.name << (measurement.settings.isEmpty() ? "" : " (" + measurement.settings + ")")
             << " | " << measurement.format << " | " << measurement.fileName << " | "
             << juce::String (audioSeconds / measurement.processingSeconds, 1) << " | "
             << juce::String (measurement.processingSeconds / reference.processingSeconds, 2) << " |\n";
    return text;
}
} // namespace host
