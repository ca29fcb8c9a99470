#pragma once

// A plain VST2 host for a built VST2 binary: dlopen, VSTPluginMain with our own host callback,
// then the effect record and the dispatcher. Nothing of JUCE runs in the test process except
// inside the plug-in, so the tests that use it also run under AddressSanitizer.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vst2
{
#include "pluginterfaces/vst2.x/aeffectx.h"
}

namespace testing_support
{
using Vst2EntryPoint = Vst2::AEffect* (*) (Vst2::audioMasterCallback);

// JUCE's binary XML wrapper: "VC2!", the text length (32-bit little-endian), the text, a zero byte.
inline std::vector<char> binaryXml (const std::string& text)
{
    std::vector<char> blob { 'V', 'C', '2', '!' };
    const auto length = static_cast<std::uint32_t> (text.size());
    for (int shift = 0; shift < 32; shift += 8)
        blob.push_back (static_cast<char> ((length >> shift) & 0xff));
    blob.insert (blob.end(), text.begin(), text.end());
    blob.push_back (0);
    return blob;
}

// What the plug-in asked of its host.
struct Vst2HostLog
{
    std::map<int, float> automated; // parameter index -> last value
    int automateCalls = 0;
};

inline Vst2HostLog hostLog;

inline Vst2::VstIntPtr vst2HostCallback (Vst2::AEffect*, Vst2::VstInt32 opcode, Vst2::VstInt32 index, Vst2::VstIntPtr,
                                         void*, float value)
{
    switch (opcode)
    {
        case Vst2::audioMasterVersion:
            return 2400;
        case Vst2::audioMasterAutomate:
            ++hostLog.automateCalls;
            hostLog.automated[index] = value;
            return 0;
        default:
            return 0;
    }
}

class Vst2Module
{
public:
    explicit Vst2Module (const char* path) : handle (dlopen (path, RTLD_NOW | RTLD_LOCAL)) {}
    ~Vst2Module()
    {
        if (handle != nullptr)
            dlclose (handle);
    }

    void* symbol (const char* name) const { return handle != nullptr ? dlsym (handle, name) : nullptr; }
    const char* error() const { return handle != nullptr ? "" : dlerror(); }

    Vst2Module (const Vst2Module&) = delete;
    Vst2Module& operator= (const Vst2Module&) = delete;

private:
    void* handle;
};

// One effect per test of the binary that the test's parameter names (Plugin::modulePath); each
// binary is loaded once per suite.
template <typename Plugin>
class Vst2Binary : public ::testing::TestWithParam<const Plugin*>
{
protected:
    static void TearDownTestSuite() { modules().clear(); }

    void SetUp() override
    {
        hostLog = {};
        const auto entry = reinterpret_cast<Vst2EntryPoint> (module().symbol ("VSTPluginMain"));
        ASSERT_NE (entry, nullptr) << module().error();
        effect = entry (vst2HostCallback);
        ASSERT_NE (effect, nullptr);
        dispatch (Vst2::effOpen);
    }

    void TearDown() override
    {
        if (effect != nullptr)
            dispatch (Vst2::effClose);
    }

    Vst2Module& module() const
    {
        auto& loaded = modules()[this->GetParam()->modulePath];
        if (loaded == nullptr)
            loaded = std::make_unique<Vst2Module> (this->GetParam()->modulePath);
        return *loaded;
    }

    Vst2::VstIntPtr dispatch (int opcode, int index = 0, Vst2::VstIntPtr value = 0, void* ptr = nullptr,
                              float opt = 0.0f)
    {
        return effect->dispatcher (effect, opcode, index, value, ptr, opt);
    }

    std::string text (int opcode, int index = 0)
    {
        char buffer[256] = {};
        dispatch (opcode, index, 0, buffer);
        return buffer;
    }

    std::vector<char> chunk (int index)
    {
        void* data = nullptr;
        const auto size = dispatch (Vst2::effGetChunk, index, 0, &data);
        if (data == nullptr || size <= 0)
            return {};
        const auto* bytes = static_cast<const char*> (data);
        return { bytes, bytes + size };
    }

    void setChunk (const std::vector<char>& blob, int index)
    {
        auto copy = blob;
        dispatch (Vst2::effSetChunk, index, static_cast<Vst2::VstIntPtr> (copy.size()), copy.data());
    }

    Vst2::AEffect* effect = nullptr;

private:
    static std::map<std::string, std::unique_ptr<Vst2Module>>& modules()
    {
        static std::map<std::string, std::unique_ptr<Vst2Module>> loaded;
        return loaded;
    }
};

// A speaker arrangement as hosts allocate it: eight inline entries whatever the channel count.
inline Vst2::VstSpeakerArrangement speakerArrangement (int type, int numChannels)
{
    Vst2::VstSpeakerArrangement result {};
    result.type = type;
    result.numChannels = numChannels;
    const int speakerTypes[] = { numChannels == 1 ? Vst2::kSpeakerM : Vst2::kSpeakerL, Vst2::kSpeakerR };
    for (int channel = 0; channel < numChannels; ++channel)
        result.speakers[channel].type = speakerTypes[channel];
    return result;
}
} // namespace testing_support
