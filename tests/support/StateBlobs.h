#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

// Saved-state blobs as hosts hand them over, and a record of the parameter notifications a
// processor sends while loading one.
namespace testing_support
{
// JUCE's binary XML wrapper: "VC2!", a 32-bit length, the text, a zero byte.
inline juce::MemoryBlock binaryXml (const juce::String& text, int lengthField)
{
    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    out.writeInt (lengthField);
    out << text;
    out.writeByte (0);
    return out.getMemoryBlock();
}

inline juce::MemoryBlock binaryXml (const juce::String& text)
{
    return binaryXml (text, static_cast<int> (text.getNumBytesAsUTF8()));
}

// The blob is the wrapper around exactly this text: magic, length field, text, zero byte.
inline void expectBinaryXml (const juce::MemoryBlock& blob, const juce::String& text)
{
    const auto textLength = static_cast<size_t> (text.getNumBytesAsUTF8());
    ASSERT_EQ (blob.getSize(), textLength + 9);
    EXPECT_EQ (std::memcmp (blob.getData(), "VC2!", 4), 0);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (static_cast<const char*> (blob.getData()) + 4), textLength);
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (blob.getData()) + 8, static_cast<int> (textLength)), text);
    EXPECT_EQ (static_cast<const char*> (blob.getData())[blob.getSize() - 1], 0);
}

// Saved settings on which JUCE's XML parser once looped for ever, as the fuzzers found them: a
// state fuzzer's seed corpus keeps each as parser-loop-*.bin.
inline std::vector<std::pair<juce::String, juce::MemoryBlock>> parserLoopStates (const juce::File& corpus)
{
    std::vector<std::pair<juce::String, juce::MemoryBlock>> states;
    for (const auto& file : corpus.findChildFiles (juce::File::findFiles, false, "parser-loop-*.bin"))
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        states.emplace_back (file.getFileName(), bytes);
    }
    if (states.empty())
        throw std::runtime_error ("no parser-loop-*.bin in " + corpus.getFullPathName().toStdString());
    return states;
}

inline void loadState (juce::AudioProcessor& processor, const juce::MemoryBlock& blob)
{
    processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
}

inline juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}

// Records every parameter change the processor announces for as long as it lives.
class ScopedChangeCounter : public juce::AudioProcessorListener
{
public:
    explicit ScopedChangeCounter (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~ScopedChangeCounter() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changed.add (index);
        values.add (value);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    juce::Array<int> changed;
    juce::Array<float> values;

private:
    juce::AudioProcessor& processor;
};

// Sets matching main buses, the rate and the block size, and prepares, as a host does.
inline void prepareProcessor (juce::AudioProcessor& processor, int numChannels, double sampleRate, int blockSize)
{
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    processor.setBusesLayout (layout);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}
} // namespace testing_support
