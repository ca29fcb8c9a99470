/*
 * Turns a control table into processor parameters and finds them again by identifier, which is the
 * only link between a control and its parameter afterwards.
 */
#include "ControlParameters.h"

#include "shared/Parameters.h"

namespace kaver
{
void addParameters (juce::AudioProcessor& processor, ControlTable table)
{
    for (const auto* control : table)
    {
        // The processor takes ownership of the added parameter, hence the release.
        if (control->isSwitch())
            processor.addParameter (
                makeBoolParameter (control->id, control->name, control->defaultValue >= 0.5f).release());
        else
            processor.addParameter (makeFloatParameter (control->id, control->name, control->defaultValue).release());
    }
}

juce::AudioProcessorParameterWithID* findParameterWithId (juce::AudioProcessor& processor, const char* id)
{
    // Parameters without an identifier fail the cast and are skipped.
    for (auto* parameter : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            if (withId->paramID == id)
                return withId;
    return nullptr;
}
} // namespace kaver
