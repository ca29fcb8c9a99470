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

    struct Contender
    {
        juce::PluginDescription description;
        std::unique_ptr<juce::AudioPluginInstance> instance;
        double fastestSeconds = std::numeric_limits<double>::infinity();
    };
} // namespace

std::vector<SideBySide::Measurement> SideBySide::measure (const std::vector<juce::File>& plugins,
                                                          const Recording& recording, const Settings& settings)
{
    if (settings.runs < 1)
        throw HostError ("the number of runs must be at least 1");

    const RenderSettings renderSettings { recording.sampleRate, settings.blockSize, false };
    PluginLoader loader;
    std::vector<Contender> contenders;
    for (const auto& plugin : plugins)
    {
        auto& contender = contenders.emplace_back();
        contender.description = loader.describe (plugin);
        contender.instance = loader.load (plugin, recording.sampleRate, settings.blockSize);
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
        measurements.push_back ({ instance.getName(), contenders[index].description.pluginFormatName,
                                  plugins[index].getFileName(), contenders[index].fastestSeconds });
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
