#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testing_support
{
// A small LV2 host on Debian's lilv, the library Linux hosts load LV2 plug-ins with. It reads one
// bundle, instantiates the plug-in there with the features JUCE's LV2 client asks for (URID map,
// options carrying the block sizes and the rate, bounded block length), connects every port and
// runs audio through it in blocks. Parameters travel as patch:Set messages, as a host's generic
// controls send them. Free of JUCE, so nothing of JUCE's own LV2 code sits on the host's side.
class Lv2Host
{
public:
    // How the options give the largest block: as LV2 says (a 32-bit atom:Int or a 64-bit atom:Long),
    // or as Debian's Audacity 3.2 does, a 64-bit integer under the atom:Int label with size 8.
    enum class BlockLengthForm
    {
        int32,
        long64,
        int64LabelledInt,
    };

    // Throws std::runtime_error when the bundle holds no plug-in with this URI, or it will not start.
    Lv2Host (const std::string& bundleFolder, const std::string& pluginUri, double sampleRate, int maxBlockSize,
             BlockLengthForm blockLengthForm = BlockLengthForm::int32);
    ~Lv2Host();

    std::string name() const;
    std::string authorEmail() const;
    int numAudioInputs() const;
    int numAudioOutputs() const;

    // The plug-in's state as a host keeps it in a session (LV2's state interface): each property's
    // value by the URI of its key, with the URI of its type.
    struct StateProperty
    {
        std::string type;
        std::string value;
        bool operator== (const StateProperty& other) const { return type == other.type && value == other.value; }
    };
    using State = std::map<std::string, StateProperty>;

    State saveState();
    // As a host opening a session: the plug-in takes back what it finds of the state.
    void restoreState (const State& state);

    // Sent with the next block: the parameter's identifier and its plain value.
    void setParameter (const std::string& identifier, float value);

    // Processes the channels in place, block by block; one channel per audio input and output.
    void process (std::vector<std::vector<float>>& channels, int blockSize);

    Lv2Host (const Lv2Host&) = delete;
    Lv2Host& operator= (const Lv2Host&) = delete;

private:
    struct Plugin;
    std::unique_ptr<Plugin> plugin;
};
} // namespace testing_support
