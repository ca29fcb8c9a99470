/*
 * Walks a VST3 module as far as its controller's unit information and copies the program names
 * out. The component is created and initialised first, because it names the class of its
 * controller; then the controller is made, the two are connected, and the units and lists are
 * read. The locals are declared so that they are destroyed in the opposite order: the pair is
 * disconnected and terminated, the references are dropped, and the module closes last.
 */
#include "Vst3ProgramLists.h"

#include "HostError.h"
#include "Vst3Module.h"

#include <pluginterfaces/base/smartpointer.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <cstring>

namespace host
{
namespace
{
    using namespace Steinberg;

    // Reads UTF-16 up to the terminating zero, so the text must have one within its 128 units.
    juce::String fromString128 (const Vst::String128 text)
    {
        return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
    }

    template <typename Interface>
    IPtr<Interface> createInstance (IPluginFactory& factory, const TUID classId)
    {
        void* instance = nullptr;
        if (factory.createInstance (classId, Interface::iid, &instance) != kResultOk || instance == nullptr)
            return {};
        // The new instance already carries one reference for the caller; owned() takes that over
        // without adding another, which would leak the object.
        return owned (static_cast<Interface*> (instance));
    }

    // Takes the first class in the audio effect category. If that one cannot be created the result
    // is null, and later classes are not tried.
    IPtr<Vst::IComponent> createAudioComponent (IPluginFactory& factory)
    {
        for (int32 index = 0; index < factory.countClasses(); ++index)
        {
            PClassInfo info;
            if (factory.getClassInfo (index, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
                return createInstance<Vst::IComponent> (factory, info.cid);
        }
        return {};
    }

    // The component and its controller, initialised and connected both ways for as long as this
    // lives, then taken apart in the order hosts use.
    class ConnectedPair
    {
    public:
        // Both pointers must be non-null and already initialised, as the destructor terminates
        // them unconditionally. The connection points are null for an object without that
        // interface, and then neither side is connected.
        ConnectedPair (IPtr<Vst::IComponent> componentIn, IPtr<Vst::IEditController> controllerIn)
            : component (std::move (componentIn)), controller (std::move (controllerIn)),
              componentPoint (component), controllerPoint (controller)
        {
            if (componentPoint && controllerPoint)
            {
                componentPoint->connect (controllerPoint);
                controllerPoint->connect (componentPoint);
            }
        }

        ~ConnectedPair()
        {
            if (componentPoint && controllerPoint)
            {
                componentPoint->disconnect (controllerPoint);
                controllerPoint->disconnect (componentPoint);
            }
            controller->terminate();
            component->terminate();
        }

        ConnectedPair (const ConnectedPair&) = delete;
        ConnectedPair& operator= (const ConnectedPair&) = delete;

        IPtr<Vst::IComponent> component;
        IPtr<Vst::IEditController> controller;

    private:
        // Declared after the two objects they are queried from, since members are initialised in
        // the order of declaration.
        FUnknownPtr<Vst::IConnectionPoint> componentPoint, controllerPoint;
    };

    // Fills the result from the controller's units and program lists. Without a readable root
    // unit, the root's list identifier stays at noProgramList.
    void readUnits (Vst::IUnitInfo& units, Vst3ProgramLists& result)
    {
        for (int32 index = 0; index < units.getUnitCount(); ++index)
        {
            Vst::UnitInfo unit {};
            if (units.getUnitInfo (index, unit) == kResultOk && unit.id == Vst::kRootUnitId)
            {
                result.rootUnitName = fromString128 (unit.name);
                result.rootUnitProgramListId = unit.programListId;
            }
        }

        for (int32 index = 0; index < units.getProgramListCount(); ++index)
        {
            Vst::ProgramListInfo info {};
            // Skipped lists leave no gap, so a list is to be found by its id and not by its
            // position.
            if (units.getProgramListInfo (index, info) != kResultOk)
                continue;

            Vst3ProgramList list;
            list.id = info.id;
            list.name = fromString128 (info.name);
            for (int32 program = 0; program < info.programCount; ++program)
            {
                // The zeroed buffer turns a name the controller does not fill in into an empty
                // string, so each name keeps its program's index.
                Vst::String128 name {};
                units.getProgramName (info.id, program, name);
                list.programNames.add (fromString128 (name));
            }
            result.lists.push_back (list);
        }
    }
} // namespace

Vst3ProgramLists Vst3ProgramLists::read (const juce::File& bundle)
{
    const Vst3Module module (bundle);
    auto& factory = module.factory();

    auto component = createAudioComponent (factory);
    if (! component || component->initialize (nullptr) != kResultOk)
        throw HostError ("the module offers no audio component: " + bundle.getFullPathName().toStdString());

    TUID controllerClassId {};
    IPtr<Vst::IEditController> controller;
    if (component->getControllerClassId (controllerClassId) == kResultOk)
        controller = createInstance<Vst::IEditController> (factory, controllerClassId);
    if (! controller || controller->initialize (nullptr) != kResultOk)
    {
        // No ConnectedPair exists yet to do this, so the initialised component is terminated by
        // hand before the throw.
        component->terminate();
        throw HostError ("the module offers no edit controller: " + bundle.getFullPathName().toStdString());
    }

    const ConnectedPair pair (component, controller);
    Vst3ProgramLists result;
    // A controller without unit information is no error: the result then keeps its defaults, with
    // controllerHasUnitInfo false and no lists.
    if (FUnknownPtr<Vst::IUnitInfo> units { pair.controller })
    {
        result.controllerHasUnitInfo = true;
        readUnits (*units, result);
    }
    return result;
}
} // namespace host
