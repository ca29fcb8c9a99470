// Any bytes as the component state a VST3 host hands the built Vintrel.vst3 when it opens a
// project: IComponent::setState on the binary itself, through JUCE's VST3 client. Whatever the
// plug-in keeps of them, it must save in a form its client takes back, and settle there: the
// state saved after taking it back loads as saved. (One reload may move a value to the nearest
// step of 0.001: a fresh "Output" of 0.995 does.)
#include "host/Vst3Module.h"
#include "shared/platform/vst3/Vst3StateCheck.h"

#include <public.sdk/source/common/memorystream.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
using namespace Steinberg;

class LoadedComponent
{
public:
    LoadedComponent() : module (juce::File (VINTREL_VST3_PATH)), component (module.createAudioComponent())
    {
        if (! component || component->initialize (nullptr) != kResultOk)
        {
            std::fprintf (stderr, "no audio component in %s\n", VINTREL_VST3_PATH);
            std::abort();
        }
    }

    ~LoadedComponent() { component->terminate(); }

    Vst::IComponent* operator->() const noexcept { return component.get(); }

    LoadedComponent (const LoadedComponent&) = delete;
    LoadedComponent& operator= (const LoadedComponent&) = delete;

private:
    host::Vst3Module module;
    IPtr<Vst::IComponent> component;
};

bool sameBytes (const MemoryStream& a, const MemoryStream& b)
{
    return a.getSize() == b.getSize() && std::memcmp (a.getData(), b.getData(), static_cast<size_t> (a.getSize())) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static LoadedComponent vintrel;

    // The stream only reads the bytes it is lent.
    MemoryStream damaged (const_cast<std::uint8_t*> (data), static_cast<TSize> (size));
    vintrel->setState (&damaged);

    MemoryStream saved;
    vintrel->getState (&saved);
    if (! kaver::isReadableVst3State (saved.getData(), static_cast<int> (saved.getSize())))
    {
        std::fprintf (stderr, "the plug-in refuses the state it saved after this input\n");
        std::abort();
    }

    const auto reload = [] (MemoryStream& from, MemoryStream& into)
    {
        from.seek (0, IBStream::kIBSeekSet, nullptr);
        vintrel->setState (&from);
        vintrel->getState (&into);
    };
    MemoryStream reloaded, reloadedTwice;
    reload (saved, reloaded);
    reload (reloaded, reloadedTwice);
    if (! sameBytes (reloaded, reloadedTwice))
    {
        std::fprintf (stderr, "the state saved after this input does not settle when loaded again\n");
        std::abort();
    }
    return 0;
}
