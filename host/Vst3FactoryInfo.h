#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <vector>

namespace host
{
// What a VST3 host reads from a module's factory before it creates anything: the vendor's
// details and every class the module offers, with its 16-byte class identifier.
struct Vst3ClassInfo
{
    std::array<std::uint8_t, 16> classId {};
    int cardinality = 0;
    juce::String category, name, vendor, version, sdkVersion, subCategories;
    std::uint32_t classFlags = 0;
    bool hasExtendedInfo = false;
};

struct Vst3FactoryInfo
{
    juce::String vendor, url, email;
    std::int32_t flags = 0;
    std::vector<Vst3ClassInfo> classes;

    // Opens the module inside a .vst3 bundle and asks its factory; throws HostError.
    static Vst3FactoryInfo read (const juce::File& bundle);
};

juce::String classIdToString (const std::array<std::uint8_t, 16>& classId);
} // namespace host
