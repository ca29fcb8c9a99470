/*
 * Checks that a handle picked by its table row at compile time is the very parameter the processor
 * lists for the host. One table feeds both the effect's base class and its handles; the test then
 * compares ids, defaults, a value set through each handle, and finally the order of the two lists.
 */
#include "shared/controls/ParameterHandles.h"
#include "shared/processing/EffectProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Kind = kaver::Control::Kind;

// Switches and continuous controls interleaved, so that a handle taken from the wrong place or of
// the wrong class shows.
inline constexpr kaver::Control power { "dbPower", "Power", Kind::onOff, 1.0f, {} };
inline constexpr kaver::Control drive { "dbDrive", "Drive", Kind::continuous, 0.25f, {} };
inline constexpr kaver::Control bypass { "dbBypass", "Bypass", Kind::onOff, 0.0f, {} };
inline constexpr kaver::Control trim { "dbTrim", "Trim", Kind::continuous, 0.5f, {} };
inline constexpr const kaver::Control* table[] = { &power, &drive, &bypass, &trim };

class TableEffect : public kaver::EffectProcessor
{
public:
    // Adds no parameters itself: the table goes to the base class, and the test finds them in
    // getParameters().
    TableEffect() : kaver::EffectProcessor ({ "Table", "1.0.0" }, table, {}) {}

    void prepareToPlay (double, int) override {}
    using kaver::EffectProcessor::processBlock;
    void processBlock (juce::AudioBuffer<double>&, juce::MidiBuffer&) override {}
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    // Initialised after the base class has been constructed with the same table, which is why it
    // can be built from *this.
    const kaver::ParameterHandles<table> handles { *this };
};

// Checked by the compiler: an on/off row must give a bool parameter and a continuous row a float
// one, with no cast by the caller.
static_assert (std::is_same_v<decltype (std::declval<TableEffect>().handles.get<power>()), juce::AudioParameterBool*>);
static_assert (std::is_same_v<decltype (std::declval<TableEffect>().handles.get<trim>()), juce::AudioParameterFloat*>);
static_assert (kaver::ParameterHandles<table>::size == 4);

template <const kaver::Control& row> void expectHandleIsTheParameterOf (TableEffect& effect)
{
    SCOPED_TRACE (row.id);
    auto* const handle = effect.handles.get<row>();
    ASSERT_NE (handle, nullptr);
    EXPECT_EQ (handle->paramID, row.id);
    // AudioParameterBool and AudioParameterFloat make getValue private, so it is called through
    // the base class.
    const juce::AudioProcessorParameter& asTheHostSeesIt = *handle;
    EXPECT_EQ (asTheHostSeesIt.getValue(), row.defaultValue);

    // What is set through the handle is what the host reads from its list.
    handle->setValueNotifyingHost (row.isSwitch() ? 1.0f - row.defaultValue : 0.5f);
    // Power goes from 1 to 0, Bypass from 0 to 1 and Drive from 0.25 to 0.5.
    EXPECT_EQ (effect.getParameters()[handle->getParameterIndex()]->getValue(), asTheHostSeesIt.getValue());
}
} // namespace

TEST (ParameterHandles, EachRowReachesItsOwnParameterInTheHostsOrder)
{
    TableEffect effect;
    expectHandleIsTheParameterOf<power> (effect);
    expectHandleIsTheParameterOf<drive> (effect);
    expectHandleIsTheParameterOf<bypass> (effect);
    expectHandleIsTheParameterOf<trim> (effect);

    const auto& hostOrder = effect.getParameters();
    // Stops the test on a mismatch, since the loop below indexes both lists with one counter.
    ASSERT_EQ (static_cast<size_t> (hostOrder.size()), effect.handles.all().size());
    for (size_t index = 0; index < effect.handles.all().size(); ++index)
        EXPECT_EQ (effect.handles.all()[index], hostOrder[static_cast<int> (index)]) << table[index]->id;
}
