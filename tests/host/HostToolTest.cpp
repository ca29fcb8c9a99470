// Runs the kaver-host executable as a user would, on the built Vintrel.vst3.
#include "host/AudioFiles.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace
{
// These locations are macros fixed when the tests are compiled, so the tests exercise the built
// tool and plug-in binaries from outside instead of calling their code directly.
const juce::File hostTool { KAVER_HOST_PATH };
const juce::File vintrelBundle { VINTREL_VST3_PATH };
const juce::File halcoryPlugin { HALCORY_VST2_PATH };
const juce::File vintrelClap { VINTREL_CLAP_PATH };
const juce::File halcoryClap { HALCORY_CLAP_PATH };

// The outcome of one run, with the two streams kept apart: the tests expect reports on standard
// output and complaints on standard error.
struct ToolRun
{
    // WEXITSTATUS yields 0 to 255, so -1 cannot be mistaken for a code the tool returned.
    int exitCode = -1;
    juce::String out, err;
};

// GoogleTest makes a new fixture object for each test, so no two tests share the folder or the
// capture files. The capture files lie outside the folder, which lets a test list the folder
// before and after a run without seeing the captured output.
class HostTool : public ::testing::Test
{
protected:
    juce::TemporaryFile outFile, errFile;
    // This picks an unused name in the temporary directory but creates nothing there; SetUp has to
    // make the directory before a test writes into it.
    juce::File folder = juce::File::createTempFile ("kaver-host-test");

    void SetUp() override { folder.createDirectory(); }
    void TearDown() override { folder.deleteRecursively(); }

    // Runs the tool through the shell, waits for it to end, and returns its exit code with both
    // streams as text. Tests may call it repeatedly, since the text is copied into the result
    // before the next run replaces the capture files.
    ToolRun runTool (const juce::StringArray& args)
    {
        // Double quotes keep a path with spaces in one piece, but the shell still expands dollar
        // signs, backticks and backslashes inside them, so arguments given here must not contain
        // those.
        juce::String command = hostTool.getFullPathName().quoted();
        for (const auto& arg : args)
            command << " " << arg.quoted();
        // The single > empties each capture file first, so a second run in the same test does not
        // see the first one's output.
        command << " >" << outFile.getFile().getFullPathName().quoted() << " 2>" << errFile.getFile().getFullPathName().quoted();

        // On POSIX, system() returns a wait status with the exit code packed inside it: on Linux
        // an exit code of 1 arrives as 256. Comparing the raw status with 1 would therefore fail,
        // hence the unpacking below.
        const auto status = std::system (command.toRawUTF8());
        return { WIFEXITED (status) ? WEXITSTATUS (status) : -1, outFile.getFile().loadFileAsString(),
                 errFile.getFile().loadFileAsString() };
    }

    // 24-bit, in the format the name's extension gives.
    juce::File writeTone (const juce::String& name, int numChannels, int numSamples = 48000, double sampleRate = 48000)
    {
        // A sine of half full scale, with each further channel at a higher multiple of the first
        // one's frequency. At 48000 Hz, 0.03 radians a sample is about 229 Hz on the left and 458
        // Hz on the right, so swapped or merged channels would change the samples.
        juce::AudioBuffer<double> audio (numChannels, numSamples);
        for (int channel = 0; channel < numChannels; ++channel)
            for (int i = 0; i < numSamples; ++i)
                audio.setSample (channel, i, 0.5 * std::sin (0.03 * i * (channel + 1)));
        // The name may hold a subfolder, as in "inputs/take0.flac"; the test that does so creates
        // that directory beforehand.
        const auto file = folder.getChildFile (name);
        // The container lookup is dereferenced without a check, so the name must end in an
        // extension the lookup knows.
        host::AudioFiles::write (file, audio, sampleRate,
                                 { *host::AudioFileFormat::containerForExtension (file), { 24, false } });
        return file;
    }

    // Names of the files directly inside a directory, hidden ones included; subdirectories are
    // neither listed nor searched.
    static juce::StringArray filesIn (const juce::File& directory)
    {
        juce::StringArray names;
        for (const auto& file : directory.findChildFiles (juce::File::findFiles, false, "*"))
            names.add (file.getFileName());
        // The file system promises no order, so the names are sorted to make two listings
        // comparable. The sort is case-sensitive, and a list compared with this one has to be
        // sorted the same way.
        names.sort (false);
        return names;
    }
};

// A file that cannot be read gives an empty block, not a failure, and two empty blocks are equal.
// The caller therefore asserts that its render succeeded before comparing.
juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}
} // namespace

// Each expected piece is looked for anywhere in the report, so reordering sections passes while
// changed wording fails. The two class lines differ only in their third byte, 54 against 45, so
// both are needed to tell the classes apart.
TEST_F (HostTool, InfoShowsIdentityParametersAndTheDecodedSettings)
{
    const auto result = runTool ({ "info", vintrelBundle.getFullPathName() });
    ASSERT_EQ (result.exitCode, 0) << result.err;
    // The long fraction in dbOutput is 0.995 held as a 32-bit float and then printed as a double.
    // Storing the setting in another type, or printing fewer digits, would change this text.
    for (const auto* expected : { "plug-in: Vintrel", "vendor: KAVER-AUDIO", "version: 1.0.7", "category: Fx",
                                  "class 5653544C37637A76696E7472656C0000", "class 5653454C37637A76696E7472656C0000",
                                  "stereo -> stereo: accepted", "stereo -> mono: refused", "\"Level\"  default 0",
                                  "double precision: yes", "tail: 0 s", "VST3 program lists",
                                  "\"Factory Presets\": 1 program(s)\n    0: \"Default\"",
                                  "<MYPLUGINSETTINGS dbEnable=\"1\" dbMain=\"0.0\" dbWarmth=\"0.0\" dbOutput=\"0.9950000047683716\"" })
        EXPECT_TRUE (result.out.contains (expected)) << expected;
}

// JUCE's VST2 hosting would call any layout with few enough channels accepted; the tool asks the
// plug-in the way a VST2 host does.
TEST_F (HostTool, InfoAsksAVst2PluginWhichLayoutsItTakes)
{
    const auto result = runTool ({ "info", halcoryPlugin.getFullPathName() });
    ASSERT_EQ (result.exitCode, 0) << result.err;
    // The layouts cover equal and unequal channel counts: mono and stereo pass only when input
    // matches output, and 5.1 is refused although its two sides match. The dbMain text is 0.7 as a
    // 32-bit float, printed as a double.
    for (const auto* expected : { "plug-in: Halcory", "format: VST", "mono -> mono: accepted", "stereo -> stereo: accepted",
                                  "stereo -> mono: refused", "mono -> stereo: refused", "5.1 -> 5.1: refused",
                                  "programs: 1\n  0: \"Default\"",
                                  "<MYPLUGINSETTINGS dbEnable=\"1\" dbMain=\"0.699999988079071\"" })
        EXPECT_TRUE (result.out.contains (expected)) << expected << "\n" << result.out;
}

// Two renders of one input, the first at default settings and the second driven, are checked three
// ways: by the text of the report, against a separate measure run on the same files, and by
// reading the samples back.
TEST_F (HostTool, RenderAppliesParametersAndReportsTheLoudnessOfBothSides)
{
    const auto input = writeTone ("in.wav", 2);
    const auto plain = folder.getChildFile ("plain.wav");
    const auto driven = folder.getChildFile ("driven.wav");

    // The baseline for the level comparison at the end. Only its exit code matters here; its
    // report is replaced by that of the next run.
    auto result = runTool ({ "render", vintrelBundle.getFullPathName(), input.getFullPathName(), plain.getFullPathName() });
    ASSERT_EQ (result.exitCode, 0) << result.err;
    // One parameter is named as in the saved settings, dbMain, and the other as Warmth, without
    // that prefix, so the run needs both spellings to be accepted. The block size and precision
    // given here must turn up again in the report's first line.
    result = runTool ({ "render", vintrelBundle.getFullPathName(), input.getFullPathName(), driven.getFullPathName(),
                        "--double", "--block", "100", "--set", "dbMain=1", "--set", "Warmth=0.5" });
    ASSERT_EQ (result.exitCode, 0) << result.err;

    const auto lines = juce::StringArray::fromLines (result.out.trimEnd());
    ASSERT_EQ (lines.size(), 6) << result.out;
    EXPECT_EQ (lines[0], "rendered in.wav (24-bit WAV) through Vintrel into " + driven.getFullPathName()
                             + " (32-bit float WAV): 48000 samples, 48000 Hz, double precision, blocks of 100");
    // Spaces are removed because the padding depends on the cell contents, which turns "max
    // momentary" into "maxmomentary" in the expected text.
    EXPECT_EQ (lines[2].removeCharacters (" "),
               "|file||integrated|range|maxmomentary|maxshort-term|samplepeak|truepeak|");
    // The name column is as wide as its longest entry: "in.wav" gets four extra spaces to match
    // the ten characters of "driven.wav".
    EXPECT_TRUE (lines[4].startsWith ("| in.wav     | input  | ")) << lines[4];
    EXPECT_TRUE (lines[5].startsWith ("| driven.wav | output | ")) << lines[5];
    for (const auto* unit : { " LUFS ", " LU ", " dBFS ", " dBTP " })
        EXPECT_TRUE (lines[5].contains (unit)) << unit;

    // Each row's figures are those of its file as written, measured on its own.
    const auto measured = runTool ({ "measure", input.getFullPathName(), driven.getFullPathName() });
    ASSERT_EQ (measured.exitCode, 0) << measured.err;
    const auto measuredLines = juce::StringArray::fromLines (measured.out.trimEnd());
    // The measure table has no summary above it, so its rows stand at 2 and 3 where the render
    // report has them at 4 and 5. They follow the order of the arguments, input first.
    ASSERT_EQ (measuredLines.size(), 4) << measured.out;
    // Reduces a table row to its figures so that rows from different tables can be compared. With
    // two labels, "| a | input | x | y |" becomes "x | y"; column padding is lost on the way.
    const auto figures = [] (const juce::String& row, int labels)
    {
        auto cells = juce::StringArray::fromTokens (row, "|", "");
        cells.trim();
        cells.removeEmptyStrings();
        // Render rows begin with a name and a side, input or output, while measure rows begin with
        // a path alone. That is why the callers pass 2 for the one and 1 for the other.
        cells.removeRange (0, labels);
        return cells.joinIntoString (" | ");
    };
    EXPECT_EQ (figures (lines[4], 2), figures (measuredLines[2], 1)) << "input";
    EXPECT_EQ (figures (lines[5], 2), figures (measuredLines[3], 1)) << "output";

    const auto in = host::AudioFiles::read (input);
    const auto outPlain = host::AudioFiles::read (plain);
    const auto outDriven = host::AudioFiles::read (driven);
    EXPECT_EQ (outPlain.sampleRate, 48000);
    EXPECT_EQ (outPlain.format.describe(), "32-bit float WAV");
    EXPECT_EQ (outPlain.audio.getNumChannels(), 2);
    // The length must survive the render exactly: no samples lost at the end and no padding left
    // over from the last block.
    EXPECT_EQ (outPlain.audio.getNumSamples(), in.audio.getNumSamples());
    // Shows that the settings reached the processing and were not merely accepted: the left
    // channel's RMS must be more than 1.5 times that of the default render, about 3.5 dB.
    EXPECT_GT (outDriven.audio.getRMSLevel (0, 0, 48000), 1.5 * outPlain.audio.getRMSLevel (0, 0, 48000));
}

// The same render into every format: each file holds the float render's samples at its precision.
TEST_F (HostTool, RenderWritesTheFormatTheExtensionOrFormatNames)
{
    // An AIFF at 44100 Hz, unlike the 48000 Hz WAV used above, so a container or rate that was
    // assumed instead of taken from the input would show.
    const auto input = writeTone ("in.aiff", 2, 24000, 44100);
    const auto reference = folder.getChildFile ("reference.wav");
    // Without --bits or --format a .wav comes out as 32-bit float, which makes this render the
    // yardstick for the coarser formats below. The parameter value must stay the same as in the
    // loop, or the samples would differ for another reason than precision.
    ASSERT_EQ (runTool ({ "render", vintrelBundle.getFullPathName(), input.getFullPathName(),
                          reference.getFullPathName(), "--set", "dbMain=0.5" })
                   .exitCode,
               0);
    const auto rendered = host::AudioFiles::read (reference).audio;

    // The rows cover a default depth for FLAC, explicit depths, and a .wav name overruled by
    // --format w64. They also separate "32", which means float, from "32int", which means integer.
    const struct
    {
        const char* name;
        juce::StringArray options;
        // This text is checked twice, in the tool's report and in the description of the file when
        // read back, so the report cannot claim a format the file does not have.
        const char* format;
    } cases[] = {
        { "out.flac", {}, "24-bit FLAC" },
        { "out.aif", { "--bits", "16" }, "16-bit AIFF" },
        { "out.rf64", { "--bits", "32int" }, "32-bit RF64" },
        { "out.wav", { "--format", "w64", "--bits", "8" }, "8-bit W64" },
        { "out.w64", { "--bits", "32" }, "32-bit float W64" },
    };

    for (const auto& c : cases)
    {
        const auto output = folder.getChildFile (c.name);
        juce::StringArray args {
            "render",    vintrelBundle.getFullPathName(), input.getFullPathName(), output.getFullPathName(), "--set",
            "dbMain=0.5"
        };
        // The options go last because they differ in number from row to row; the first row has
        // none.
        args.addArray (c.options);
        const auto result = runTool (args);
        ASSERT_EQ (result.exitCode, 0) << c.name << ": " << result.err;
        // The sample count and rate are those of the input, whatever the output format.
        EXPECT_TRUE (result.out.contains ("(" + juce::String (c.format) + "): 24000 samples, 44100 Hz")) << result.out;

        const auto written = host::AudioFiles::read (output);
        EXPECT_EQ (written.format.describe(), c.format);
        ASSERT_EQ (written.audio.getNumSamples(), rendered.getNumSamples());
        // The reference samples are put through the written format's own rounding before the
        // comparison, so even 8-bit output must match with no error at all. Dither, a second
        // rounding or another scale would each give a difference above zero.
        double largestError = 0;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < rendered.getNumSamples(); ++i)
                largestError = std::max (
                    largestError, std::abs (written.audio.getSample (channel, i)
                                            - written.format.samples.quantise (rendered.getSample (channel, i))));
        EXPECT_EQ (largestError, 0.0) << c.name;
    }
}

TEST_F (HostTool, MeasureReportsEachFileAndNamesTheOnesItCannotRead)
{
    // 1 kHz at -23 dBFS in both channels reads -23 LUFS.
    juce::AudioBuffer<double> sine (2, 480000);
    // A sine's mean square is half its peak squared, so two equal channels add up to the peak's
    // own level; one channel alone would read about 3 dB lower. With 48 samples to a cycle, sample
    // 12 falls exactly on the crest, which is why the sample peak also reads -23.00.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < sine.getNumSamples(); ++i)
            sine.setSample (channel, i,
                            juce::Decibels::decibelsToGain (-23.0)
                                * std::sin (juce::MathConstants<double>::twoPi * i / 48.0));
    const auto reference = folder.getChildFile ("reference.flac");
    host::AudioFiles::write (reference, sine, 48000, { host::Container::flac, { 24, false } });
    const auto damaged = folder.getChildFile ("damaged.wav");
    // Only the first four characters of a WAV header, so the path exists and has a known extension
    // but holds nothing that can be read.
    damaged.replaceWithText ("RIFF");

    const auto result = runTool ({ "measure", reference.getFullPathName(), damaged.getFullPathName() });
    // One unreadable file makes the whole run exit with 1, yet the good file is still measured and
    // keeps its row in the table.
    EXPECT_EQ (result.exitCode, 1);
    EXPECT_TRUE (result.err.startsWith ("kaver-host: cannot read " + damaged.getFullPathName() + ": ")) << result.err;
    // With the final newline trimmed, no line break may remain: the error has to fit on one line.
    EXPECT_EQ (result.err.trimEnd().indexOfChar ('\n'), -1) << "one line: " << result.err;

    const auto lines = juce::StringArray::fromLines (result.out.trimEnd());
    ASSERT_EQ (lines.size(), 4) << result.out;
    // The padding is part of the expected text: "-23.0 LUFS" is filled up to the 13 characters of
    // the heading "max momentary". The range is 0.0 LU because the tone's level never changes.
    EXPECT_EQ (lines[2], "| " + reference.getFullPathName()
                             + " | -23.0 LUFS | 0.0 LU | -23.0 LUFS    | -23.0 LUFS     | -23.00 dBFS | -23.00 dBTP |");
    // "damaged.wav" is three characters shorter than "reference.flac", hence three spaces of
    // padding and the usual one before the bar.
    EXPECT_TRUE (lines[3].startsWith ("| " + damaged.getFullPathName() + "    | failed: cannot read ")) << lines[3];
}

// Eight files of several formats, rates and channel counts through Vintrel two at a time, with a
// damaged file and a repeated one among them: every good file comes out as it does alone, byte
// for byte, and the other two are named and fail alone.
TEST_F (HostTool, AFolderRendersAsEachFileDoesAlone)
{
    const auto inputs = folder.getChildFile ("inputs");
    inputs.createDirectory();
    juce::StringArray names, args { "render", vintrelBundle.getFullPathName() };
    // The index drives the variety: the extension cycles through three, even indexes are mono and
    // odd ones stereo, and the rate changes from index 4 on. For example, take5 is a stereo WAV of
    // 9000 + 5 * 1700 = 17500 samples at 48000 Hz.
    for (int index = 0; index < 8; ++index)
    {
        names.add ("take" + juce::String (index) + (index % 3 == 0 ? ".flac" : index % 3 == 1 ? ".aiff" : ".wav"));
        args.add (writeTone ("inputs/" + names[index], 1 + index % 2, 9000 + 1700 * index, index < 4 ? 44100 : 48000)
                      .getFullPathName());
        // The damaged file goes in after the fourth good one, so there are still good files behind
        // it that must be rendered after the failure.
        if (index == 3)
        {
            const auto damaged = inputs.getChildFile ("damaged.wav");
            damaged.replaceWithText ("these are not samples");
            args.add (damaged.getFullPathName());
        }
    }
    // The first input once more, which would land on the same output name. With it the run has ten
    // inputs: eight good ones, the damaged one and this repeat.
    args.add (inputs.getChildFile (names[0]).getFullPathName());

    const auto together = folder.getChildFile ("together");
    // Shared with the single renders below, since the files can match byte for byte only under
    // equal settings. None of the lengths is a multiple of 333; take0's 9000 samples, for
    // instance, are 27 blocks with 9 samples over.
    const juce::StringArray options { "--set", "dbMain=0.6", "--bits", "24", "--block", "333" };
    auto folderArgs = args;
    folderArgs.addArray (juce::StringArray { "--out-dir", together.getFullPathName(), "--jobs", "2" });
    folderArgs.addArray (options);
    const auto result = runTool (folderArgs);
    EXPECT_EQ (result.exitCode, 1) << "two files failed";

    // Two jobs run side by side, so the checks below look for each message anywhere in the error
    // text and do not rely on which comes first.
    const auto errors = juce::StringArray::fromLines (result.err.trimEnd());
    ASSERT_EQ (errors.size(), 2) << result.err;
    for (const auto& error : errors)
        EXPECT_TRUE (error.startsWith ("kaver-host: [")) << error;
    EXPECT_TRUE (result.err.contains ("cannot read " + inputs.getChildFile ("damaged.wav").getFullPathName() + ": "))
        << result.err;
    EXPECT_TRUE (result.err.contains (names[0] + " is written to " + together.getChildFile (names[0]).getFullPathName()
                                      + " already"))
        << result.err;

    const auto out = juce::StringArray::fromLines (result.out.trimEnd());
    // Progress lines on standard output start with a bracket, and there is one for each file
    // rendered; the two failures are reported on standard error instead.
    int progressLines = 0;
    for (const auto& line : out)
        progressLines += line.startsWith ("[") ? 1 : 0;
    EXPECT_EQ (progressLines, 8) << result.out;
    // The summary has to be the last line. A JUCE StringArray returns an empty string for an index
    // out of range, so empty output fails this check without crashing.
    EXPECT_EQ (out[out.size() - 1], "8 of 10 files rendered into " + together.getFullPathName() + "; 2 failed");
    // A failed file has an empty cell where other rows say input or output, followed by the reason
    // in place of the figures.
    EXPECT_TRUE (out.contains ("| damaged.wav |        | failed: cannot read "
                               + inputs.getChildFile ("damaged.wav").getFullPathName() + ": Format not recognised. |"))
        << result.out;

    for (const auto& name : names)
    {
        // The single renders go beside the "together" folder, not into it, so they do not disturb
        // the listing at the end. The name keeps its extension, and with it the output format.
        const auto alone = folder.getChildFile ("alone-" + name);
        auto aloneArgs = juce::StringArray { "render", vintrelBundle.getFullPathName(),
                                             inputs.getChildFile (name).getFullPathName(), alone.getFullPathName() };
        aloneArgs.addArray (options);
        ASSERT_EQ (runTool (aloneArgs).exitCode, 0) << name;
        EXPECT_TRUE (bytesOf (together.getChildFile (name)) == bytesOf (alone)) << name;
        EXPECT_TRUE (result.out.contains ("| " + name)) << name;
    }
    // Sorted by the same case-sensitive rule as filesIn, which the equality below depends on.
    auto sortedNames = names;
    sortedNames.sort (false);
    EXPECT_EQ (filesIn (together), sortedNames) << "nothing else, nor anything left half written";
}

// Runs each faulty command line in turn and holds them to one contract: a nonzero exit, a single
// line on standard error with the tool's prefix and the expected reason, and an unchanged list of
// files in the folder.
TEST_F (HostTool, FailuresAreOneClearLineAndANonZeroExitAndWriteNothing)
{
    const auto tone = writeTone ("tone.wav", 2);
    // A WAV name with plain text inside serves in two roles: as an audio input that cannot be
    // decoded, and as a plug-in argument of the wrong kind.
    const auto textFile = folder.getChildFile ("notes.wav");
    textFile.replaceWithText ("these are not samples");
    // The fake plug-ins carry real plug-in extensions, so they are expected to fail at loading,
    // with another message than notes.wav, whose extension is refused as no plug-in at all.
    const auto fakePlugin = folder.getChildFile ("Fake.so");
    fakePlugin.replaceWithText ("not a shared object");
    const auto fakeClap = folder.getChildFile ("Fake.clap");
    fakeClap.replaceWithText ("not a CLAP plug-in");
    const auto out = folder.getChildFile ("out.wav").getFullPathName();
    const auto bundle = vintrelBundle.getFullPathName();
    // Taken after the helper files are written and before the first run; any file added later
    // would count as a leftover of the tool.
    const auto filesBefore = filesIn (folder);

    // The message is a fragment, not the whole line, which leaves room for paths and details
    // around it.
    struct Case { juce::StringArray args; const char* message; };
    // The rows go through the subcommands info, render, measure, editor and bench. Some come in
    // families: an option with a bad value, one with its value left off, such as a bare --scale,
    // and options that clash, such as 32-bit float into FLAC or --jobs without --out-dir.
    const Case cases[] = {
        { { "info", folder.getChildFile ("Missing.vst3").getFullPathName() }, "no such file" },
        { { "info", fakePlugin.getFullPathName() }, "no plug-in could be loaded" },
        { { "info", fakeClap.getFullPathName() }, "no plug-in could be loaded" },
        { { "render", vintrelClap.getFullPathName(), tone.getFullPathName(), out, "--set", "dbLoudness=0.5" },
          "unknown parameter: dbLoudness" },
        { { "info", textFile.getFullPathName() }, "not a VST3 bundle, CLAP or VST2 plug-in" },
        { { "render", bundle, folder.getChildFile ("missing.wav").getFullPathName(), out }, "no such file" },
        { { "render", bundle, textFile.getFullPathName(), out }, "cannot read " },
        { { "render", bundle, tone.getFullPathName(), out, "--set", "dbLoudness=0.5" },
          "unknown parameter: dbLoudness" },
        { { "render", bundle, tone.getFullPathName(), out, "--set", "dbMain=1.5" }, "--set wants id=value" },
        { { "render", bundle, tone.getFullPathName(), out, "--block", "0" }, "block size" },
        { { "render", bundle, tone.getFullPathName(), out, "--bits", "12" },
          "--bits wants 8, 16, 24, 32 (float) or 32int" },
        { { "render", bundle, tone.getFullPathName(), out, "--format", "mp3" },
          "--format wants wav, rf64, w64, aiff or flac" },
        { { "render", bundle, tone.getFullPathName(), folder.getChildFile ("out.flac").getFullPathName(), "--bits",
            "32" },
          "FLAC files cannot hold 32-bit float samples" },
        { { "render", bundle, tone.getFullPathName(), folder.getChildFile ("out.mp3").getFullPathName() },
          "cannot tell the format of" },
        { { "render", bundle, tone.getFullPathName(), out, "--wet" }, "unknown option: --wet" },
        { { "render", bundle, tone.getFullPathName(), out, "--jobs", "2" }, "--jobs goes with --out-dir" },
        { { "render", bundle, tone.getFullPathName(), "--out-dir", folder.getChildFile ("o").getFullPathName(),
            "--jobs", "0" },
          "--jobs must be at least 1" },
        { { "render", bundle, tone.getFullPathName() }, "render wants" },
        { { "render", bundle }, "render wants" },
        { { "measure" }, "measure wants" },
        { { "measure", folder.getChildFile ("missing.wav").getFullPathName() }, "no such file" },
        { { "editor", bundle }, "editor wants" },
        { { "editor", bundle, out, "--wait", "soon" }, "--wait wants a whole number" },
        { { "editor", bundle, out, "--scale", "0.5" }, "--scale wants a number from 1 to 3" },
        { { "editor", bundle, out, "--scale", "big" }, "--scale wants a number from 1 to 3" },
        { { "editor", bundle, out, "--scale" }, "--scale wants a number from 1 to 3" },
        { { "bench", tone.getFullPathName() }, "bench wants IN and at least one PLUGIN" },
        { { "bench", tone.getFullPathName(), bundle, "--runs", "0" }, "runs must be at least 1" },
        { { "bench", tone.getFullPathName(), bundle, "--runs", "few" }, "--runs wants a whole number" },
        { { "bench", tone.getFullPathName(), bundle, "--block", "0" }, "block size" },
        { { "bench", tone.getFullPathName(), bundle, "--fast" }, "unknown option: --fast" },
        { { "bench", tone.getFullPathName(), bundle, fakePlugin.getFullPathName() }, "no plug-in could be loaded" },
        { { "bench", tone.getFullPathName(), "--set", "dbMain=0.5", bundle }, "--set follows the PLUGIN it sets" },
        { { "bench", tone.getFullPathName(), bundle, "--set", "dbLoudness=0.5" }, "unknown parameter: dbLoudness" },
    };

    for (const auto& c : cases)
    {
        const auto result = runTool (c.args);
        EXPECT_NE (result.exitCode, 0) << c.args.joinIntoString (" ");
        EXPECT_TRUE (result.err.startsWith ("kaver-host: ")) << result.err;
        EXPECT_TRUE (result.err.contains (c.message)) << result.err;
        EXPECT_EQ (result.err.trimEnd().indexOfChar ('\n'), -1) << "one line: " << result.err;
        // Compared after every run, so the failure names the command line that left something
        // behind.
        EXPECT_EQ (filesIn (folder), filesBefore) << c.args.joinIntoString (" ");
    }
}

// Both plug-ins side by side: one row each, in the order given, the first one the reference.
TEST_F (HostTool, BenchComparesEachPluginsProcessingTimeWithTheFirstOnes)
{
    const auto tone = writeTone ("tone.wav", 2);
    // The order of the plug-ins matters: the first one, Vintrel, gives the last column its heading
    // and its unit. The tone's 48000 samples at 48000 Hz are the "1.0 s" in the expected first
    // line.
    const auto result = runTool ({ "bench", tone.getFullPathName(), vintrelBundle.getFullPathName(),
                                   halcoryPlugin.getFullPathName(), "--runs", "2", "--block", "256" });
    ASSERT_EQ (result.exitCode, 0) << result.err;

    auto lines = juce::StringArray::fromLines (result.out.trimEnd());
    ASSERT_EQ (lines.size(), 6) << result.out;
    EXPECT_EQ (lines[0], "1.0 s of 2-channel audio at 48000 Hz (tone.wav), blocks of 256, fastest of 2 runs, "
                         "single precision, each plug-in at its default settings");
    EXPECT_EQ (lines[2], "| plug-in | format | file | real-time factor | CPU time / Vintrel's |");

    // Each row's real-time factor and CPU time against Vintrel's, read from its last two cells.
    std::vector<std::pair<double, double>> figures;
    for (const auto* start : { "| Vintrel | VST3 | Vintrel.vst3 | ", "| Halcory | VST | Halcory.so | " })
    {
        const auto& line = lines[4 + static_cast<int> (figures.size())];
        ASSERT_TRUE (line.startsWith (start)) << line;
        // Cutting off the known start leaves the factor and the ratio, separated by a bar;
        // getDoubleValue then reads the number at the front of each cell.
        const auto cells = juce::StringArray::fromTokens (line.fromFirstOccurrenceOf (start, false, false), "|", "");
        figures.emplace_back (cells[0].getDoubleValue(), cells[1].getDoubleValue());
        EXPECT_GT (figures.back().first, 1.0) << "a second of audio takes far less than a second: " << line;
    }

    const auto [vintrelFactor, vintrelRatio] = figures[0];
    const auto [halcoryFactor, halcoryRatio] = figures[1];
    // The reference is divided by itself, so its cell must read exactly 1.
    EXPECT_EQ (vintrelRatio, 1.0);
    // More CPU time means a lower real-time factor: the two columns must tell the same story.
    const auto expectedRatio = vintrelFactor / halcoryFactor;
    // The figures are read back from printed text, so some rounding has to be allowed for: 0.01
    // plus one percent. With factors of 200 and 100 the expected ratio is 2, and the tolerance
    // 0.03.
    EXPECT_NEAR (halcoryRatio, expectedRatio, 0.01 + 0.01 * expectedRatio);
}

// --set applies to the plug-in named before it, and the table says so next to its name.
TEST_F (HostTool, BenchSetsEachPluginsParametersAfterItsName)
{
    // A tenth of a second is enough, since this test looks at the labels and not at the timings.
    const auto tone = writeTone ("tone.wav", 2, 4800);
    // Both settings stand between the two plug-in names and so belong to Vintrel; --runs after
    // Halcory applies to the whole run.
    const auto result = runTool ({ "bench", tone.getFullPathName(), vintrelBundle.getFullPathName(), "--set", "dbMain=0.7",
                                   "--set", "Warmth=0.25", halcoryPlugin.getFullPathName(), "--runs", "1" });
    ASSERT_EQ (result.exitCode, 0) << result.err;

    const auto lines = juce::StringArray::fromLines (result.out.trimEnd());
    ASSERT_EQ (lines.size(), 6) << result.out;
    EXPECT_TRUE (lines[0].endsWith ("each plug-in at its default settings but those after its name")) << lines[0];
    // The column heading keeps the bare name; the settings appear in Vintrel's own row only.
    EXPECT_EQ (lines[2], "| plug-in | format | file | real-time factor | CPU time / Vintrel's |");
    EXPECT_TRUE (lines[4].startsWith ("| Vintrel (dbMain=0.7, Warmth=0.25) | VST3 | Vintrel.vst3 | ")) << lines[4];
    // No settings next to Halcory: those given for Vintrel must not carry over to the plug-in
    // named after it.
    EXPECT_TRUE (lines[5].startsWith ("| Halcory | VST | Halcory.so | ")) << lines[5];
}

// The plug-in's own window, opened from the built binary on the X display and read back from the
// screen: what the user would see.
TEST_F (HostTool, EditorSavesAScreenshotOfThePluginsRealWindow)
{
    const auto plain = folder.getChildFile ("plain.png");
    const auto monitoring = folder.getChildFile ("monitoring.png");
    auto result = runTool ({ "editor", vintrelBundle.getFullPathName(), plain.getFullPathName(), "--wait", "800" });
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_TRUE (result.out.contains ("350 x 600 window of Vintrel")) << result.out;
    // The same command as before apart from dbMonitor, so that parameter is the intended cause of
    // the difference looked for below.
    result = runTool ({ "editor", vintrelBundle.getFullPathName(), monitoring.getFullPathName(), "--set", "dbMonitor=1",
                        "--wait", "800" });
    ASSERT_EQ (result.exitCode, 0) << result.err;

    const auto plainImage = juce::ImageFileFormat::loadFrom (plain);
    const auto monitoringImage = juce::ImageFileFormat::loadFrom (monitoring);
    // An image that could not be loaded has empty bounds, so this also stops the test before any
    // pixel of a missing screenshot is compared.
    ASSERT_EQ (plainImage.getBounds(), juce::Rectangle<int> (0, 0, 350, 600));
    ASSERT_EQ (monitoringImage.getBounds(), juce::Rectangle<int> (0, 0, 350, 600));

    // The top bar's read-out window is drawn by the plug-in, not left black; the MON word
    // replaces the output read-out only when monitoring.
    EXPECT_GT (plainImage.getPixelAt (100, 5).getBrightness(), 0.1f);
    // The rectangle around the MON word, in window pixels at the unscaled size of 350 x 600. It
    // has to follow if the panel's layout moves.
    const auto monArea = juce::Rectangle<int> (267, 553, 65, 35);
    int differing = 0;
    for (int y = monArea.getY(); y < monArea.getBottom(); ++y)
        for (int x = monArea.getX(); x < monArea.getRight(); ++x)
            differing += plainImage.getPixelAt (x, y) != monitoringImage.getPixelAt (x, y) ? 1 : 0;
    // The area holds 65 * 35 = 2275 pixels, so 200 is a little under a tenth: far more than a few
    // stray pixels, yet less than a word of text has to fill.
    EXPECT_GT (differing, 200);
}

// A HiDPI host states its display's scale; the window takes the logical size times that scale,
// rounded, in every format the plug-ins come in.
TEST_F (HostTool, EditorAtADisplayScaleOpensAWindowThatMuchLarger)
{
    struct Case
    {
        juce::File plugin;
        const char* scale;
        juce::Rectangle<int> window;
    };
    // The sizes are written out so that the test does not repeat the tool's own arithmetic.
    // Vintrel is 350 x 600 at scale 1 and Halcory 420 x 572, so 1.25 gives 525 x 715. These
    // products are all whole numbers, so the rows do not depend on how a fraction is rounded.
    const Case cases[] = {
        { vintrelBundle, "2", { 700, 1200 } },  { vintrelBundle, "1.5", { 525, 900 } },
        { halcoryPlugin, "2", { 840, 1144 } },  { halcoryPlugin, "1.25", { 525, 715 } },
        { vintrelClap, "2", { 700, 1200 } },    { halcoryClap, "1.25", { 525, 715 } },
    };

    for (const auto& c : cases)
    {
        const auto shot = folder.getChildFile ("scaled.png");
        const auto result = runTool ({ "editor", c.plugin.getFullPathName(), shot.getFullPathName(), "--scale", c.scale,
                                       "--wait", "300" });
        // Every case writes to the same picture name, so a failed run has to stop the test here,
        // before an earlier case's picture is read as its result.
        ASSERT_EQ (result.exitCode, 0) << c.plugin.getFileName() << " at " << c.scale << ": " << result.err;
        EXPECT_EQ (juce::ImageFileFormat::loadFrom (shot).getBounds(), c.window)
            << c.plugin.getFileName() << " at " << c.scale;
    }
}

// Where the host states no scale, the window opens at the zoom the user last chose for that
// plug-in; a scale the host states wins; a damaged zoom file means 100 %.
TEST_F (HostTool, EditorOpensAtTheUsersZoomUnlessTheHostStatesAScale)
{
    struct Case
    {
        juce::File plugin;
        const char* zoomFile;
        // Written to the zoom file as it stands, so a row can also hold text that is not a number.
        const char* kept;
        const char* hostScale; // null: the host states none
        juce::Rectangle<int> window;
    };
    // Where both are given, the host's scale replaces the kept zoom and does not multiply it:
    // Vintrel kept at 1.5 with a host scale of 2 gives 700 x 1200, not 1050 x 1800. "1.5 or so"
    // must count as damaged although it begins with a valid number.
    const Case cases[] = {
        { vintrelBundle, "Vintrel.zoom", "1.5", nullptr, { 525, 900 } },
        { vintrelBundle, "Vintrel.zoom", "1.5", "2", { 700, 1200 } },
        { vintrelBundle, "Vintrel.zoom", "1.5 or so", nullptr, { 350, 600 } },
        { halcoryPlugin, "Halcory.zoom", "2", nullptr, { 840, 1144 } },
        { halcoryPlugin, "Vintrel.zoom", "2", nullptr, { 420, 572 } }, // another plug-in's choice
        { halcoryPlugin, "Halcory.zoom", "1.25", "1.5", { 630, 858 } },
        { vintrelClap, "Vintrel.zoom", "2", nullptr, { 700, 1200 } },
        { halcoryClap, "Halcory.zoom", "1.25", nullptr, { 525, 715 } },
        { halcoryClap, "Halcory.zoom", "1.25", "1.5", { 630, 858 } },
    };

    const auto configuration = folder.getChildFile ("configuration");
    // The tool inherits this process's environment, so pointing the variable at the test folder
    // keeps the user's own zoom files out of the test. The earlier value is kept to be put back
    // after the loop.
    const auto saved = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    ::setenv ("XDG_CONFIG_HOME", configuration.getFullPathName().toRawUTF8(), 1);
    for (const auto& c : cases)
    {
        // Cleared for each case so that one zoom file exists at a time. Otherwise the Halcory row
        // that finds only Vintrel.zoom would still see the Halcory.zoom of the row before it and
        // open at 840 x 1144.
        configuration.deleteRecursively();
        const auto zoom = configuration.getChildFile ("KAVER-AUDIO").getChildFile (c.zoomFile);
        ASSERT_TRUE (zoom.getParentDirectory().createDirectory());
        ASSERT_TRUE (zoom.replaceWithText (c.kept));

        const auto shot = folder.getChildFile ("zoomed.png");
        juce::StringArray args { "editor", c.plugin.getFullPathName(), shot.getFullPathName(), "--wait", "300" };
        // The option is left out entirely when the host is to be silent; passing a scale of 1
        // would be a stated scale and would override the zoom.
        if (c.hostScale != nullptr)
            args.addArray ({ "--scale", c.hostScale });
        const auto result = runTool (args);
        ASSERT_EQ (result.exitCode, 0) << result.err;
        EXPECT_EQ (juce::ImageFileFormat::loadFrom (shot).getBounds(), c.window)
            << c.plugin.getFileName() << ", " << c.zoomFile << " holding " << c.kept << ", host "
            << (c.hostScale != nullptr ? c.hostScale : "silent");
    }
    ::setenv ("XDG_CONFIG_HOME", saved.toRawUTF8(), 1);
}

// At a display scale of 2 the windows draw the pictures made for it, one picture pixel to one
// screen pixel: a stretch that nothing covers equals the doubled picture itself, where a window
// blown up from its ordinary pictures would show pairs of equal pixels. At 1 the ordinary picture
// is drawn as it always was.
TEST_F (HostTool, EditorAtTwiceTheScaleDrawsThePicturesMadeForIt)
{
    struct Case
    {
        juce::File plugin;
        const char* scale;
        const char* picture; // under PICTURES_ROOT
        // Each stretch starts at the top left corner, where screen and picture coordinates
        // coincide, so one pair of x and y serves for both images. A change here must keep that
        // origin, or the loop needs an offset.
        juce::Rectangle<int> uncovered; // in screen pixels
    };
    // Each plug-in is checked over the same part of its window at both scales: Halcory's top 420 x
    // 8 becomes 840 x 16 at scale 2, and Vintrel's 175 x 10 becomes 350 x 20.
    const Case cases[] = {
        { halcoryPlugin, "2", "halcory/pictures/background_on@2x.png", { 0, 0, 840, 16 } },
        { halcoryPlugin, "1", "halcory/pictures/background_on.png", { 0, 0, 420, 8 } },
        { vintrelBundle, "2", "vintrel/pictures/front_panel@2x.png", { 0, 0, 350, 20 } },
        { vintrelBundle, "1", "vintrel/pictures/front_panel.png", { 0, 0, 175, 10 } },
    };

    for (const auto& c : cases)
    {
        const auto shot = folder.getChildFile ("sharp.png");
        const auto result = runTool ({ "editor", c.plugin.getFullPathName(), shot.getFullPathName(), "--scale", c.scale,
                                       "--wait", "300" });
        ASSERT_EQ (result.exitCode, 0) << result.err;
        const auto screen = juce::ImageFileFormat::loadFrom (shot);
        const auto picture = juce::ImageFileFormat::loadFrom (juce::File (PICTURES_ROOT).getChildFile (c.picture));
        // A picture that is missing or unreadable loads as an invalid image; stopping here names
        // it, instead of reporting thousands of differing pixels.
        ASSERT_TRUE (picture.isValid()) << c.picture;

        // The picture's pixels are made fully opaque before the comparison, since a screenshot
        // carries no transparency; only the colours have to agree.
        int differing = 0;
        for (int y = c.uncovered.getY(); y < c.uncovered.getBottom(); ++y)
            for (int x = c.uncovered.getX(); x < c.uncovered.getRight(); ++x)
                differing += screen.getPixelAt (x, y).getARGB() != picture.getPixelAt (x, y).withAlpha (1.0f).getARGB() ? 1 : 0;
        // No tolerance: a picture that was stretched, smoothed or shifted by one pixel would leave
        // differences wherever neighbouring pixels are unequal.
        EXPECT_EQ (differing, 0) << c.plugin.getFileName() << " at " << c.scale << " against " << c.picture;
    }
}
