/*
 * Loads one LV2 plug-in through lilv and runs it as a small host. Construction finds the plug-in
 * in its bundle, instantiates it, connects every port to memory kept in Plugin, and activates it.
 * After that, setParameter queues changes, and process turns them into an atom sequence and runs
 * the audio through in blocks. Saving and restoring go through the plug-in's own state interface,
 * with URIs standing in for the numbers that UridMap gives out. The plug-in holds pointers into
 * Plugin for as long as it lives, so those buffers and option values must not move. Setup failures
 * and unusable block sizes are thrown as std::runtime_error.
 */
#include "Lv2Host.h"

#include <lilv/lilv.h>
#include <lv2/atom/forge.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/parameters/parameters.h>
#include <lv2/patch/patch.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <utility>

namespace testing_support
{
namespace
{
// Room for the messages of one block either way: a patch:Set takes well under 100 bytes.
constexpr size_t atomBufferBytes = 64 * 1024;

// Lets a unique_ptr free the nodes that lilv hands over to the caller, also when an exception
// leaves the scope.
struct NodeDeleter
{
    void operator() (LilvNode* node) const { lilv_node_free (node); }
};
using OwnedNode = std::unique_ptr<LilvNode, NodeDeleter>;

// Every URI the plug-in or this host maps gets the next number, from 1 on.
class UridMap
{
public:
    // Carries this object's own address, so a UridMap must stay where it was built: a copy would
    // still map into the original.
    LV2_URID_Map feature { this, &UridMap::map };

    LV2_URID operator() (const std::string& uri) { return map (this, uri.c_str()); }

    // Searches by value, since the map is ordered by URI. A number that was never given out yields
    // an empty string.
    std::string uriOf (LV2_URID id) const
    {
        const auto found = std::find_if (ids.begin(), ids.end(),
                                         [id] (const auto& entry) { return entry.second == id; });
        return found != ids.end() ? found->first : std::string();
    }

private:
    static LV2_URID map (LV2_URID_Map_Handle handle, const char* uri)
    {
        auto& ids = static_cast<UridMap*> (handle)->ids;
        // emplace leaves an existing entry alone and returns it, so a URI keeps its first number.
        // With two URIs mapped, a third new one gets 2 + 1 = 3. Numbers stay unique because
        // nothing is ever erased, and 0 stays free as LV2's "no URID".
        return ids.emplace (uri, static_cast<LV2_URID> (ids.size() + 1)).first->second;
    }

    std::map<std::string, LV2_URID> ids;
};
} // namespace

// Everything the plug-in may point at while it lives, together with the lilv objects. It is held
// on the heap by Lv2Host, so that the addresses in the features and options stay good.
struct Lv2Host::Plugin
{
    UridMap urids;
    std::string uri;
    int32_t maxBlockLength = 0, minBlockLength = 1;
    Lv2Host::BlockLengthForm blockLengthForm = Lv2Host::BlockLengthForm::int32;
    // The same limit as maxBlockLength in eight bytes, for the option forms that announce a 64-bit
    // value: a reader taking eight bytes must find eight there.
    int64_t wideMaxBlockLength = 0;
    float sampleRateOption = 0;
    std::vector<LV2_Options_Option> options;
    LV2_Feature mapFeature { LV2_URID__map, nullptr };
    LV2_Feature optionsFeature { LV2_OPTIONS__options, nullptr };
    LV2_Feature boundedBlockLengthFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };
    // The list ends with a null pointer, as LV2 requires. The data of the map and options features
    // is filled in by instantiate.
    const LV2_Feature* features[4] = { &mapFeature, &optionsFeature, &boundedBlockLengthFeature, nullptr };

    LilvWorld* world = nullptr;
    // Belongs to the world and is freed with it.
    const LilvPlugin* description = nullptr;
    LilvInstance* instance = nullptr;
    bool active = false;

    std::vector<uint32_t> audioInputs, audioOutputs;
    std::vector<std::vector<float>> audioBuffers; // one per port, maxBlockLength long
    std::vector<float> controlValues;              // one per port, used by the control ports
    std::vector<uint64_t> atomInput, atomOutput;   // 64-bit words keep the atoms aligned
    std::vector<std::pair<LV2_URID, float>> pendingParameters;

    // Takes things down in reverse order: the instance is deactivated before it is freed, and the
    // world goes last because the instance depends on it. The checks matter when the Lv2Host
    // constructor throws halfway, for then some of these steps were never reached.
    ~Plugin()
    {
        if (active)
            lilv_instance_deactivate (instance);
        if (instance != nullptr)
            lilv_instance_free (instance);
        if (world != nullptr)
            lilv_world_free (world);
    }

    OwnedNode newUri (const char* text) const { return OwnedNode (lilv_new_uri (world, text)); }

    void findPlugin (const std::string& bundleFolder)
    {
        world = lilv_world_new();
        // A bundle URI has to end in a slash, so "/tmp/Gain.lv2" becomes "/tmp/Gain.lv2/" before
        // it is turned into a file URI.
        auto folder = bundleFolder;
        if (folder.empty() || folder.back() != '/')
            folder += '/';
        const OwnedNode bundle (lilv_new_file_uri (world, nullptr, folder.c_str()));
        lilv_world_load_bundle (world, bundle.get());

        const auto pluginUri = newUri (uri.c_str());
        description = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), pluginUri.get());
        if (description == nullptr)
            throw std::runtime_error ("no LV2 plug-in " + uri + " in " + bundleFolder);
    }

    // Needs description and maxBlockLength to be set already. The options hold pointers to
    // members, not values, so sampleRateOption and the block lengths must be assigned before the
    // plug-in reads them.
    void instantiate (double sampleRate)
    {
        const auto intType = urids (LV2_ATOM__Int);
        sampleRateOption = static_cast<float> (sampleRate);
        const auto option = [&] (const char* key, uint32_t size, LV2_URID type, const void* value) {
            return LV2_Options_Option { LV2_OPTIONS_INSTANCE, 0, urids (key), size, type, value };
        };
        wideMaxBlockLength = maxBlockLength;
        const auto maxBlockLengthOption = [&] {
            switch (blockLengthForm)
            {
                case Lv2Host::BlockLengthForm::long64:
                    return option (LV2_BUF_SIZE__maxBlockLength, sizeof (int64_t), urids (LV2_ATOM__Long), &wideMaxBlockLength);
                // The size says eight bytes while the type says Int, a pair that a plug-in
                // checking both will not take for an ordinary 32-bit Int.
                case Lv2Host::BlockLengthForm::int64LabelledInt:
                    return option (LV2_BUF_SIZE__maxBlockLength, sizeof (int64_t), intType, &wideMaxBlockLength);
                case Lv2Host::BlockLengthForm::int32:
                    break;
            }
            return option (LV2_BUF_SIZE__maxBlockLength, sizeof (int32_t), intType, &maxBlockLength);
        };
        // The last entry, with key 0 and no value, ends the array. The vector must not grow after
        // its data pointer goes into optionsFeature, since the features are passed again when
        // state is saved or restored.
        options = { maxBlockLengthOption(),
                    option (LV2_BUF_SIZE__minBlockLength, sizeof (int32_t), intType, &minBlockLength),
                    option (LV2_PARAMETERS__sampleRate, sizeof (float), urids (LV2_ATOM__Float), &sampleRateOption),
                    LV2_Options_Option { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr } };
        mapFeature.data = &urids.feature;
        optionsFeature.data = options.data();

        instance = lilv_plugin_instantiate (description, sampleRate, features);
        if (instance == nullptr)
            throw std::runtime_error ("the LV2 plug-in " + uri + " could not be instantiated");
    }

    // Gives each port its memory, before activation and once only. Audio ports are also listed by
    // direction in port order, which is how process matches channel 0 to the first audio input and
    // the first audio output.
    void connectPorts()
    {
        const auto audioPort = newUri (LILV_URI_AUDIO_PORT);
        const auto controlPort = newUri (LILV_URI_CONTROL_PORT);
        const auto atomPort = newUri (LV2_ATOM__AtomPort);
        const auto inputPort = newUri (LILV_URI_INPUT_PORT);

        const auto numPorts = lilv_plugin_get_num_ports (description);
        // Both vectors get their full size before the loop, because the plug-in keeps the
        // addresses of their elements and a later resize would leave it with dangling ones.
        audioBuffers.assign (numPorts, {});
        controlValues.assign (numPorts, 0.0f);
        atomInput.assign (atomBufferBytes / sizeof (uint64_t), 0);
        atomOutput.assign (atomBufferBytes / sizeof (uint64_t), 0);

        for (uint32_t index = 0; index < numPorts; ++index)
        {
            const auto* port = lilv_plugin_get_port_by_index (description, index);
            const auto isInput = lilv_port_is_a (description, port, inputPort.get());
            if (lilv_port_is_a (description, port, audioPort.get()))
            {
                audioBuffers[index].assign (static_cast<size_t> (maxBlockLength), 0.0f);
                (isInput ? audioInputs : audioOutputs).push_back (index);
                lilv_instance_connect_port (instance, index, audioBuffers[index].data());
            }
            else if (lilv_port_is_a (description, port, controlPort.get()))
            {
                // The caller owns the default node, hence the free below. A port that declares no
                // default keeps 0.
                LilvNode* defaultValue = nullptr;
                lilv_port_get_range (description, port, &defaultValue, nullptr, nullptr);
                if (defaultValue != nullptr)
                    controlValues[index] = lilv_node_as_float (defaultValue);
                lilv_node_free (defaultValue);
                lilv_instance_connect_port (instance, index, &controlValues[index]);
            }
            else if (lilv_port_is_a (description, port, atomPort.get()))
            {
                // Ports of one direction share one buffer: the messages written for a block reach
                // every atom input.
                lilv_instance_connect_port (instance, index, (isInput ? atomInput : atomOutput).data());
            }
            else
            {
                throw std::runtime_error ("port " + std::to_string (index) + " of " + uri + " has a type this host lacks");
            }
        }
    }

    const LV2_State_Interface& stateInterface() const
    {
        const auto* state = static_cast<const LV2_State_Interface*> (
            lilv_instance_get_extension_data (instance, LV2_STATE__interface));
        if (state == nullptr)
            throw std::runtime_error ("the LV2 plug-in " + uri + " keeps no state");
        return *state;
    }

    // The input sequence for the next block: the pending parameter changes, all at its first frame.
    void writeInputMessages()
    {
        LV2_Atom_Forge forge;
        lv2_atom_forge_init (&forge, &urids.feature);
        lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (atomInput.data()), atomBufferBytes);

        LV2_Atom_Forge_Frame sequence;
        // The frames nest: each object is popped before the sequence, which is how the forge
        // closes them with their sizes right. With nothing pending, the result is a valid empty
        // sequence.
        lv2_atom_forge_sequence_head (&forge, &sequence, 0);
        for (const auto& [property, value] : pendingParameters)
        {
            LV2_Atom_Forge_Frame object;
            lv2_atom_forge_frame_time (&forge, 0);
            lv2_atom_forge_object (&forge, &object, 0, urids (LV2_PATCH__Set));
            lv2_atom_forge_key (&forge, urids (LV2_PATCH__property));
            lv2_atom_forge_urid (&forge, property);
            lv2_atom_forge_key (&forge, urids (LV2_PATCH__value));
            lv2_atom_forge_float (&forge, value);
            lv2_atom_forge_pop (&forge, &object);
        }
        lv2_atom_forge_pop (&forge, &sequence);
        // Each change is sent with one block only, the first to run after it was queued.
        pendingParameters.clear();

        // The plug-in may write up to the whole output buffer.
        auto* output = reinterpret_cast<LV2_Atom*> (atomOutput.data());
        // The size tells the plug-in its room after the 8-byte atom header: 65536 - 8 = 65528
        // bytes. It is set again before every run because the plug-in overwrites this header with
        // its own output.
        output->type = urids (LV2_ATOM__Chunk);
        output->size = static_cast<uint32_t> (atomBufferBytes - sizeof (LV2_Atom));
    }
};

// The order is fixed: finding needs the URI, instantiating needs the description and the block
// length, and ports are connected before activation. The active flag follows the activation, so a
// throw before it leaves nothing to deactivate.
Lv2Host::Lv2Host (const std::string& bundleFolder, const std::string& pluginUri, double sampleRate, int maxBlockSize,
                  BlockLengthForm blockLengthForm)
    : plugin (std::make_unique<Plugin>())
{
    plugin->uri = pluginUri;
    plugin->maxBlockLength = maxBlockSize;
    plugin->blockLengthForm = blockLengthForm;
    plugin->findPlugin (bundleFolder);
    plugin->instantiate (sampleRate);
    plugin->connectPorts();
    lilv_instance_activate (plugin->instance);
    plugin->active = true;
}

// Defaulted here, where Plugin is complete and can be deleted.
Lv2Host::~Lv2Host() = default;

std::string Lv2Host::name() const
{
    const OwnedNode name (lilv_plugin_get_name (plugin->description));
    return name != nullptr ? lilv_node_as_string (name.get()) : "";
}

std::string Lv2Host::authorEmail() const
{
    const OwnedNode email (lilv_plugin_get_author_email (plugin->description));
    return email != nullptr ? lilv_node_as_string (email.get()) : "";
}

int Lv2Host::numAudioInputs() const { return static_cast<int> (plugin->audioInputs.size()); }
int Lv2Host::numAudioOutputs() const { return static_cast<int> (plugin->audioOutputs.size()); }

// The plug-in calls store once for each value it keeps. Keys and types are recorded as URIs, so
// the result does not depend on this instance's numbering and can be restored into another.
Lv2Host::State Lv2Host::saveState()
{
    struct Saving
    {
        Plugin& plugin;
        State state;
    } saving { *plugin, {} };

    // Captures nothing, so that it converts to the C function pointer LV2 expects; what it needs
    // arrives through the handle. The bytes are copied with their length, so zero bytes survive,
    // and a key stored twice keeps the later value.
    const auto store = [] (LV2_State_Handle handle, uint32_t key, const void* value, size_t size, uint32_t type,
                           uint32_t) -> LV2_State_Status
    {
        auto& s = *static_cast<Saving*> (handle);
        s.state[s.plugin.urids.uriOf (key)] = { s.plugin.urids.uriOf (type),
                                                std::string (static_cast<const char*> (value), size) };
        return LV2_STATE_SUCCESS;
    };
    if (plugin->stateInterface().save (lilv_instance_get_handle (plugin->instance), store, &saving,
                                       LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, plugin->features)
        != LV2_STATE_SUCCESS)
        throw std::runtime_error ("the LV2 plug-in " + plugin->uri + " did not save its state");
    return saving.state;
}

void Lv2Host::restoreState (const State& state)
{
    struct Restoring
    {
        Plugin& plugin;
        const State& state;
    } restoring { *plugin, state };

    // Answers the plug-in's lookups out of the caller's state. A key that is absent gives null,
    // and the pointer returned otherwise leads into that state, which outlives the restore call.
    const auto retrieve = [] (LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type,
                              uint32_t* flags) -> const void*
    {
        auto& r = *static_cast<Restoring*> (handle);
        const auto found = r.state.find (r.plugin.urids.uriOf (key));
        if (found == r.state.end())
            return nullptr;
        *size = found->second.value.size();
        *type = r.plugin.urids (found->second.type);
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        return found->second.value.data();
    };
    plugin->stateInterface().restore (lilv_instance_get_handle (plugin->instance), retrieve, &restoring,
                                      LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, plugin->features);
}

// Only queues the change under the URI formed as plug-in URI, colon, identifier: "urn:a" and
// "gain" give "urn:a:gain". Setting one parameter twice before a block sends both messages, in the
// order of the calls.
void Lv2Host::setParameter (const std::string& identifier, float value)
{
    plugin->pendingParameters.emplace_back (plugin->urids (plugin->uri + ":" + identifier), value);
}

// Works in place: the output replaces the input in channels. The plug-in must have as many audio
// inputs as outputs, one of each per channel.
void Lv2Host::process (std::vector<std::vector<float>>& channels, int blockSize)
{
    auto& p = *plugin;
    if (channels.size() != p.audioInputs.size() || channels.size() != p.audioOutputs.size())
        throw std::runtime_error ("the audio has " + std::to_string (channels.size()) + " channels, the plug-in "
                                  + std::to_string (p.audioInputs.size()) + " inputs");
    if (blockSize < 1 || blockSize > p.maxBlockLength)
        throw std::runtime_error ("block size out of range");

    // The first channel's length counts for all of them, so the others must be at least as long.
    // Without samples no block runs, and queued parameter changes stay pending.
    const auto numSamples = channels.empty() ? size_t { 0 } : channels.front().size();
    for (size_t start = 0; start < numSamples; start += static_cast<size_t> (blockSize))
    {
        // The last block may be shorter: 1000 samples in blocks of 256 run as 256, 256, 256 and
        // 232. The announced minimum block length of 1 allows for this.
        const auto length = std::min (static_cast<size_t> (blockSize), numSamples - start);
        for (size_t channel = 0; channel < channels.size(); ++channel)
            std::copy_n (channels[channel].begin() + static_cast<std::ptrdiff_t> (start), length,
                         p.audioBuffers[p.audioInputs[channel]].begin());

        p.writeInputMessages();
        lilv_instance_run (p.instance, static_cast<uint32_t> (length));

        for (size_t channel = 0; channel < channels.size(); ++channel)
            std::copy_n (p.audioBuffers[p.audioOutputs[channel]].begin(), length,
                         channels[channel].begin() + static_cast<std::ptrdiff_t> (start));
    }
}
} // namespace testing_support
