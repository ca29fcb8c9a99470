/*
 * Runs one CLAP plug-in as a JUCE AudioPluginInstance. The constructor creates and initialises it,
 * prepareToPlay activates it and the first block starts processing; releaseResources and the
 * destructor undo these steps in reverse. Host changes wait, marked, in the ClapParameter objects
 * until a block or a flush collects them into inputEvents, and what the plug-in answers comes
 * through outputEvents to receive. The flags active and processing say how far the plug-in has
 * come, and active decides whether a flush has to take the audio thread's role.
 */
#include "ClapPluginInstance.h"

#include "ClapEditor.h"
#include "ClapParameter.h"
#include "ClapStreams.h"
#include "host/HostError.h"

#include <array>
#include <cstring>

namespace host
{
namespace
{
    // The cast is unchecked, so Extension must be the struct CLAP defines for this id. Null means
    // that the plug-in lacks the extension.
    template <typename Extension> const Extension* extensionOf (const clap_plugin& plugin, const char* id)
    {
        return static_cast<const Extension*> (plugin.get_extension (&plugin, id));
    }

    // Six channels become six discrete ones, as a bare count says nothing about speaker positions.
    juce::AudioChannelSet channelSetWith (uint32_t channels)
    {
        return channels == 1   ? juce::AudioChannelSet::mono()
               : channels == 2 ? juce::AudioChannelSet::stereo()
                               : juce::AudioChannelSet::discreteChannels (static_cast<int> (channels));
    }

    // Without the extension the list is empty, the same as for a plug-in with no audio ports on
    // that side. A port whose details cannot be read is left out.
    std::vector<clap_audio_port_info> portsOf (const clap_plugin& plugin, const clap_plugin_audio_ports* ports,
                                               bool isInput)
    {
        std::vector<clap_audio_port_info> found;
        if (ports == nullptr)
            return found;
        for (uint32_t index = 0; index < ports->count (&plugin, isInput); ++index)
        {
            clap_audio_port_info info{};
            if (ports->get (&plugin, index, isInput, &info))
                found.push_back (info);
        }
        return found;
    }

    // Hosts hand a plug-in at most this many ports and channels a side; more are left silent.
    constexpr size_t maximumPorts = 16, maximumChannels = 64;
} // namespace

// Gathers what must be known before the JUCE base class can be built, since that takes its buses
// in its constructor. The plugin pointer is a bare one: the finished instance takes it over and
// destroys it.
struct ClapPluginInstance::Created
{
    std::unique_ptr<ClapHost> host;
    const clap_plugin* plugin = nullptr;
    BusesProperties buses;
    size_t parameterCount = 0;
};

// Delegates to the private constructor so that the plug-in exists and has told its ports before
// the base class is built. fromModule is copied, not moved, because the lambda still reads it and
// the order in which arguments are evaluated is not fixed.
ClapPluginInstance::ClapPluginInstance (std::shared_ptr<ClapModule> fromModule,
                                        const clap_plugin_descriptor& pluginDescriptor)
    : ClapPluginInstance (
          fromModule, pluginDescriptor,
          [&]
          {
              Created created;
              created.host = std::make_unique<ClapHost>();
              const auto& factory = fromModule->factory();
              created.plugin = factory.create_plugin (&factory, created.host->get(), pluginDescriptor.id);
              if (created.plugin == nullptr)
                  throw HostError (std::string ("the CLAP factory made no plug-in ") + pluginDescriptor.id);
              // The host object gets its plug-in first, as init may already call back into the
              // host.
              created.host->setPlugin (created.plugin);
              if (!created.plugin->init (created.plugin))
              {
                  // No instance exists yet whose destructor could do this, and CLAP wants a
                  // plug-in destroyed even when its init failed.
                  created.plugin->destroy (created.plugin);
                  throw HostError (std::string ("the CLAP plug-in ") + pluginDescriptor.id + " failed to initialise");
              }

              const auto* ports = extensionOf<clap_plugin_audio_ports> (*created.plugin, CLAP_EXT_AUDIO_PORTS);
              // Bus numbers follow the port order on each side; process relies on this when it
              // fills port i from bus i.
              for (const auto isInput : {true, false})
                  for (const auto& port : portsOf (*created.plugin, ports, isInput))
                      created.buses.addBus (isInput, port.name, channelSetWith (port.channel_count), true);
              if (const auto* parameters = extensionOf<clap_plugin_params> (*created.plugin, CLAP_EXT_PARAMS))
                  created.parameterCount = parameters->count (created.plugin);
              return created;
          }())
{
}

// Asks for the extensions only now, after init, as CLAP forbids it earlier. inputEvents is built
// with twice the parameter count plus 16, so 216 for 100 parameters, while one pass of
// collectHostChanges adds at most one event for each parameter.
ClapPluginInstance::ClapPluginInstance (std::shared_ptr<ClapModule> fromModule,
                                        const clap_plugin_descriptor& pluginDescriptor, Created created)
    : AudioPluginInstance (created.buses), module (std::move (fromModule)), descriptor (pluginDescriptor),
      clapHost (std::move (created.host)), clapPlugin (created.plugin), inputEvents (2 * created.parameterCount + 16),
      outputEvents (this, &ClapPluginInstance::receive)
{
    params = extensionOf<clap_plugin_params> (*clapPlugin, CLAP_EXT_PARAMS);
    state = extensionOf<clap_plugin_state> (*clapPlugin, CLAP_EXT_STATE);
    audioPorts = extensionOf<clap_plugin_audio_ports> (*clapPlugin, CLAP_EXT_AUDIO_PORTS);
    audioPortsConfig = extensionOf<clap_plugin_audio_ports_config> (*clapPlugin, CLAP_EXT_AUDIO_PORTS_CONFIG);
    latency = extensionOf<clap_plugin_latency> (*clapPlugin, CLAP_EXT_LATENCY);
    tail = extensionOf<clap_plugin_tail> (*clapPlugin, CLAP_EXT_TAIL);
    gui = extensionOf<clap_plugin_gui> (*clapPlugin, CLAP_EXT_GUI);
    // Only a window embedded through X11 will do; the false asks for one that does not float.
    // Dropping gui here makes hasEditor answer false and createEditor return null.
    if (gui != nullptr && !gui->is_api_supported (clapPlugin, CLAP_WINDOW_API_X11, false))
        gui = nullptr;

    // One port without 64-bit support turns double precision off for the whole plug-in, since a
    // block hands its ports one sample type.
    doublePrecision = audioPorts != nullptr;
    for (const auto isInput : {true, false})
        for (const auto& port : portsOf (*clapPlugin, audioPorts, isInput))
            doublePrecision = doublePrecision && (port.flags & CLAP_AUDIO_PORT_SUPPORTS_64BITS) != 0;

    if (params != nullptr)
        for (uint32_t index = 0; index < params->count (clapPlugin); ++index)
        {
            clap_param_info info{};
            if (!params->get_info (clapPlugin, index, &info))
                continue;
            auto parameter =
                std::make_unique<ClapParameter> (*clapPlugin, *params, info,
                                                 [this]
                                                 {
                                                     // Outside processing the plug-in hears a change at once, as a
                                                     // flush on the main thread.
                                                     if (!active && juce::MessageManager::existsAndIsCurrentThread())
                                                         flushWhileInactive();
                                                 });
            // The bare pointer is taken before the next line moves ownership to the base class;
            // clapParameters owns nothing.
            clapParameters.push_back (parameter.get());
            addHostedParameter (std::move (parameter));
        }

    // Set last, so that requests from the plug-in reach an instance whose parameters are in place.
    clapHost->setClient (this);
}

// The order matters. Clearing alive first turns flushes still queued for the message thread into
// no-ops, the editor is told while the plug-in still exists, and processing and activation end
// before destroy. The client is taken away before destroy so that the plug-in's last calls do not
// reach a half-destroyed instance. The module is declared first among the members and so released
// last of them, after the plug-in's code has run for the last time.
ClapPluginInstance::~ClapPluginInstance()
{
    alive->store (false);
    if (editor != nullptr)
        editor->pluginGoing();
    releaseResources();
    clapHost->setClient (nullptr);
    clapPlugin->destroy (clapPlugin);
    clapHost->setPlugin (nullptr);
}

int ClapPluginInstance::uniqueIdOf (const char* clapId)
{
    // Equal ids give equal numbers in every run, so a stored description still finds its plug-in.
    return juce::String (juce::CharPointer_UTF8 (clapId)).hashCode();
}

juce::PluginDescription ClapPluginInstance::describe (const ClapModule& module,
                                                      const clap_plugin_descriptor& descriptor, int numInputChannels,
                                                      int numOutputChannels)
{
    juce::StringArray features;
    // CLAP ends the feature list with a null pointer. The features "audio-effect" and "reverb"
    // become the category "audio-effect reverb".
    for (auto* const* feature = descriptor.features; feature != nullptr && *feature != nullptr; ++feature)
        features.add (*feature);

    juce::PluginDescription description;
    description.name = juce::CharPointer_UTF8 (descriptor.name);
    // Description, vendor and version may be null in a CLAP descriptor and then become empty
    // strings.
    description.descriptiveName =
        juce::CharPointer_UTF8 (descriptor.description != nullptr ? descriptor.description : "");
    description.pluginFormatName = "CLAP";
    description.category = features.joinIntoString (" ");
    description.manufacturerName = juce::CharPointer_UTF8 (descriptor.vendor != nullptr ? descriptor.vendor : "");
    description.version = juce::CharPointer_UTF8 (descriptor.version != nullptr ? descriptor.version : "");
    description.fileOrIdentifier = module.file().getFullPathName();
    description.lastFileModTime = module.file().getLastModificationTime();
    description.uniqueId = description.deprecatedUid = uniqueIdOf (descriptor.id);
    description.isInstrument = features.contains (CLAP_PLUGIN_FEATURE_INSTRUMENT);
    description.numInputChannels = numInputChannels;
    description.numOutputChannels = numOutputChannels;
    return description;
}

void ClapPluginInstance::fillInPluginDescription (juce::PluginDescription& description) const
{
    description = describe (*module, descriptor, getTotalNumInputChannels(), getTotalNumOutputChannels());
}

void ClapPluginInstance::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    // A plug-in active at 48000 Hz with blocks of 512 stays active for a request of 256, but is
    // released and activated again for 1024 or for another rate.
    if (active && (sampleRate != activeSampleRate || maximumBlockSize > activeBlockSize))
        releaseResources();
    if (active)
        return;

    // Must come before activation, as flushWhileInactive does nothing once active is set. The
    // plug-in thus activates with the host's latest values.
    flushWhileInactive();
    // If the plug-in refuses, active stays false and process answers with silence. The block size
    // is kept at 1 or more because the smallest block, passed before it, is 1.
    if (!clapPlugin->activate (clapPlugin, sampleRate, 1, static_cast<uint32_t> (juce::jmax (1, maximumBlockSize))))
        return;
    active = true;
    activeSampleRate = sampleRate;
    activeBlockSize = maximumBlockSize;
    steadyTime = 0;
    // Read after activation, because the latency can depend on the sample rate just given.
    setLatencySamples (latency != nullptr ? static_cast<int> (latency->get (clapPlugin)) : 0);
}

// Undoes a step only if it was taken, so a second call does nothing. CLAP wants stop_processing
// before deactivate. activeSampleRate and activeBlockSize keep their values, which
// processorLayoutsChanged needs to prepare again.
void ClapPluginInstance::releaseResources()
{
    if (processing)
    {
        // Audio has stopped by now: the thread that releases is the audio thread for this last call.
        const std::scoped_lock role (audioThreadRole);
        clapHost->setAudioThread (std::this_thread::get_id());
        clapPlugin->stop_processing (clapPlugin);
        clapHost->setAudioThread ({});
        processing = false;
    }
    if (active)
    {
        clapPlugin->deactivate (clapPlugin);
        active = false;
    }
}

void ClapPluginInstance::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    process (buffer);
}
void ClapPluginInstance::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    process (buffer);
}

// Lets the plug-in work in place on the host's buffer. When it is inactive, refuses to start or
// fails, the buffer is cleared, so the input does not pass through unprocessed. Once the audio
// thread id is set, each way out must reset it.
template <typename Sample> void ClapPluginInstance::process (juce::AudioBuffer<Sample>& buffer)
{
    const auto frames = buffer.getNumSamples();
    if (!active)
    {
        buffer.clear();
        return;
    }
    // Returns before the marks are touched, so host changes wait for the next block that has
    // samples.
    if (frames == 0)
        return;

    // Also guards inputEvents, which handOverHostChanges clears and fills from the message thread.
    const std::scoped_lock role (audioThreadRole);
    clapHost->setAudioThread (std::this_thread::get_id());
    // Happens on the first block after activation, as CLAP wants start_processing on the audio
    // thread. After a refusal the next block asks again.
    if (!processing)
        processing = clapPlugin->start_processing (clapPlugin);
    if (!processing)
    {
        buffer.clear();
        clapHost->setAudioThread ({});
        return;
    }

    inputEvents.clear();
    collectHostChanges (0);

    // Every port gets its bus's channels of the host's buffer, in place: input and output bus i
    // share the buffer's channels, as JUCE lays them out.
    std::array<clap_audio_buffer, maximumPorts> inputs{}, outputs{};
    std::array<Sample*, maximumChannels> inputChannels{}, outputChannels{};
    // Lays the channel pointers of one side end to end and gives each port the start of its own
    // stretch. With a stereo bus followed by a mono one, the first port starts at pointer 0 and
    // the second at pointer 2. A channel the buffer does not hold gets null.
    const auto connect = [&] (bool isInput, std::array<clap_audio_buffer, maximumPorts>& ports,
                              std::array<Sample*, maximumChannels>& pointers)
    {
        size_t used = 0;
        const auto count = juce::jmin (static_cast<size_t> (getBusCount (isInput)), maximumPorts);
        for (size_t bus = 0; bus < count; ++bus)
        {
            auto& port = ports[bus];
            port.channel_count =
                static_cast<uint32_t> (getBus (isInput, static_cast<int> (bus))->getNumberOfChannels());
            const auto first = getChannelIndexInProcessBlockBuffer (isInput, static_cast<int> (bus), 0);
            auto* const start = pointers.data() + used;
            for (uint32_t channel = 0; channel < port.channel_count && used < maximumChannels; ++channel)
                pointers[used++] = first + static_cast<int> (channel) < buffer.getNumChannels()
                                       ? buffer.getWritePointer (first + static_cast<int> (channel))
                                       : nullptr;
            // The other of the two pointers stays null, which tells the plug-in the sample type.
            if constexpr (std::is_same_v<Sample, float>)
                port.data32 = start;
            else
                port.data64 = start;
        }
        return static_cast<uint32_t> (count);
    };

    clap_process call{};
    call.steady_time = steadyTime;
    call.frames_count = static_cast<uint32_t> (frames);
    call.audio_inputs_count = connect (true, inputs, inputChannels);
    call.audio_outputs_count = connect (false, outputs, outputChannels);
    call.audio_inputs = inputs.data();
    call.audio_outputs = outputs.data();
    call.in_events = inputEvents.list();
    call.out_events = outputEvents.list();

    const auto missingChannel = std::find (inputChannels.begin(), inputChannels.begin() + getTotalNumInputChannels(),
                                           nullptr) != inputChannels.begin() + getTotalNumInputChannels() ||
                                std::find (outputChannels.begin(), outputChannels.begin() + getTotalNumOutputChannels(),
                                           nullptr) != outputChannels.begin() + getTotalNumOutputChannels();
    // A null channel pointer skips the process call altogether, as the plug-in might write through
    // it.
    if (missingChannel || clapPlugin->process (clapPlugin, &call) == CLAP_PROCESS_ERROR)
        buffer.clear();
    // Counts silenced blocks too: after two blocks of 512 the next call gets 1024.
    steadyTime += frames;
    clapHost->setAudioThread ({});
}

// takeChange clears the mark, so a change is collected once. The caller must empty inputEvents
// before this and pass it to the plug-in afterwards, or the change is lost. The cookie lets the
// plug-in find its parameter without a search.
void ClapPluginInstance::collectHostChanges (uint32_t time) noexcept
{
    for (auto* parameter : clapParameters)
        if (double plain = 0.0; parameter->takeChange (plain))
            inputEvents.addParameterValue (parameter->id(), parameter->cookie(), plain, time);
}

// Needs no lock, because process returns before touching the event lists while active is false.
// Whatever the plug-in reports during the flush goes to receive.
void ClapPluginInstance::flushWhileInactive()
{
    if (active || params == nullptr || params->flush == nullptr)
        return;
    inputEvents.clear();
    collectHostChanges (0);
    params->flush (clapPlugin, inputEvents.list(), outputEvents.list());
}

// Brings the plug-in up to date with the host before its state is saved or loaded. For an active
// plug-in CLAP wants flush on the audio thread, so this thread takes that role under the lock, and
// waits for a running block to end first.
void ClapPluginInstance::handOverHostChanges()
{
    if (!active)
    {
        flushWhileInactive();
        return;
    }
    if (params == nullptr || params->flush == nullptr)
        return;
    const std::scoped_lock role (audioThreadRole);
    clapHost->setAudioThread (std::this_thread::get_id());
    inputEvents.clear();
    collectHostChanges (0);
    params->flush (clapPlugin, inputEvents.list(), outputEvents.list());
    clapHost->setAudioThread ({});
}

// outputEvents was built with this instance's address, which comes back here as instance. Event
// types are numbered within their space, so both must match before the header may be cast to the
// larger event. Values for unknown ids are dropped.
void ClapPluginInstance::receive (void* instance, const clap_event_header& event)
{
    if (event.space_id != CLAP_CORE_EVENT_SPACE_ID || event.type != CLAP_EVENT_PARAM_VALUE)
        return;
    const auto& change = reinterpret_cast<const clap_event_param_value&> (event);
    if (auto* parameter = static_cast<ClapPluginInstance*> (instance)->parameterWithId (change.param_id))
        parameter->updateFromPlugin (change.value);
}

ClapParameter* ClapPluginInstance::parameterWithId (clap_id id) const noexcept
{
    for (auto* parameter : clapParameters)
        if (parameter->id() == id)
            return parameter;
    return nullptr;
}

// Needs no check of params: without that extension clapParameters is empty and the loop body does
// not run. updateFromPlugin sets no mark, so the values read are not sent back as host changes.
void ClapPluginInstance::readParameterValues()
{
    for (auto* parameter : clapParameters)
        if (double plain = 0.0; params->get_value (clapPlugin, parameter->id(), &plain))
            parameter->updateFromPlugin (plain);
}

// A tail of 96000 samples at 48000 Hz gives 2 seconds; from INT32_MAX on, CLAP means an endless
// one. While inactive the base class's rate is used, and a rate of 0 gives 0 instead of a division
// by zero.
double ClapPluginInstance::getTailLengthSeconds() const
{
    const auto rate = active ? activeSampleRate : getSampleRate();
    if (tail == nullptr || rate <= 0.0)
        return 0.0;
    const auto samples = tail->get (clapPlugin);
    return samples >= static_cast<uint32_t> (INT32_MAX) ? std::numeric_limits<double>::infinity() : samples / rate;
}

// Only one editor exists at a time, so a second request gets null until editorGone has run. A
// window that cannot be made also gives null rather than an exception.
juce::AudioProcessorEditor* ClapPluginInstance::createEditor()
{
    if (gui == nullptr || editor != nullptr)
        return nullptr;
    try
    {
        editor = new ClapEditor (*this, *gui);
    }
    catch (const HostError&)
    {
        editor = nullptr;
    }
    return editor;
}

void ClapPluginInstance::editorGone (ClapEditor& closing) noexcept
{
    // As JUCE's own hosted editors do, so that the next createEditorIfNeeded makes a new one.
    editorBeingDeleted (&closing);
    // Forgets the editor only if it is the current one, so that a late call for another leaves the
    // current one in place.
    if (editor == &closing)
        editor = nullptr;
}

void ClapPluginInstance::getStateInformation (juce::MemoryBlock& destination)
{
    handOverHostChanges();
    ClapOutputStream saved;
    // A failed save leaves the destination empty, not holding a partly written state.
    if (state != nullptr && state->save (clapPlugin, &saved.stream))
        destination = std::move (saved.written);
    else
        destination.reset();
}

void ClapPluginInstance::setStateInformation (const void* data, int sizeInBytes)
{
    if (state == nullptr || data == nullptr || sizeInBytes < 0)
        return;
    // Host changes still waiting must go out before the load; sent with the next block instead,
    // they would overwrite the loaded values.
    handOverHostChanges();
    ClapInputStream source (data, static_cast<size_t> (sizeInBytes));
    state->load (clapPlugin, &source.stream);
    // Brings the parameters the host sees into line with what the plug-in holds after loading.
    readParameterValues();
}

// Finds the first configuration whose main ports have these channel counts. A side without a main
// port counts as 0, so a configuration with no main input and a stereo output matches 0 and 2.
std::optional<clap_id> ClapPluginInstance::configFor (int inputChannels, int outputChannels) const
{
    if (audioPortsConfig == nullptr)
        return std::nullopt;
    for (uint32_t index = 0; index < audioPortsConfig->count (clapPlugin); ++index)
    {
        clap_audio_ports_config config{};
        if (!audioPortsConfig->get (clapPlugin, index, &config))
            continue;
        const auto inputs = config.has_main_input ? static_cast<int> (config.main_input_channel_count) : 0;
        const auto outputs = config.has_main_output ? static_cast<int> (config.main_output_channel_count) : 0;
        if (inputs == inputChannels && outputs == outputChannels)
            return config.id;
    }
    return std::nullopt;
}

// The number of buses is fixed. The main buses may stay as they are, or become mono or stereo
// where the plug-in offers a configuration for that pair: mono in and stereo out passes only if
// configFor (1, 2) finds one.
bool ClapPluginInstance::isBusesLayoutSupported (const BusesLayout& layout) const
{
    if (layout.inputBuses.size() != getBusCount (true) || layout.outputBuses.size() != getBusCount (false))
        return false;
    const auto mainInputs = layout.getMainInputChannels(), mainOutputs = layout.getMainOutputChannels();
    const auto reported = [&] (bool isInput, int bus) { return getBus (isInput, bus)->getCurrentLayout(); };

    // Buses beyond the main ones stay as the plug-in reports them.
    for (const auto isInput : {true, false})
        for (int bus = 1; bus < getBusCount (isInput); ++bus)
            if (layout.getChannelSet (isInput, bus) != reported (isInput, bus))
                return false;

    // A side without buses has no bus 0 to compare, so it counts as matching.
    const auto asReported = (getBusCount (true) == 0 || layout.getChannelSet (true, 0) == reported (true, 0)) &&
                            (getBusCount (false) == 0 || layout.getChannelSet (false, 0) == reported (false, 0));
    const auto plainSets = [] (const juce::AudioChannelSet& set)
    { return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo(); };
    return asReported || ((getBusCount (true) == 0 || plainSets (layout.getChannelSet (true, 0))) &&
                          (getBusCount (false) == 0 || plainSets (layout.getChannelSet (false, 0))) &&
                          configFor (mainInputs, mainOutputs).has_value());
}

// Makes the plug-in follow a layout the base class has already taken on. Without a matching
// configuration, or when its first ports already have the right channel counts, the plug-in is
// left alone and keeps running.
void ClapPluginInstance::processorLayoutsChanged()
{
    const auto config = configFor (getMainBusNumInputChannels(), getMainBusNumOutputChannels());
    if (!config.has_value())
        return;
    const auto ports = [&] (bool isInput)
    {
        const auto found = portsOf (*clapPlugin, audioPorts, isInput);
        return found.empty() ? 0 : static_cast<int> (found.front().channel_count);
    };
    if (ports (true) == getMainBusNumInputChannels() && ports (false) == getMainBusNumOutputChannels())
        return;

    // A configuration is chosen while the plug-in is inactive.
    const bool wasActive = active;
    releaseResources();
    audioPortsConfig->select (clapPlugin, *config);
    // Both values survive releaseResources, so the plug-in comes back at the rate and block size
    // it had.
    if (wasActive)
        prepareToPlay (activeSampleRate, activeBlockSize);
}

// CLAP lets values be read only on the main thread, so a call from elsewhere changes nothing here.
void ClapPluginInstance::parametersChangedByPlugin (clap_param_rescan_flags flags)
{
    if ((flags & (CLAP_PARAM_RESCAN_VALUES | CLAP_PARAM_RESCAN_ALL)) != 0 &&
        juce::MessageManager::existsAndIsCurrentThread())
        readParameterValues();
}

// The request can come from any thread, so the flush is queued for the message thread. The lambda
// holds its own share of alive, which can be read even after the instance is gone. The destructor
// runs on that same thread and so cannot come between the check and the flush, and
// flushWhileInactive looks at active again in case the plug-in was activated meanwhile.
void ClapPluginInstance::parameterFlushRequested()
{
    if (active)
        return; // the next process call carries the plug-in's changes
    juce::MessageManager::callAsync (
        [this, alive = alive]
        {
            if (alive->load())
                flushWhileInactive();
        });
}

// The plug-in may be asked for its latency only on the main thread, so calls from other threads
// are ignored.
void ClapPluginInstance::latencyChanged()
{
    if (latency != nullptr && juce::MessageManager::existsAndIsCurrentThread())
        setLatencySamples (static_cast<int> (latency->get (clapPlugin)));
}

bool ClapPluginInstance::editorResizeRequested (uint32_t width, uint32_t height)
{
    // With no editor showing, the plug-in is told that the resize was refused.
    return editor != nullptr && editor->resizeFromPlugin (width, height);
}

void ClapPluginInstance::editorClosedByPlugin() {}
} // namespace host
