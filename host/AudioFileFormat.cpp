/*
 * Describes the audio files the tool handles: the container, how samples are stored, and what a
 * sample becomes once stored. One table ties each container to its option, display name and
 * extension, and the parsing and naming functions read it. Parsing judges each option on its own;
 * whether container and samples fit together is decided by isWritable(), which checkWritable()
 * turns into an exception.
 */
#include "AudioFileFormat.h"

#include "HostError.h"

#include <algorithm>
#include <cmath>

namespace host
{
namespace
{
    struct ContainerName
    {
        Container container;
        const char* option;
        const char* name;
        const char* extension;
    };

    constexpr ContainerName containerNames[] = {
        { Container::wav, "wav", "WAV", ".wav" },     { Container::rf64, "rf64", "RF64", ".rf64" },
        { Container::w64, "w64", "W64", ".w64" },     { Container::aiff, "aiff", "AIFF", ".aiff" },
        { Container::flac, "flac", "FLAC", ".flac" },
    };

    // After the assertion a value without a row gets the WAV row, so release builds still return a
    // valid reference.
    const ContainerName& namesOf (Container container)
    {
        for (const auto& names : containerNames)
            if (names.container == container)
                return names;
        jassertfalse;
        return containerNames[0];
    }
} // namespace

double SampleFormat::quantise (double sample) const
{
    // Above 32 bits the double is kept as it is; otherwise it loses the precision a float cannot
    // hold.
    if (floatingPoint)
        return bits > 32 ? sample : static_cast<double> (static_cast<float> (sample));
    // std::clamp would let NaN through, so it is replaced before the scaling.
    if (std::isnan (sample))
        return 0.0;

    // With 16 bits the scale is 32768: 0.5 becomes step 16384, while 1.0 becomes step 32768 and is
    // held at 32767.
    const auto fullScale = std::ldexp (1.0, bits - 1);
    const auto step = std::round (sample * fullScale);
    return std::clamp (step, -fullScale, fullScale - 1.0) / fullScale;
}

juce::int64 SampleFormat::quantise (juce::AudioBuffer<double>& audio, int numFrames) const
{
    juce::int64 clipped = 0;
    const auto fullScale = floatingPoint ? std::numeric_limits<double>::infinity() : 1.0;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
    {
        auto* samples = audio.getWritePointer (channel);
        for (int i = 0; i < numFrames; ++i)
        {
            const auto held = quantise (samples[i]);
            // For whole numbers 1.0 counts, as it is held one step lower, but -1.0 does not, as it
            // is stored exactly. For floats the limit is infinity, and an infinite sample equals
            // its stored value, so the count stays 0.
            clipped += (samples[i] >= fullScale || samples[i] < -fullScale) && held != samples[i] ? 1 : 0;
            samples[i] = held;
        }
    }
    return clipped;
}

std::string SampleFormat::describe() const { return std::to_string (bits) + (floatingPoint ? "-bit float" : "-bit"); }

bool AudioFileFormat::isWritable() const
{
    if (samples.floatingPoint)
        return samples.bits == 32 && container != Container::flac;
    return samples.bits == 8 || samples.bits == 16 || samples.bits == 24
           || (samples.bits == 32 && container != Container::flac);
}

void AudioFileFormat::checkWritable (const juce::File& target) const
{
    if (! isWritable())
        throw HostError (name (container) + " files cannot hold " + samples.describe()
                         + " samples: " + target.getFullPathName().toStdString());
}

std::string AudioFileFormat::describe() const { return samples.describe() + " " + name (container); }

SampleFormat AudioFileFormat::defaultSamples (Container container)
{
    return container == Container::flac ? SampleFormat { 24, false } : SampleFormat {};
}

std::optional<Container> AudioFileFormat::containerForExtension (const juce::File& file)
{
    // The table has one extension per container, so the other two AIFF spellings are matched here;
    // .aiff itself is found below.
    if (file.hasFileExtension ("aif;aifc"))
        return Container::aiff;
    for (const auto& names : containerNames)
        if (file.hasFileExtension (names.extension))
            return names.container;
    return std::nullopt;
}

Container AudioFileFormat::parseContainer (const juce::String& option)
{
    // The match is case-sensitive: "wav" is accepted, "WAV" is not.
    for (const auto& names : containerNames)
        if (option == names.option)
            return names.container;
    throw HostError ("--format wants wav, rf64, w64, aiff or flac");
}

SampleFormat AudioFileFormat::parseSamples (const juce::String& bits)
{
    if (bits == "32")
        return {}; // float, as the tool has always written 32-bit files
    if (bits == "32int")
        return { 32, false };
    for (const auto wholeBits : { 8, 16, 24 })
        if (bits == juce::String (wholeBits))
            return { wholeBits, false };
    throw HostError ("--bits wants 8, 16, 24, 32 (float) or 32int, not " + bits.toStdString());
}

std::string AudioFileFormat::name (Container container) { return namesOf (container).name; }

std::string AudioFileFormat::extension (Container container) { return namesOf (container).extension; }
} // namespace host
