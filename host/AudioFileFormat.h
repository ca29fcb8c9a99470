#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>
#include <string>

namespace host
{
// The kinds of audio file the host tool reads and writes. RF64 and W64 are the WAV forms for
// recordings past the 4 GB a WAV or AIFF file can hold.
enum class Container
{
    wav,
    rf64,
    w64,
    aiff,
    flac
};

// How each sample is stored: a whole number of `bits`, or floating point of `bits`.
struct SampleFormat
{
    int bits = 32;
    bool floatingPoint = true;

    bool operator== (const SampleFormat& other) const
    {
        return bits == other.bits && floatingPoint == other.floatingPoint;
    }

    // The sample as the file will hold it: rounded to float, or to the nearest step of a whole
    // number clipped at full scale (one step below +1.0, exactly -1.0; NaN gives 0).
    double quantise (double sample) const;
    // The same for the first `numFrames` frames of every channel; returns how many samples were
    // clipped.
    juce::int64 quantise (juce::AudioBuffer<double>& audio, int numFrames) const;

    // "16-bit", "32-bit float".
    std::string describe() const;
};

struct AudioFileFormat
{
    Container container = Container::wav;
    SampleFormat samples;

    // Whether the tool can write these samples into the container: 8, 16, 24 or 32-bit whole
    // numbers or 32-bit float, where FLAC holds 8 to 24-bit whole numbers only.
    bool isWritable() const;
    // Throws HostError naming `target` when it is not.
    void checkWritable (const juce::File& target) const;

    // "24-bit FLAC", "32-bit float WAV".
    std::string describe() const;

    // The samples written when --bits is not given: 32-bit float, or 24-bit where floats cannot go.
    static SampleFormat defaultSamples (Container container);

    // The container an output file's extension names (.wav, .rf64, .w64, .aif/.aiff/.aifc, .flac).
    static std::optional<Container> containerForExtension (const juce::File& file);

    // --format and --bits as the user types them; both throw HostError for other values.
    static Container parseContainer (const juce::String& name);
    static SampleFormat parseSamples (const juce::String& bits);

    static std::string name (Container container);      // "WAV"
    static std::string extension (Container container); // ".wav"
};
} // namespace host
