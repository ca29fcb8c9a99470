/*
 * Turns the control table into the processor's parameters and carries the settings to and from
 * JUCE's binary form of an XML element. Saving and loading take the same path: the controls first,
 * then the plug-in's own hook, on one shared element.
 */
#include "EffectProcessor.h"

#include "shared/SettingsXml.h"
#include "shared/controls/ControlParameters.h"

namespace kaver
{
EffectProcessor::EffectProcessor (const Product& product, ControlTable controls, LoadingRules rules,
                                  const juce::String& updateOrigin)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      productName (product.name),
      controlTable (controls),
      loadingRules (rules),
      updateCheck (updateAvailable, updateRequestUrl (updateOrigin, product))
{
    addParameters (*this, controlTable);
}

void EffectProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement settings (settingsTag);
    writeControls (settings, *this, controlTable);
    saveMoreSettings (settings);
    copyXmlToBinary (settings, destData);
}

void EffectProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto settings = readSettings (data, sizeInBytes);
    // A blob that yields no settings leaves the controls as they were, and the plug-in's hook is
    // not called.
    if (settings == nullptr)
        return;

    loadControls (*settings, *this, controlTable, loadingRules);
    loadMoreSettings (*settings);
}
} // namespace kaver
