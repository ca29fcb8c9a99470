// kaver-host: loads a built plug-in through JUCE's plug-in hosting to inspect it or render audio.
#include "AudioStatistics.h"
#include "EditorWindow.h"
#include "HostError.h"
#include "InfoReport.h"
#include "LivePlayback.h"
#include "ParameterAssignment.h"
#include "PluginLoader.h"
#include "MessagePump.h"
#include "Renderer.h"
#include "ScreenGrab.h"
#include "SideBySide.h"
#include "Validator.h"
#include "WavFiles.h"

#include <iostream>
#include <unistd.h>

namespace
{
constexpr auto usage =
    "usage:\n"
    "  kaver-host info PLUGIN\n"
    "  kaver-host render PLUGIN IN.wav OUT.wav [--block N] [--double] [--bits 16|24|32] [--set id=value ...]\n"
    "  kaver-host editor PLUGIN OUT.png [--set id=value ...] [--wait MS] [--play IN.wav]\n"
    "  kaver-host validate PLUGIN\n"
    "  kaver-host bench IN.wav PLUGIN... [--block N] [--runs N]\n"
    "PLUGIN is a .vst3 bundle or a VST2 shared object; --set values are normalised, 0 to 1.\n"
    "bench compares each plug-in's processing time with the first one's.\n";

constexpr double progressThresholdSeconds = 10.0;
constexpr int defaultEditorWaitMs = 1000;
// How long a new window may take to be mapped and drawn before the screenshot's wait begins.
constexpr int windowDrawnLimitMs = 30000;
constexpr int editorPlaybackBlockSize = 512;

struct RenderCommand
{
    juce::File plugin, input, output;
    host::RenderSettings settings;
    int bitsPerSample = 32;
    std::vector<host::ParameterAssignment> assignments;
};

juce::File fileArgument (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

int intArgument (const juce::StringArray& args, int& index, const char* option)
{
    if (index + 1 >= args.size() || ! args[index + 1].containsOnly ("0123456789") || args[index + 1].isEmpty())
        throw host::HostError (std::string (option) + " wants a whole number");
    return args[++index].getIntValue();
}

RenderCommand parseRender (const juce::StringArray& args)
{
    if (args.size() < 4)
        throw host::HostError ("render wants PLUGIN IN.wav OUT.wav");

    RenderCommand command;
    command.plugin = fileArgument (args[1]);
    command.input = fileArgument (args[2]);
    command.output = fileArgument (args[3]);
    for (int index = 4; index < args.size(); ++index)
    {
        const auto& option = args[index];
        if (option == "--block")
            command.settings.blockSize = intArgument (args, index, "--block");
        else if (option == "--bits")
            command.bitsPerSample = intArgument (args, index, "--bits");
        else if (option == "--double")
            command.settings.doublePrecision = true;
        else if (option == "--set" && index + 1 < args.size())
            command.assignments.push_back (host::ParameterAssignment::parse (args[++index]));
        else
            throw host::HostError ("unknown option: " + option.toStdString());
    }
    return command;
}

struct EditorCommand
{
    juce::File plugin, screenshot;
    juce::File playback; // played at its real pace while the window is open
    int waitMs = defaultEditorWaitMs;
    std::vector<host::ParameterAssignment> assignments;
};

EditorCommand parseEditor (const juce::StringArray& args)
{
    if (args.size() < 3)
        throw host::HostError ("editor wants PLUGIN OUT.png");

    EditorCommand command;
    command.plugin = fileArgument (args[1]);
    command.screenshot = fileArgument (args[2]);
    for (int index = 3; index < args.size(); ++index)
    {
        const auto& option = args[index];
        if (option == "--wait")
            command.waitMs = intArgument (args, index, "--wait");
        else if (option == "--play" && index + 1 < args.size())
            command.playback = fileArgument (args[++index]);
        else if (option == "--set" && index + 1 < args.size())
            command.assignments.push_back (host::ParameterAssignment::parse (args[++index]));
        else
            throw host::HostError ("unknown option: " + option.toStdString());
    }
    return command;
}

struct BenchCommand
{
    juce::File input;
    std::vector<juce::File> plugins;
    host::SideBySide::Settings settings;
};

BenchCommand parseBench (const juce::StringArray& args)
{
    BenchCommand command;
    for (int index = 1; index < args.size(); ++index)
    {
        const auto& argument = args[index];
        if (argument == "--block")
            command.settings.blockSize = intArgument (args, index, "--block");
        else if (argument == "--runs")
            command.settings.runs = intArgument (args, index, "--runs");
        else if (argument.startsWith ("--"))
            throw host::HostError ("unknown option: " + argument.toStdString());
        else if (command.input == juce::File())
            command.input = fileArgument (argument);
        else
            command.plugins.push_back (fileArgument (argument));
    }
    if (command.plugins.empty())
        throw host::HostError ("bench wants IN.wav and at least one PLUGIN");
    return command;
}

void printProgress (juce::int64 done, juce::int64 total)
{
    constexpr int width = 40;
    const auto filled = static_cast<int> (width * done / juce::jmax<juce::int64> (1, total));
    std::cerr << "\r[" << std::string (static_cast<size_t> (filled), '#') << std::string (static_cast<size_t> (width - filled), ' ')
              << "] " << (100 * done / juce::jmax<juce::int64> (1, total)) << "%" << (done == total ? "\n" : "") << std::flush;
}

void printStatistics (const char* label, const juce::AudioBuffer<double>& audio, double sampleRate)
{
    const auto stats = host::AudioStatistics::measure (audio, sampleRate);
    std::cout << label << ": peak " << juce::String (stats.peakDb, 2) << " dBFS, RMS " << juce::String (stats.rmsDb, 2)
              << " dBFS, loudness " << juce::String (stats.loudnessLufs, 2) << " LUFS\n";
}

int runInfo (const juce::StringArray& args)
{
    if (args.size() != 2)
        throw host::HostError ("info wants one PLUGIN");

    const auto plugin = fileArgument (args[1]);
    host::PluginLoader loader;
    const auto description = loader.describe (plugin);
    const auto instance = loader.load (plugin, 44100.0, 512);
    std::cout << host::InfoReport::describe (plugin, description, *instance);
    return 0;
}

int runRender (const juce::StringArray& args)
{
    auto command = parseRender (args);
    const auto recording = host::WavFiles::read (command.input);
    command.settings.sampleRate = recording.sampleRate;

    host::PluginLoader loader;
    const auto instance = loader.load (command.plugin, recording.sampleRate, command.settings.blockSize);
    for (const auto& assignment : command.assignments)
        assignment.apply (*instance);

    const bool showProgress = isatty (STDERR_FILENO) != 0
                           && recording.audio.getNumSamples() > progressThresholdSeconds * recording.sampleRate;
    const auto output = host::Renderer::render (*instance, recording.audio, command.settings,
                                                showProgress ? host::Renderer::Progress (printProgress) : nullptr);
    host::WavFiles::write (command.output, output, recording.sampleRate, command.bitsPerSample);

    std::cout << "rendered " << command.input.getFileName() << " through " << instance->getName() << " into "
              << command.output.getFullPathName() << " (" << recording.audio.getNumSamples() << " samples, "
              << recording.sampleRate << " Hz, " << (command.settings.doublePrecision ? "double" : "single")
              << " precision, blocks of " << command.settings.blockSize << ")\n";
    printStatistics ("input ", recording.audio, recording.sampleRate);
    printStatistics ("output", output, recording.sampleRate);
    return 0;
}
int runEditor (const juce::StringArray& args)
{
    const auto command = parseEditor (args);
    host::PluginLoader loader;
    const auto instance = loader.load (command.plugin, 44100.0, 512);
    for (const auto& assignment : command.assignments)
        assignment.apply (*instance);

    juce::Image screenshot;
    {
        host::EditorWindow window (*instance);
        std::unique_ptr<host::LivePlayback> playback;
        if (command.playback != juce::File())
            playback = std::make_unique<host::LivePlayback> (*instance, host::WavFiles::read (command.playback),
                                                             editorPlaybackBlockSize);
        if (! window.waitUntilDrawn (windowDrawnLimitMs))
            throw host::HostError ("the window of " + instance->getName().toStdString() + " was not drawn within "
                                   + std::to_string (windowDrawnLimitMs / 1000) + " s");
        host::runMessagesFor (command.waitMs);
        screenshot = window.capture();
        if (playback != nullptr)
            playback->finish();
    }

    command.screenshot.deleteFile();
    juce::FileOutputStream stream (command.screenshot);
    if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (screenshot, stream))
        throw host::HostError ("could not write " + command.screenshot.getFullPathName().toStdString());

    std::cout << "saved the " << screenshot.getWidth() << " x " << screenshot.getHeight() << " window of "
              << instance->getName() << " to " << command.screenshot.getFullPathName() << "\n";
    return 0;
}
int runValidate (const juce::StringArray& args)
{
    if (args.size() != 2)
        throw host::HostError ("validate wants one PLUGIN");
    host::Validator (fileArgument (args[1]), std::cout).run();
    return 0;
}
int runBench (const juce::StringArray& args)
{
    const auto command = parseBench (args);
    const auto recording = host::WavFiles::read (command.input);
    const auto audioSeconds = recording.audio.getNumSamples() / recording.sampleRate;
    const auto measurements = host::SideBySide::measure (command.plugins, recording, command.settings);

    std::cout << juce::String (audioSeconds, 1) << " s of " << recording.audio.getNumChannels() << "-channel audio at "
              << recording.sampleRate << " Hz (" << command.input.getFileName() << "), blocks of "
              << command.settings.blockSize << ", fastest of " << command.settings.runs
              << " runs, single precision, each plug-in at its default settings\n\n"
              << host::SideBySide::table (measurements, audioSeconds);
    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    host::ScreenGrab::initialiseForThreads();
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;
    for (int index = 1; index < argc; ++index)
        args.add (juce::String::fromUTF8 (argv[index]));

    try
    {
        if (args[0] == "info")
            return runInfo (args);
        if (args[0] == "render")
            return runRender (args);
        if (args[0] == "editor")
            return runEditor (args);
        if (args[0] == "validate")
            return runValidate (args);
        if (args[0] == "bench")
            return runBench (args);

        std::cerr << usage;
        return args.isEmpty() || args[0] == "--help" ? 0 : 2;
    }
    catch (const host::HostError& error)
    {
        std::cerr << "kaver-host: " << error.what() << "\n";
        return 1;
    }
}
