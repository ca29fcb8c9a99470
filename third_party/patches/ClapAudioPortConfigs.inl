// Member functions that the build's copy of the CLAP wrapper takes in place of its audio-ports-config
// stubs (see ClapWrapper.cmake): a host picks mono or stereo on the main input and
// output together, as the other formats offer. A configuration's id is its channel count.

    juce::AudioProcessor::BusesLayout kaverLayoutOfConfig (clap_id channels) const
    {
        const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        auto layout = processor->getBusesLayout();
        if (! layout.inputBuses.isEmpty())
            layout.inputBuses.getReference (0) = set;
        if (! layout.outputBuses.isEmpty())
            layout.outputBuses.getReference (0) = set;
        return layout;
    }

    std::vector<clap_id> kaverOfferedConfigs() const
    {
        std::vector<clap_id> offered;
        for (const clap_id channels : { 2u, 1u })
            if (processor->checkBusesLayoutSupported (kaverLayoutOfConfig (channels)))
                offered.push_back (channels);
        return offered;
    }

    bool implementsAudioPortsConfig() const noexcept override { return true; }

    uint32_t audioPortsConfigCount() const noexcept override
    {
        return static_cast<uint32_t> (kaverOfferedConfigs().size());
    }

    bool audioPortsGetConfig (uint32_t index, clap_audio_ports_config* config) const noexcept override
    {
        const auto offered = kaverOfferedConfigs();
        if (index >= offered.size())
            return false;

        const auto channels = offered[index];
        const auto* portType = channels == 1 ? CLAP_PORT_MONO : CLAP_PORT_STEREO;
        *config = {};
        config->id = channels;
        strncpy (config->name, channels == 1 ? "Mono" : "Stereo", sizeof (config->name) - 1);
        config->input_port_count = static_cast<uint32_t> (processor->getBusCount (true));
        config->output_port_count = static_cast<uint32_t> (processor->getBusCount (false));
        config->has_main_input = config->input_port_count > 0;
        config->main_input_channel_count = config->has_main_input ? channels : 0;
        config->main_input_port_type = config->has_main_input ? portType : nullptr;
        config->has_main_output = config->output_port_count > 0;
        config->main_output_channel_count = config->has_main_output ? channels : 0;
        config->main_output_port_type = config->has_main_output ? portType : nullptr;
        return true;
    }

    bool audioPortsSetConfig (clap_id configId) noexcept override
    {
        if (isActive() || (configId != 1 && configId != 2))
            return false;
        const auto layout = kaverLayoutOfConfig (configId);
        return processor->checkBusesLayoutSupported (layout) && processor->setBusesLayout (layout);
    }
