#pragma once

#include "host/Vst3FactoryInfo.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace testing_support
{
// The class identifier JUCE gives a VST3 that replaces a VST2 plug-in: 'V' 'S', then 'T' for the
// component or 'E' for the controller, the four characters of the VST2 identifier, then the
// plug-in's name in lower case (at most nine characters; the rest stays zero).
inline std::array<std::uint8_t, 16> vst2DerivedClassId (char kind, const char* vst2Id, const char* name)
{
    std::array<std::uint8_t, 16> id {};
    id[0] = 'V';
    id[1] = 'S';
    id[2] = static_cast<std::uint8_t> (kind);
    std::memcpy (id.data() + 3, vst2Id, 4);
    for (size_t index = 0; index < 9 && name[index] != 0; ++index)
        id[7 + index] = static_cast<std::uint8_t> (std::tolower (name[index]));
    return id;
}

struct Vst3Identity
{
    const char* vst2Id;
    const char* name;
    const char* version;
    const char* subCategories;
};

// The factory a VST3 host reads: the maker, then a component and a controller whose identifiers
// derive from the VST2 identity, so that the host takes the VST3 for the VST2 plug-in.
inline void expectVst2ReplacementFactory (const juce::File& bundle, const Vst3Identity& identity)
{
    const auto factory = host::Vst3FactoryInfo::read (bundle);
    EXPECT_EQ (factory.vendor, "KAVER-AUDIO");
    EXPECT_TRUE (factory.url.startsWith ("https://"));
    EXPECT_TRUE (factory.email.contains ("@"));
    EXPECT_EQ (factory.flags & 0x10, 0x10) << "Unicode";

    ASSERT_EQ (factory.classes.size(), 2u);
    struct Expected { char kind; const char* category; };
    const Expected expected[] = { { 'T', "Audio Module Class" }, { 'E', "Component Controller Class" } };
    for (size_t index = 0; index < 2; ++index)
    {
        const auto& entry = factory.classes[index];
        EXPECT_EQ (host::classIdToString (entry.classId),
                   host::classIdToString (vst2DerivedClassId (expected[index].kind, identity.vst2Id, identity.name)));
        EXPECT_EQ (entry.category, expected[index].category);
        EXPECT_EQ (entry.name, identity.name);
        EXPECT_EQ (entry.vendor, "KAVER-AUDIO");
        EXPECT_EQ (entry.version, identity.version);
        EXPECT_EQ (entry.subCategories, identity.subCategories);
        EXPECT_EQ (entry.classFlags, 0u);
        EXPECT_TRUE (entry.sdkVersion.startsWith ("VST 3."));
        EXPECT_EQ (entry.cardinality, 0x7fffffff);
    }
}
} // namespace testing_support
