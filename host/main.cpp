// kaver-host: loads a built plug-in through JUCE's plug-in hosting to inspect it or render audio.
#include "AudioFileReader.h"
#include "AudioFiles.h"
#include "EditorWindow.h"
#include "HostError.h"
#include "InfoReport.h"
#include "LivePlayback.h"
#include "LoudnessTable.h"
#include "MessagePump.h"
#include "ParameterAssignment.h"
#include "PluginLoader.h"
#include "RenderJob.h"
#include "RenderQueue.h"
#include "ScreenGrab.h"
#include "SideBySide.h"
#include "Validator.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <unistd.h>

namespace
{
// Printed when the first argument names no command. The parsers below do not read this text, so a
// new option has to be added in both places.
constexpr auto usage =
    "usage:\n"
    "  kaver-host info PLUGIN\n"
    "  kaver-host render PLUGIN IN OUT [options]\n"
    "  kaver-host render PLUGIN IN... --out-dir DIR [--jobs N] [options]\n"
    "      options: [--block N] [--double] [--format wav|rf64|w64|aiff|flac] [--bits 8|16|24|32|32int]\n"
    "               [--set id=value ...]\n"
    "  kaver-host measure FILE...\n"
    "  kaver-host editor PLUGIN OUT.png [--set id=value ...] [--wait MS] [--play IN] [--scale S]\n"
    "  kaver-host validate PLUGIN\n"
    "  kaver-host bench IN PLUGIN [--set id=value ...]... [--block N] [--runs N]\n"
    "PLUGIN is a .vst3 bundle or a VST2 shared object; --set values are normalised, 0 to 1.\n"
    "Audio files are WAV, RF64, W64, AIFF or FLAC; an output's extension gives its format unless --format\n"
    "does, and --bits 32 (the default, 24 for FLAC) writes floating point.\n"
    "bench compares each plug-in's processing time with the first one's; --set applies to the PLUGIN before it.\n";

// Compared with the length of the audio, not with the time the rendering takes.
constexpr double progressThresholdSeconds = 10.0;
constexpr int defaultEditorWaitMs = 1000;
// How long a new window may take to be mapped and drawn before the screenshot's wait begins.
constexpr int windowDrawnLimitMs = 120000;
constexpr int editorPlaybackBlockSize = 512;

// The presence of outDir picks the mode: without it files holds exactly IN and OUT, with it one
// input or more, and jobs may be set. The request's own input and output stay unset here and are
// filled in for each file later.
struct RenderCommand
{
    juce::File plugin;
    std::vector<juce::File> files; // IN OUT, or the inputs when an output folder is given
    std::optional<juce::File> outDir;
    std::optional<int> jobs;
    host::RenderRequest request; // what every file shares
};

// Resolves a relative path against the working directory; an absolute path comes back as it is.
juce::File fileArgument (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

// Expects index at the option and leaves it at the value, so the caller's loop steps past both.
// Digits alone are accepted, which rules out signs: "-5" throws, while "0" passes and is left for
// the caller to judge.
int intArgument (const juce::StringArray& args, int& index, const char* option)
{
    // containsOnly() is true for an empty string, hence the separate test for one.
    if (index + 1 >= args.size() || ! args[index + 1].containsOnly ("0123456789") || args[index + 1].isEmpty())
        throw host::HostError (std::string (option) + " wants a whole number");
    return args[++index].getIntValue();
}

// A display scale as HiDPI hosts state them: 1 to 3.
float scaleArgument (const juce::StringArray& args, int& index)
{
    const auto text = index + 1 < args.size() ? args[index + 1] : juce::String();
    const auto scale = text.getFloatValue();
    // The character test comes on top of the range because getFloatValue() stops quietly at text
    // it cannot read: "2x" would pass as 2.
    if (text.isEmpty() || ! text.containsOnly ("0123456789.") || scale < 1.0f || scale > 3.0f)
        throw host::HostError ("--scale wants a number from 1 to 3");
    ++index;
    return scale;
}

// Moves index as intArgument does, but takes the next argument whatever it looks like; a missing
// one is the sole error.
juce::String textArgument (const juce::StringArray& args, int& index, const char* option)
{
    if (index + 1 >= args.size())
        throw host::HostError (std::string (option) + " wants a value");
    return args[++index];
}

// Options and files may be mixed in any order after PLUGIN. Files keep their order, which is what
// tells IN from OUT. A repeated option replaces the earlier value, but each --set adds an
// assignment.
RenderCommand parseRender (const juce::StringArray& args)
{
    if (args.size() < 2)
        throw host::HostError ("render wants PLUGIN IN OUT, or PLUGIN IN... --out-dir DIR");

    RenderCommand command;
    command.plugin = fileArgument (args[1]);
    auto& request = command.request;
    for (int index = 2; index < args.size(); ++index)
    {
        // The reference stays with the option's own text while the helpers move index on to its
        // value.
        const auto& option = args[index];
        // A --set with nothing after it fails its own test, falls through to the "--" branch and
        // is reported as an unknown option.
        if (option == "--block")
            request.settings.blockSize = intArgument (args, index, "--block");
        else if (option == "--bits")
            request.samples = host::AudioFileFormat::parseSamples (textArgument (args, index, "--bits"));
        else if (option == "--format")
            request.container = host::AudioFileFormat::parseContainer (textArgument (args, index, "--format"));
        else if (option == "--double")
            request.settings.doublePrecision = true;
        else if (option == "--set" && index + 1 < args.size())
            request.assignments.push_back (host::ParameterAssignment::parse (args[++index]));
        else if (option == "--out-dir")
            command.outDir = fileArgument (textArgument (args, index, "--out-dir"));
        else if (option == "--jobs")
            command.jobs = intArgument (args, index, "--jobs");
        else if (option.startsWith ("--"))
            throw host::HostError ("unknown option: " + option.toStdString());
        else
            command.files.push_back (fileArgument (option));
    }

    // Three files without --out-dir are an error, as OUT would be unclear; with it, a single input
    // is enough.
    if (command.outDir.has_value() ? command.files.empty() : command.files.size() != 2)
        throw host::HostError ("render wants PLUGIN IN OUT, or PLUGIN IN... --out-dir DIR");
    if (command.jobs.has_value() && ! command.outDir.has_value())
        throw host::HostError ("--jobs goes with --out-dir");
    // intArgument lets zero through, so the lower limit is checked here.
    if (command.jobs.has_value() && *command.jobs < 1)
        throw host::HostError ("--jobs must be at least 1");
    return command;
}

// A default-constructed playback file means that nothing is played.
struct EditorCommand
{
    juce::File plugin, screenshot;
    juce::File playback; // played at its real pace while the window is open
    int waitMs = defaultEditorWaitMs;
    float scale = 1.0f; // the display scale the editor is told, as a HiDPI host tells it
    std::vector<host::ParameterAssignment> assignments;
};

// PLUGIN and OUT.png are taken by position, so they must come before the options. A stray path
// after them is reported as an unknown option, and so is a --play or --set that ends the line.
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
        else if (option == "--scale")
            command.scale = scaleArgument (args, index);
        else if (option == "--set" && index + 1 < args.size())
            command.assignments.push_back (host::ParameterAssignment::parse (args[++index]));
        else
            throw host::HostError ("unknown option: " + option.toStdString());
    }
    return command;
}

// The plug-ins keep the order of the command line, and each carries its own assignments.
struct BenchCommand
{
    juce::File input;
    std::vector<host::SideBySide::Contender> plugins;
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
        else if (argument == "--set" && index + 1 < args.size())
        {
            // back() on an empty vector is undefined, so a --set that comes before the first
            // PLUGIN has to stop here.
            if (command.plugins.empty())
                throw host::HostError ("--set follows the PLUGIN it sets");
            command.plugins.back().assignments.push_back (host::ParameterAssignment::parse (args[++index]));
        }
        else if (argument.startsWith ("--"))
            throw host::HostError ("unknown option: " + argument.toStdString());
        else if (command.input == juce::File())
            command.input = fileArgument (argument);
        else
            command.plugins.push_back ({ fileArgument (argument), {} });
    }
    // This covers a missing IN too, because a plug-in is stored only once the input is set.
    if (command.plugins.empty())
        throw host::HostError ("bench wants IN and at least one PLUGIN");
    return command;
}

// Draws over the same line of the error stream, and ends it when done reaches total. done must lie
// between 0 and total, or one of the two string lengths would turn negative and wrap round.
void printProgress (juce::int64 done, juce::int64 total)
{
    constexpr int width = 40;
    // At 250 of 1000 this is 40 * 250 / 1000 = 10 marks, shown with 25%. The minimum of 1 keeps an
    // empty file from dividing by zero.
    const auto filled = static_cast<int> (width * done / juce::jmax<juce::int64> (1, total));
    std::cerr << "\r[" << std::string (static_cast<size_t> (filled), '#') << std::string (static_cast<size_t> (width - filled), ' ')
              << "] " << (100 * done / juce::jmax<juce::int64> (1, total)) << "%" << (done == total ? "\n" : "") << std::flush;
}

std::string fileName (const juce::File& file) { return file.getFileName().toStdString(); }

// Each row has two leading cells, so the table must have been made with two headings, as both
// render paths do.
void addRenderRows (host::LoudnessTable& table, const host::RenderRequest& request, const host::RenderedFile& rendered)
{
    table.add ({ fileName (request.input), "input" }, rendered.input);
    table.add ({ fileName (request.output), "output" }, rendered.output);
}

// Empty when nothing was clipped; callers test for that before they print a separator.
std::string clippingNote (const host::RenderedFile& rendered)
{
    if (rendered.clippedSamples == 0)
        return {};
    return std::to_string (rendered.clippedSamples)
           + " samples passed full scale and were clipped (--bits 32 keeps them)";
}

// Prints both what the loader reports about the file and what a loaded instance shows, at a fixed
// 44100 Hz and 512 samples.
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

int renderOneFile (const RenderCommand& command, host::PluginLoader& loader, const juce::PluginDescription& plugin)
{
    // A copy, because the command's shared request has no file names of its own.
    auto request = command.request;
    request.input = command.files[0];
    request.output = command.files[1];
    host::RenderJob job (loader, plugin, request);

    // Read before the run because the progress callback needs it to turn its threshold in seconds
    // into samples.
    const auto sampleRate = job.result().sampleRate;
    // With the error stream sent to a file or a pipe, the bar's carriage returns would only
    // clutter it.
    const auto showProgress = isatty (STDERR_FILENO) != 0;
    job.run (
        [showProgress, sampleRate] (juce::int64 done, juce::int64 total)
        {
            // At 48000 Hz the bar appears for more than 480000 samples.
            if (showProgress && static_cast<double> (total) > progressThresholdSeconds * sampleRate)
                printProgress (done, total);
        });

    const auto& rendered = job.result();
    const auto& settings = request.settings;
    std::cout << "rendered " << fileName (request.input) << " (" << rendered.inputFormat.describe() << ") through "
              << rendered.pluginName << " into " << request.output.getFullPathName() << " ("
              << rendered.outputFormat.describe() << "): " << rendered.frames << " samples, " << rendered.sampleRate
              << " Hz, " << (settings.doublePrecision ? "double" : "single") << " precision, blocks of "
              << settings.blockSize << "\n\n";
    // The second heading is blank; its column holds the words input and output.
    host::LoudnessTable table ({ "file", "" });
    addRenderRows (table, request, rendered);
    std::cout << table.toString();
    if (const auto note = clippingNote (rendered); ! note.empty())
        std::cout << "\n" << note << "\n";
    return 0;
}

// Each input into a file of the same name in the output folder; --format changes the extension
// where the input's does not name that format.
std::vector<host::RenderRequest> folderRequests (const RenderCommand& command)
{
    std::vector<host::RenderRequest> requests;
    for (const auto& input : command.files)
    {
        auto request = command.request;
        request.input = input;
        request.output = command.outDir->getChildFile (input.getFileName());
        // With --format flac, a.wav becomes a.flac, while b.flac keeps its name. Without --format
        // the name is never changed.
        if (request.container.has_value() && host::AudioFileFormat::containerForExtension (input) != request.container)
            request.output = request.output.withFileExtension (host::AudioFileFormat::extension (*request.container));
        requests.push_back (request);
    }
    return requests;
}

// Renders the inputs as a queue, with a line for each as it finishes and one table at the end. A
// failed file becomes a row of that table and counts towards the exit code, while the results of
// the others are still listed.
int renderFolder (const RenderCommand& command, host::PluginLoader& loader, const juce::PluginDescription& plugin)
{
    const auto& outDir = *command.outDir;
    // A folder that already exists counts as success.
    if (! outDir.createDirectory())
        throw host::HostError ("cannot create the folder " + outDir.getFullPathName().toStdString());

    const auto requests = folderRequests (command);
    // Without --jobs, there are as many jobs as the machine has logical processors.
    const auto jobs = command.jobs.value_or (juce::SystemStats::getNumCpus());
    const auto total = requests.size();
    const auto outcomes = host::RenderQueue::run (
        loader, plugin, requests, jobs,
        [total] (const host::RenderQueue::Outcome& outcome, size_t finished)
        {
            const auto counter = "[" + std::to_string (finished) + "/" + std::to_string (total) + "] ";
            // An outcome without a result carries the reason in failure; this goes to the error
            // stream, apart from the report.
            if (! outcome.rendered.has_value())
            {
                std::cerr << "kaver-host: " << counter << outcome.failure << std::endl;
                return;
            }
            const auto& rendered = *outcome.rendered;
            std::cout << counter << fileName (outcome.request.input) << " -> "
                      << outcome.request.output.getFullPathName() << ": " << rendered.outputFormat.describe() << ", "
                      << juce::String (static_cast<double> (rendered.frames) / rendered.sampleRate, 1)
                      << " s of audio in " << juce::String (outcome.seconds, 1) << " s";
            if (const auto note = clippingNote (rendered); ! note.empty())
                std::cout << "; " << note;
            // endl flushes, so each line shows at once even when the output goes to a pipe.
            std::cout << std::endl;
        });

    host::LoudnessTable table ({ "file", "" });
    size_t failed = 0;
    for (const auto& outcome : outcomes)
    {
        if (outcome.rendered.has_value())
            addRenderRows (table, outcome.request, *outcome.rendered);
        else
            table.addFailure ({ fileName (outcome.request.input), "" }, outcome.failure);
        failed += outcome.rendered.has_value() ? 0 : 1;
    }

    std::cout << "\n"
              << table.toString() << "\n"
              << (total - failed) << " of " << total << " files rendered into " << outDir.getFullPathName();
    if (failed > 0)
        std::cout << "; " << failed << " failed";
    std::cout << "\n";
    // One failed file is enough for exit code 1, even though the rest were rendered.
    return failed > 0 ? 1 : 0;
}

// The plug-in is described once here, and both paths use that description for all their files.
int runRender (const juce::StringArray& args)
{
    const auto command = parseRender (args);
    host::PluginLoader loader;
    const auto plugin = loader.describe (command.plugin);
    return command.outDir.has_value() ? renderFolder (command, loader, plugin)
                                      : renderOneFile (command, loader, plugin);
}

// Measures the files one after another. An error is caught inside the loop, so the files after a
// bad one are still measured; it then shows in the table and in the exit code.
int runMeasure (const juce::StringArray& args)
{
    if (args.size() < 2)
        throw host::HostError ("measure wants one FILE or more");

    host::LoudnessTable table ({ "file" });
    bool failed = false;
    for (int index = 1; index < args.size(); ++index)
    {
        const auto file = fileArgument (args[index]);
        // The path is shown as it was typed, which keeps files of the same name in different
        // folders apart.
        const auto asGiven = args[index].toStdString();
        try
        {
            host::AudioFileReader reader (file);
            table.add ({ asGiven }, host::LoudnessMeter::measure (reader));
        }
        catch (const host::HostError& error)
        {
            std::cerr << "kaver-host: " << error.what() << std::endl;
            table.addFailure ({ asGiven }, error.what());
            failed = true;
        }
    }
    std::cout << table.toString();
    return failed ? 1 : 0;
}

// Opens the editor, lets it run for the wait, captures it and writes the picture once the window
// has closed.
int runEditor (const juce::StringArray& args)
{
    const auto command = parseEditor (args);
    host::PluginLoader loader;
    const auto instance = loader.load (command.plugin, 44100.0, 512);
    // Applied before the window exists, so the editor opens on these values.
    for (const auto& assignment : command.assignments)
        assignment.apply (*instance);

    juce::Image screenshot;
    {
        // This block ends the window and the playback while the instance they refer to still
        // lives. The playback is declared second and so is destroyed first, also when an exception
        // leaves the block.
        host::EditorWindow window (*instance, command.scale);
        std::unique_ptr<host::LivePlayback> playback;
        if (command.playback != juce::File())
            playback = std::make_unique<host::LivePlayback> (*instance, host::AudioFiles::read (command.playback),
                                                             editorPlaybackBlockSize);
        // The wait asked for by --wait begins after this, so a slow start does not use it up.
        if (! window.waitUntilDrawn (windowDrawnLimitMs))
            throw host::HostError ("the window of " + instance->getName().toStdString() + " was not drawn within "
                                   + std::to_string (windowDrawnLimitMs / 1000) + " s");
        // The editor's timers and repaints run on the message thread, so this wait has to handle
        // messages; a plain sleep would freeze the window.
        host::runMessagesFor (command.waitMs);
        // Taken before finish(), so that meters and the like are caught while audio is still
        // playing.
        screenshot = window.capture();
        if (playback != nullptr)
            playback->finish();
    }

    // JUCE's file stream appends to an existing file, which would leave the old picture in front
    // of the new one.
    command.screenshot.deleteFile();
    juce::FileOutputStream stream (command.screenshot);
    if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (screenshot, stream))
        throw host::HostError ("could not write " + command.screenshot.getFullPathName().toStdString());

    std::cout << "saved the " << screenshot.getWidth() << " x " << screenshot.getHeight() << " window of "
              << instance->getName() << " to " << command.screenshot.getFullPathName() << "\n";
    return 0;
}
// Returns 0 only when run() comes back; a fault leaves it as a HostError, which main turns into
// exit code 1.
int runValidate (const juce::StringArray& args)
{
    if (args.size() != 2)
        throw host::HostError ("validate wants one PLUGIN");
    host::Validator (fileArgument (args[1]), std::cout).run();
    return 0;
}
// Reads the input once and gives the same recording to the measurement of all plug-ins, then
// prints the conditions above the table.
int runBench (const juce::StringArray& args)
{
    const auto command = parseBench (args);
    const auto recording = host::AudioFiles::read (command.input);
    // The sample rate is a double, so this is no integer division: 441000 samples at 44100 Hz give
    // 10.0 s.
    const auto audioSeconds = recording.audio.getNumSamples() / recording.sampleRate;
    const auto measurements = host::SideBySide::measure (command.plugins, recording, command.settings);
    // Changes just the wording of the heading, so that it does not claim default settings where
    // --set was used.
    const auto anySettings = std::any_of (command.plugins.begin(), command.plugins.end(),
                                          [] (const auto& plugin) { return ! plugin.assignments.empty(); });

    std::cout << juce::String (audioSeconds, 1) << " s of " << recording.audio.getNumChannels() << "-channel audio at "
              << recording.sampleRate << " Hz (" << command.input.getFileName() << "), blocks of "
              << command.settings.blockSize << ", fastest of " << command.settings.runs
              << " runs, single precision, each plug-in at its default settings"
              << (anySettings ? " but those after its name" : "") << "\n\n"
              << host::SideBySide::table (measurements, audioSeconds);
    return 0;
}
} // namespace

// Picks the command from the first argument and turns its outcome into the exit code: 0 for
// success or help, 1 for a HostError or a command that reports failed files, 2 for an unknown
// command.
int main (int argc, char* argv[])
{
    host::ScreenGrab::initialiseForThreads();
    // Must outlive everything that uses JUCE's message thread; the commands keep their plug-ins
    // and windows in locals, which are gone before this is. The variable may share the namespace's
    // name, because only namespaces and types are considered before a "::".
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;
    // Starts at 1 to leave out the program's own name, so args[0] is the command.
    for (int index = 1; index < argc; ++index)
        args.add (juce::String::fromUTF8 (argv[index]));

    try
    {
        // Reading past the end of a StringArray gives an empty string, so a call without arguments
        // matches no command and reaches the usage text.
        if (args[0] == "info")
            return runInfo (args);
        if (args[0] == "render")
            return runRender (args);
        if (args[0] == "measure")
            return runMeasure (args);
        if (args[0] == "editor")
            return runEditor (args);
        if (args[0] == "validate")
            return runValidate (args);
        if (args[0] == "bench")
            return runBench (args);

        std::cerr << usage;
        // A bare call or --help asked for this text and succeeds; anything else here is a command
        // that does not exist.
        return args.isEmpty() || args[0] == "--help" ? 0 : 2;
    }
    catch (const host::HostError& error)
    {
        std::cerr << "kaver-host: " << error.what() << "\n";
        return 1;
    }
}
