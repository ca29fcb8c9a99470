// How long reading a saved settings blob takes (kaver::readSettings, what both processors' state
// loading spends its time on): the texts on which JUCE's XML parser once looped for ever, kept in
// the fuzzers' seed corpus, next to the settings Vintrel saves, measured in the same run.
#include "RealTimeFactor.h"

#include "shared/SettingsXml.h"

#include <cstdio>

namespace
{
constexpr int readsPerRun = 20000;

double microsecondsPerRead (const juce::MemoryBlock& blob)
{
    const auto seconds = bench::fastestSeconds ([&blob]
    {
        for (int i = 0; i < readsPerRun; ++i)
            bench::keep (kaver::readSettings (blob.getData(), static_cast<int> (blob.getSize())));
    });
    return seconds / readsPerRun * 1.0e6;
}
} // namespace

int main (int argc, char** argv)
{
    const juce::File corpus = juce::File (argc > 1 ? argv[1] : FUZZ_CORPUS_PATH).getChildFile ("vintrel_state_fuzzer");
    juce::MemoryBlock saved;
    if (! corpus.getChildFile ("fresh.bin").loadFileAsData (saved))
    {
        std::fprintf (stderr, "no fresh.bin in %s\n", corpus.getFullPathName().toRawUTF8());
        return 1;
    }

    const auto baseline = microsecondsPerRead (saved);
    std::printf ("  %-36s %8.2f us per read\n", "settings as Vintrel saves them", baseline);
    for (const auto& file : corpus.findChildFiles (juce::File::findFiles, false, "parser-loop-*.bin"))
    {
        juce::MemoryBlock blob;
        file.loadFileAsData (blob);
        const auto time = microsecondsPerRead (blob);
        std::printf ("  %-36s %8.2f us per read   %5.2f x the time of the saved settings\n",
                     file.getFileName().toRawUTF8(), time, time / baseline);
    }
    return 0;
}
