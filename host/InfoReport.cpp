/*
 * Builds a plain-text report on a plug-in by joining sections that the helpers below return as
 * strings. For a VST3 file, the factory and program list sections are read from the file itself,
 * while the buses, layouts, parameters, programs and state come from the live instance. describe
 * fixes the order of the sections and adds the single-line facts between them. Layout support is
 * asked for a fixed set of channel combinations, which probedLayouts also offers to other callers.
 */
#include "InfoReport.h"

#include "ParameterAssignment.h"
#include "SavedState.h"
#include "Vst2LayoutQuery.h"
#include "Vst3FactoryInfo.h"
#include "Vst3ProgramLists.h"

namespace host
{
namespace
{
    juce::String yesNo (bool value) { return value ? "yes" : "no"; }

    // Reads the bundle by its file, without the loaded instance, so the values are those the
    // factory states rather than JUCE's description of them.
    juce::String describeFactory (const juce::File& bundle)
    {
        const auto factory = Vst3FactoryInfo::read (bundle);
        juce::String text;
        text << "VST3 factory\n"
             << "  vendor: " << factory.vendor << "\n"
             << "  url: " << factory.url << "\n"
             << "  email: " << factory.email << "\n"
             << "  flags: 0x" << juce::String::toHexString (factory.flags) << "\n";

        for (const auto& entry : factory.classes)
        {
            text << "  class " << classIdToString (entry.classId) << "\n"
                 << "    category: " << entry.category << "\n"
                 << "    name: " << entry.name << "\n"
                 << "    cardinality: " << entry.cardinality << "\n";
            // Only classes with extended information get these lines: a missing line means the
            // class states none, while an empty value means it states an empty one.
            if (entry.hasExtendedInfo)
                text << "    vendor: " << entry.vendor << "\n"
                     << "    version: " << entry.version << "\n"
                     << "    sdk version: " << entry.sdkVersion << "\n"
                     << "    sub-categories: " << entry.subCategories << "\n"
                     << "    class flags: " << static_cast<int> (entry.classFlags) << "\n";
        }
        return text;
    }

    // What a VST3 host offers as presets: the edit controller's program lists, not JUCE's view.
    juce::String describeProgramLists (const juce::File& bundle)
    {
        const auto programs = Vst3ProgramLists::read (bundle);
        juce::String text;
        text << "VST3 program lists\n";
        // Without unit information there is no root unit or list to print, so the section ends
        // with this one line.
        if (! programs.controllerHasUnitInfo)
            return text + "  the edit controller has no unit information\n";

        text << "  root unit \"" << programs.rootUnitName << "\": ";
        // noProgramList is a marker, not an id, so it is put into words. The lists below are
        // printed whatever the root unit refers to.
        if (programs.rootUnitProgramListId == Vst3ProgramLists::noProgramList)
            text << "no program list\n";
        else
            text << "program list " << programs.rootUnitProgramListId << "\n";

        for (const auto& list : programs.lists)
        {
            text << "  list " << list.id << " \"" << list.name << "\": " << list.programNames.size() << " program(s)\n";
            // Programs are numbered from zero within their own list, so the same number can appear
            // under several lists.
            for (int index = 0; index < list.programNames.size(); ++index)
                text << "    " << index << ": \"" << list.programNames[index] << "\"\n";
        }
        return text;
    }

    juce::String describeBuses (juce::AudioProcessor& processor)
    {
        juce::String text;
        // Inputs come first, and the numbering starts again at zero for the outputs, matching the
        // indices getBus takes. A disabled bus is still listed.
        for (const auto isInput : { true, false })
            for (int index = 0; index < processor.getBusCount (isInput); ++index)
            {
                const auto* bus = processor.getBus (isInput, index);
                text << "  " << (isInput ? "input " : "output ") << index << ": \"" << bus->getName() << "\" "
                     << bus->getCurrentLayout().getDescription()
                     << (bus->isEnabled() ? "" : " (disabled)") << "\n";
            }
        return text;
    }

    // Each probe has exactly one input and one output bus. A plug-in with a side-chain is
    // therefore asked about a layout without it, and a refusal here does not mean that it refuses
    // the same channels with its full set of buses.
    juce::String describeLayouts (juce::AudioPluginInstance& instance)
    {
        juce::String text;
        for (const auto& layout : InfoReport::probedLayouts())
        {
            juce::AudioProcessor::BusesLayout buses;
            buses.inputBuses.add (layout.input);
            buses.outputBuses.add (layout.output);
            // An answer from askVst2PluginForLayout wins, and JUCE's own check decides where there
            // is none. value_or evaluates its argument either way, so checkBusesLayoutSupported is
            // called for every layout.
            const auto accepted = askVst2PluginForLayout (instance, buses).value_or (instance.checkBusesLayoutSupported (buses));
            text << "  " << layout.name << ": " << (accepted ? "accepted" : "refused") << "\n";
        }
        return text;
    }

    juce::String describeParameters (juce::AudioProcessor& processor)
    {
        juce::String text;
        // Default and value are JUCE's normalised figures from 0 to 1; the text in brackets is the
        // plug-in's own wording of the current value. The limit of 1024 characters keeps ordinary
        // names from being cut short.
        for (auto* parameter : processor.getParameters())
            text << "  " << parameter->getParameterIndex() << "  id " << parameterIdentifier (*parameter)
                 << "  \"" << parameter->getName (1024) << "\""
                 << "  default " << parameter->getDefaultValue()
                 << "  value " << parameter->getValue()
                 << " (\"" << parameter->getCurrentValueAsText() << "\")\n";
        return text;
    }

    juce::String describeState (juce::AudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);

        juce::String text;
        text << "  " << static_cast<int> (state.getSize()) << " bytes: " << SavedState::toHex (state) << "\n";
        // Not every state holds settings that can be found as XML. The hex line above is printed
        // in any case, and this one only when findProcessorXml returns something.
        if (const auto xml = SavedState::findProcessorXml (state))
            text << "  processor settings: " << xml->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()) << "\n";
        return text;
    }
} // namespace

// The names are printed as they stand in the layouts section, so changing one changes the report's
// text.
std::vector<InfoReport::NamedLayout> InfoReport::probedLayouts()
{
    using Set = juce::AudioChannelSet;
    return { { "mono -> mono", Set::mono(), Set::mono() },
             { "stereo -> stereo", Set::stereo(), Set::stereo() },
             { "stereo -> mono", Set::stereo(), Set::mono() },
             { "mono -> stereo", Set::mono(), Set::stereo() },
             { "5.1 -> 5.1", Set::create5point1(), Set::create5point1() } };
}

// The file and the instance must belong to the same plug-in, as the sections draw on one or the
// other and nothing here compares them. No parameter, program or state is set along the way.
juce::String InfoReport::describe (const juce::File& pluginFile, const juce::PluginDescription& description,
                                   juce::AudioPluginInstance& instance)
{
    juce::String text;
    text << "plug-in: " << description.name << "\n"
         << "format: " << description.pluginFormatName << "\n"
         << "vendor: " << description.manufacturerName << "\n"
         << "version: " << description.version << "\n"
         << "category: " << description.category << "\n"
         << "unique id: 0x" << juce::String::toHexString (description.uniqueId)
         << " (deprecated 0x" << juce::String::toHexString (description.deprecatedUid) << ")\n"
         << "instrument: " << yesNo (description.isInstrument) << "\n";

    // The file's extension decides, not the description's format name; other formats go straight
    // on to the buses.
    if (pluginFile.hasFileExtension ("vst3"))
        text << describeFactory (pluginFile) << describeProgramLists (pluginFile);

    text << "buses\n" << describeBuses (instance)
         << "layouts\n" << describeLayouts (instance)
         << "parameters\n" << describeParameters (instance)
         << "programs: " << instance.getNumPrograms() << "\n";
    for (int index = 0; index < instance.getNumPrograms(); ++index)
        text << "  " << index << ": \"" << instance.getProgramName (index) << "\"\n";

    // Tail and latency are what the instance reports as it was handed in. It is not prepared for
    // playback here, so a plug-in that works out its latency in prepareToPlay may report another
    // figure later.
    text << "tail: " << instance.getTailLengthSeconds() << " s\n"
         << "midi in: " << yesNo (instance.acceptsMidi()) << ", midi out: " << yesNo (instance.producesMidi())
         << ", midi effect: " << yesNo (instance.isMidiEffect()) << "\n"
         << "double precision: " << yesNo (instance.supportsDoublePrecisionProcessing()) << "\n"
         << "editor: " << yesNo (instance.hasEditor()) << "\n"
         << "latency: " << instance.getLatencySamples() << " samples\n"
         << "state\n" << describeState (instance);
    return text;
}
} // namespace host
