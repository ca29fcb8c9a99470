/*
 * Puts one plug-in through groups of stress checks and writes a line for each group that passes. A
 * check fails by throwing HostError, which group() prefixes with the group's name and passes on,
 * so the first failure ends the run. Every group loads instances of its own, so no plug-in state
 * leaks from one group to the next. Most checks come down to playing generated audio and looking
 * for NaN or infinity in the output. All random generators have fixed seeds, so the generated
 * input repeats from run to run.
 */
#include "Validator.h"

#include "EditorWindow.h"
#include "HostError.h"
#include "MessagePump.h"
#include "Renderer.h"
#include "SavedState.h"

#include <atomic>
#include <cstring>
#include <cmath>
#include <limits>
#include <thread>

namespace host
{
namespace
{
constexpr double rates[] = { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 };
constexpr int blockSizes[] = { 1, 7, 64, 512, 4096 };
// Instances that get blocks of varying size are prepared for this length, and playFor allocates
// its buffer with it, so no block size used here may exceed it.
constexpr int maximumBlockSize = 4096;

// Music-like test audio: two tones and noise, peaking near -3 dBFS, with a louder burst.
template <typename Sample>
void fillWithAudio (juce::AudioBuffer<Sample>& buffer, juce::Random& random, juce::int64& position)
{
    // The position counts samples and carries over from block to block, so the tones run on
    // without a jump at block borders.
    for (int i = 0; i < buffer.getNumSamples(); ++i, ++position)
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        {
            // Time is counted at 48 kHz whatever rate the plug-in runs at: at 96 kHz the 110 Hz
            // tone sounds at 220 Hz.
            const auto t = static_cast<double> (position) / 48000.0;
            auto sample = 0.35 * std::sin (2.0 * juce::MathConstants<double>::pi * (110.0 + 55.0 * channel) * t)
                        + 0.2 * std::sin (2.0 * juce::MathConstants<double>::pi * 1830.0 * t)
                        + 0.15 * (random.nextDouble() * 2.0 - 1.0);
            // The last quarter of every 48000 samples is the burst, first at 36000 to 47999. Peaks
            // there reach 2.5 * 0.7 = 1.75, above full scale. A run of 0.5 s gets that far at 96
            // kHz but ends at sample 24000 at 48 kHz.
            if ((position / 12000) % 4 == 3)
                sample *= 2.5;
            buffer.setSample (channel, i, static_cast<Sample> (sample));
        }
}

template <typename Sample>
bool allFinite (const juce::AudioBuffer<Sample>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                return false;
    return true;
}

int channelsOf (const juce::AudioProcessor& processor)
{
    // Blocks are processed in place, so one buffer must have room for the inputs and the outputs,
    // whichever are more.
    return juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
}

// Unlike Renderer::prepare, this leaves the layout and precision as the caller set them.
void prepare (juce::AudioProcessor& processor, double sampleRate, int blockSize)
{
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

// Processes seconds of test audio in blocks whose sizes come from nextSize; returns whether every
// output sample was finite.
template <typename Sample>
bool playFor (juce::AudioProcessor& processor, double sampleRate, double seconds, const std::function<int()>& nextSize)
{
    juce::Random random (7);
    juce::int64 position = 0;
    juce::AudioBuffer<Sample> block (channelsOf (processor), maximumBlockSize);
    juce::MidiBuffer midi;
    // Whole blocks are played until the total is reached: 0.02 s at 48 kHz is 960 samples, which
    // in blocks of 256 takes four blocks, 1024 samples. nextSize must return at least 1, or the
    // position would never advance.
    const auto total = static_cast<juce::int64> (seconds * sampleRate);
    bool finite = true;
    while (position < total)
    {
        // The last argument keeps the memory already allocated, so changing the size from block to
        // block does not allocate again.
        block.setSize (block.getNumChannels(), nextSize(), false, false, true);
        fillWithAudio (block, random, position);
        processor.processBlock (block, midi);
        // After a bad block the rest is still played, but no longer scanned.
        finite = finite && allFinite (block);
    }
    return finite;
}

std::vector<float> parameterValues (juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());
    return values;
}

std::string describe (const std::vector<float>& values)
{
    std::string text;
    for (const auto value : values)
        text += (text.empty() ? "" : " ") + juce::String (value, 4).toStdString();
    return text;
}

// Equal but for the last bits that a plug-in's snapping to its value grid may change.
bool sameValues (const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size())
        return false;
    // The comparison is negated so that a NaN on either side counts as a difference.
    for (size_t i = 0; i < a.size(); ++i)
        if (! (std::abs (a[i] - b[i]) <= 1.0e-6f))
            return false;
    return true;
}

juce::AudioProcessorParameter& parameterNamed (juce::AudioProcessor& processor, const juce::String& name)
{
    for (auto* parameter : processor.getParameters())
        if (parameter->getName (100) == name)
            return *parameter;
    throw HostError ("the plug-in has no parameter named " + name.toStdString());
}

// Replaces, in place and at the same length, the value of the first numeric attribute at least
// four characters long in the settings text that the bytes carry; returns false when there is none.
bool replaceFirstLongNumber (juce::MemoryBlock& bytes, const char* replacement)
{
    // Works on raw bytes because the text may sit between binary fields. Keeping the length leaves
    // any stored sizes correct: with "-5", ="0.2500" becomes ="-5    ", padded with spaces.
    auto* data = static_cast<char*> (bytes.getData());
    const auto size = static_cast<int> (bytes.getSize());
    for (int i = 0; i + 2 < size; ++i)
    {
        if (! (data[i] == '=' && data[i + 1] == '"'))
            continue;
        int end = i + 2;
        while (end < size && data[end] != '"')
            ++end;
        const auto length = end - (i + 2);
        const auto newLength = static_cast<int> (std::strlen (replacement));
        const auto value = juce::String (data + i + 2, static_cast<size_t> (juce::jmax (0, length)));
        // Skips values that are too short for the replacement, lack a closing quote or hold other
        // characters: ="12" is passed over because four characters are the least.
        if (length < juce::jmax (4, newLength) || end >= size || ! value.containsOnly ("0123456789.-"))
            continue;
        std::memset (data + i + 2, ' ', static_cast<size_t> (length));
        std::memcpy (data + i + 2, replacement, static_cast<size_t> (newLength));
        return true;
    }
    return false;
}
} // namespace

Validator::Validator (const juce::File& pluginFile, std::ostream& out) : plugin (pluginFile), report (out) {}

// The layout is set before preparing, since a processor sizes its buffers for the channels it has
// at that moment. The caller owns the instance.
std::unique_ptr<juce::AudioPluginInstance> Validator::load (double sampleRate, int blockSize)
{
    auto instance = loader.load (plugin, sampleRate, blockSize);
    Renderer::configureLayout (*instance, 2);
    prepare (*instance, sampleRate, blockSize);
    return instance;
}

// Only HostError gets the group's name in front, as in "layouts: asked for 1 channels, got 2";
// other exceptions pass through unchanged. The line is written only when the checks succeed, and
// flushed so that it is visible even if a later group brings the process down.
void Validator::group (const char* name, const std::function<int()>& checks)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    int count = 0;
    try
    {
        count = checks();
    }
    catch (const HostError& error)
    {
        throw HostError (std::string (name) + ": " + error.what());
    }
    report << "  " << juce::String (name).paddedRight (' ', 22) << juce::String (count).paddedLeft (' ', 5)
           << " checks  " << juce::String ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0, 2) << " s\n"
           << std::flush;
}

void Validator::run()
{
    report << "validating " << plugin.getFullPathName() << "\n";
    group ("instances", [this] { return instances(); });
    group ("rates and blocks", [this] { return processing(); });
    group ("layouts", [this] { return layouts(); });
    group ("automation", [this] { return automation(); });
    group ("saved states", [this] { return savedStates(); });
    group ("bad input", [this] { return badInput(); });
    group ("windows", [this] { return windows(); });
    group ("enable and bypass", [this] { return enableAndBypass(); });
    report << "passed\n";
}

int Validator::instances()
{
    constexpr int plainInstances = 10, instancesWithWindows = 5;
    // Each instance is destroyed at once, before the next is loaded.
    for (int i = 0; i < plainInstances; ++i)
        load();
    for (int i = 0; i < instancesWithWindows; ++i)
    {
        const auto instance = load();
        // Declared after the instance, so it is destroyed first: an editor must be gone before its
        // processor.
        EditorWindow window (*instance);
        runMessagesFor (20);
    }
    return plainInstances + instancesWithWindows;
}

int Validator::processing()
{
    int checks = 0;
    for (const auto rate : rates)
    {
        const auto instance = load (rate, maximumBlockSize);
        // The instance is not prepared again between sizes: a host may send fewer samples than it
        // announced, and the plug-in's state carries over from one size to the next.
        for (const auto size : blockSizes)
        {
            if (! playFor<float> (*instance, rate, 0.1, [size] { return size; }))
                throw HostError ("non-finite output at " + std::to_string (rate) + " Hz in blocks of " + std::to_string (size));
            ++checks;
        }

        // Seeded with the rate, so each rate gets its own sequence of sizes. Adding 1 to nextInt
        // gives 1 to 4096, never an empty block.
        juce::Random sizes (static_cast<juce::int64> (rate));
        if (! playFor<float> (*instance, rate, 0.5, [&sizes] { return 1 + sizes.nextInt (maximumBlockSize); }))
            throw HostError ("non-finite output at " + std::to_string (rate) + " Hz in blocks of varying size");
        if (instance->supportsDoublePrecisionProcessing())
        {
            // The precision must be set before preparing, so the instance is prepared a second
            // time for it.
            instance->setProcessingPrecision (juce::AudioProcessor::doublePrecision);
            prepare (*instance, rate, maximumBlockSize);
            if (! playFor<double> (*instance, rate, 0.2, [] { return 333; }))
                throw HostError ("non-finite output in double precision at " + std::to_string (rate) + " Hz");
            instance->setProcessingPrecision (juce::AudioProcessor::singlePrecision);
        }
        checks += 2;
    }
    return checks;
}

int Validator::layouts()
{
    int checks = 0;
    for (const auto channels : { 1, 2 })
    {
        // load() would force stereo, so the instance is set up here by hand.
        auto instance = loader.load (plugin, 48000.0, 512);
        Renderer::configureLayout (*instance, channels);
        prepare (*instance, 48000.0, 512);
        // Catches a plug-in that accepts the layout but ends up with another one: asked for mono,
        // one input and two outputs count as 2 and fail.
        if (channelsOf (*instance) != channels)
            throw HostError ("asked for " + std::to_string (channels) + " channels, got " + std::to_string (channelsOf (*instance)));
        if (! playFor<float> (*instance, 48000.0, 0.5, [] { return 512; }))
            throw HostError ("non-finite output with " + std::to_string (channels) + " channel(s)");
        ++checks;
    }
    return checks;
}

int Validator::automation()
{
    const auto instance = load (48000.0, 256);
    std::atomic<bool> running { true };
    std::atomic<int> moves { 0 };
    // The parameters move on this thread while the calling thread plays the audio, so both reach
    // the plug-in at once, as with a host's automation.
    std::thread automation ([&] {
        juce::Random random (11);
        while (running.load())
        {
            for (auto* parameter : instance->getParameters())
                parameter->setValue (random.nextFloat());
            ++moves;
        }
    });
    const auto finite = playFor<float> (*instance, 48000.0, 2.0, [] { return 256; });
    // The thread uses the locals by reference and must be joined before any way out of the method;
    // destroying a std::thread still running would end the process.
    running = false;
    automation.join();

    if (! finite)
        throw HostError ("non-finite output while parameters moved");
    return moves.load() > 0 ? 1 : 0;
}

int Validator::savedStates()
{
    int checks = 0;
    const auto original = load();
    int index = 0;
    // Neighbours of the same kind get different values, so a swapped or lost one shows: switches
    // alternate by index between 0 and 1, others go through 0.25, 0.5 and 0.75.
    for (auto* parameter : original->getParameters())
        parameter->setValue (parameter->isBoolean() ? static_cast<float> (index++ % 2) : 0.25f * static_cast<float> (1 + index++ % 3));
    juce::MemoryBlock saved;
    original->getStateInformation (saved);

    const auto restored = load();
    restored->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    // A switch comes back as exactly on or off.
    const auto restoredValues = parameterValues (*restored), originalValues = parameterValues (*original);
    for (size_t i = 0; i < originalValues.size(); ++i)
    {
        // A restored value of exactly 0 or 1 passes when it lies on the original's side of 0.5: an
        // original 0.5 may come back as 1 but not as 0.
        const auto asSwitch = (restoredValues[i] == 0.0f || restoredValues[i] == 1.0f)
                           && (restoredValues[i] == 1.0f) == (originalValues[i] >= 0.5f);
        if (! (asSwitch || std::abs (restoredValues[i] - originalValues[i]) <= 1.0e-6f))
            throw HostError ("a restored instance has the values " + describe (restoredValues) + " instead of "
                             + describe (originalValues));
    }
    ++checks;

    const PluginStateBytes state { saved, PluginStateBytes::wrapperOf (plugin) };
    const auto bytes = state.pluginBytes();
    // Without bytes there would be nothing to cut, and no position to pick for the flipped bits.
    if (bytes.isEmpty())
        throw HostError ("the saved state carries no state of the plug-in's own");

    // One instance takes all the damaged states in turn, starting from the good one; its values
    // then are what later states are compared with.
    const auto target = load();
    target->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    const auto before = parameterValues (*target);
    const auto expectUnchangedAndWorking = [&] (const juce::MemoryBlock& damaged, const std::string& what, bool mayChange) {
        const auto hostState = state.hostStateWith (damaged);
        target->setStateInformation (hostState.getData(), static_cast<int> (hostState.getSize()));
        const auto after = parameterValues (*target);
        // Written so that a NaN fails as well as a value outside 0 to 1.
        for (const auto value : after)
            if (! (value >= 0.0f && value <= 1.0f))
                throw HostError (what + " left a parameter at " + std::to_string (value));
        if (! mayChange && ! sameValues (after, before))
            throw HostError (what + " changed the parameters from " + describe (before) + " to " + describe (after));
        if (! playFor<float> (*target, 48000.0, 0.02, [] { return 256; }))
            throw HostError (what + " led to non-finite output");
        // The next state may be one that must change nothing, so the target goes back to the good
        // settings first.
        if (mayChange)
            target->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
        ++checks;
    };

    // Cut short anywhere: at most the same settings survive, so nothing may change.
    for (size_t length = 0; length < bytes.getSize(); length += length < 300 ? 1 : 7)
        expectUnchangedAndWorking (juce::MemoryBlock (bytes.getData(), length),
                                   "a state cut to " + std::to_string (length) + " bytes", false);

    juce::Random random (23);
    for (int i = 0; i < 200; ++i)
    {
        // From 0 to 1999 bytes, so an empty state can occur too.
        juce::MemoryBlock noise (static_cast<size_t> (random.nextInt (2000)));
        random.fillBitsRandomly (noise.getData(), noise.getSize());
        expectUnchangedAndWorking (noise, "random bytes", false);

        auto flipped = bytes;
        // One to four single-bit flips. One can turn a digit into another, "2" into "3" by its
        // lowest bit, which leaves a readable state with a different value; hence changes are
        // allowed here.
        for (int flips = 1 + random.nextInt (4); flips > 0; --flips)
            static_cast<char*> (flipped.getData())[random.nextInt (static_cast<int> (flipped.getSize()))] ^=
                static_cast<char> (1 << random.nextInt (8));
        expectUnchangedAndWorking (flipped, "a state with flipped bits", true);
    }

    // Text for values that are not finite, that overflow a float (1e39, where the limit is about
    // 3.4e38) or that are negative.
    for (const auto* number : { "nan", "inf", "-inf", "1e39", "-5" })
    {
        auto odd = bytes;
        // Without a replacement the check would reload the intact state and prove nothing.
        if (! replaceFirstLongNumber (odd, number))
            throw HostError ("found no number to replace in the saved settings");
        expectUnchangedAndWorking (odd, std::string ("a saved number reading ") + number, true);
    }
    return checks;
}

int Validator::badInput()
{
    const auto instance = load (48000.0, 512);
    juce::AudioBuffer<float> block (channelsOf (*instance), 512);
    juce::MidiBuffer midi;
    juce::Random random (5);
    juce::int64 position = 0;
    int checks = 0;

    // The last one is finite but denormal, the smallest positive float.
    const float oddSamples[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min() };
    // All four go through the same instance, so damage left by one would also show in the next.
    for (const auto odd : oddSamples)
    {
        fillWithAudio (block, random, position);
        for (int channel = 0; channel < block.getNumChannels(); ++channel)
            block.setSample (channel, 100, odd);
        instance->processBlock (block, midi);

        // An odd sample may pass into its own output sample where the plug-in's audio path is
        // unguarded, but it must not stay in the plug-in's memory: the audio after it is finite.
        for (int after = 0; after < 40; ++after)
        {
            fillWithAudio (block, random, position);
            instance->processBlock (block, midi);
            // The first block after the odd one is not checked, which leaves room for latency:
            // sample 100 delayed by up to 923 samples still comes out before the checked blocks
            // begin. The other 39 must be finite.
            if (after > 0 && ! allFinite (block))
                throw HostError ("a " + juce::String (odd).toStdString() + " input sample left the output non-finite");
        }
        ++checks;
    }
    return checks;
}

int Validator::windows()
{
    const auto instance = load (48000.0, 256);
    std::atomic<bool> running { true };
    std::atomic<bool> finite { true };
    // Here the audio runs on the helper thread and the windows open on the calling one, the
    // reverse of automation(). Blocks follow each other without waiting for real time.
    std::thread audio ([&] {
        juce::Random random (3);
        juce::int64 position = 0;
        juce::AudioBuffer<float> block (channelsOf (*instance), 256);
        juce::MidiBuffer midi;
        while (running.load())
        {
            fillWithAudio (block, random, position);
            instance->processBlock (block, midi);
            if (! allFinite (block))
                finite = false;
        }
    });

    // A window that fails to open ends the group with its reason, once the audio has stopped.
    const auto stopAudio = [&] {
        running = false;
        audio.join();
    };
    constexpr int openings = 20;
    try
    {
        for (int i = 0; i < openings; ++i)
        {
            // Closed at the end of each turn while the audio goes on, so closing is tested as well
            // as opening.
            EditorWindow window (*instance);
            runMessagesFor (60);
        }
    }
    catch (...)
    {
        stopAudio();
        throw;
    }
    stopAudio();
    // Read after the join, so the last block counts too.
    if (! finite.load())
        throw HostError ("non-finite output while the window opened and closed");
    return openings;
}

int Validator::enableAndBypass()
{
    const auto instance = load (48000.0, 512);
    juce::AudioBuffer<float> block (channelsOf (*instance), 512);
    juce::MidiBuffer midi;
    juce::Random random (9);
    juce::int64 position = 0;
    auto& enable = parameterNamed (*instance, "Enable");

    const auto passesUntouched = [&] (bool bypassed) {
        fillWithAudio (block, random, position);
        // Copied before processing, which overwrites the block. The comparison is exact, so a tiny
        // gain change or a delay fails as well.
        const auto input = block;
        if (bypassed)
            instance->processBlockBypassed (block, midi);
        else
            instance->processBlock (block, midi);
        for (int channel = 0; channel < block.getNumChannels(); ++channel)
            for (int i = 0; i < block.getNumSamples(); ++i)
                if (block.getSample (channel, i) != input.getSample (channel, i))
                    return false;
        return true;
    };

    int checks = 0;
    // From the second round on, Enable goes off after audio has been processed, so a tail or fade
    // left over from it would show in the first block.
    for (int round = 0; round < 3; ++round)
    {
        enable.setValue (0.0f);
        if (! passesUntouched (false))
            throw HostError ("with Enable off the audio did not pass untouched");
        enable.setValue (1.0f);
        if (! playFor<float> (*instance, 48000.0, 0.05, [] { return 512; }))
            throw HostError ("non-finite output after Enable came back on");
        // Enable is still on here, so only the bypass call can keep the audio untouched.
        if (! passesUntouched (true))
            throw HostError ("under host bypass the audio did not pass untouched");
        checks += 3;
    }
    return checks;
}
} // namespace host
