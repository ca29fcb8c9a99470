/*
 * Asks a VST2 plug-in directly whether it accepts a layout. The raw effect pointer comes out of
 * the JUCE instance through an extensions visitor; the wanted arrangement is sent and the answer
 * kept, then the arrangement JUCE still holds for the instance is sent, so that both sides agree
 * again. An instance that yields no effect pointer ends the query with an empty optional.
 */
#include "Vst2LayoutQuery.h"

namespace Vst2
{
// The SDK headers are included inside this namespace so that their AEffect stays a separate type
// from the global AEffect that JUCE's headers use.
struct AEffect;
#include <pluginterfaces/vst2.x/aeffect.h>
#include <pluginterfaces/vst2.x/aeffectx.h>
} // namespace Vst2

#include <juce_audio_processors_headless/format_types/juce_VSTCommon.h>

namespace host
{
namespace
{
    Vst2::AEffect* effectOf (juce::AudioPluginInstance& instance)
    {
        struct Visitor : juce::ExtensionsVisitor
        {
            void visitVSTClient (const VSTClient& client) override { effect = client.getAEffectPtr(); }
            ::AEffect* effect = nullptr;
        };

        Visitor visitor;
        instance.getExtensions (visitor);
        return reinterpret_cast<Vst2::AEffect*> (visitor.effect);
    }

    bool setArrangement (Vst2::AEffect& effect, const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
    {
        using Holder = juce::SpeakerMappings::VstSpeakerConfigurationHolder;
        // The dispatcher gets pointers into these holders, so both must live until it returns.
        const Holder inputArrangement (input), outputArrangement (output);
        const auto result = effect.dispatcher (&effect, Vst2::effSetSpeakerArrangement, 0,
                                               reinterpret_cast<Vst2::VstIntPtr> (&inputArrangement.get()),
                                               const_cast<Vst2::VstSpeakerArrangement*> (&outputArrangement.get()), 0.0f);
        return result != 0;
    }
} // namespace

std::optional<bool> askVst2PluginForLayout (juce::AudioPluginInstance& instance,
                                            const juce::AudioProcessor::BusesLayout& layout)
{
    auto* effect = effectOf (instance);
    if (effect == nullptr)
        return std::nullopt;

    const auto accepted = setArrangement (*effect, layout.getMainInputChannelSet(), layout.getMainOutputChannelSet());
    setArrangement (*effect, instance.getChannelLayoutOfBus (true, 0), instance.getChannelLayoutOfBus (false, 0));
    return accepted;
}
} // namespace host
