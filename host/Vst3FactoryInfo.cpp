#include "Vst3FactoryInfo.h"

#include "HostError.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <dlfcn.h>

namespace host
{
namespace
{
    using GetFactoryFunction = Steinberg::IPluginFactory* (*)();
    using ModuleEntryFunction = bool (*)(void*);
    using ModuleExitFunction = bool (*)();

    juce::String bundleArchitectureFolder()
    {
       #if defined(__x86_64__)
        return "x86_64-linux";
       #elif defined(__aarch64__)
        return "aarch64-linux";
       #else
        return "i386-linux";
       #endif
    }

    // Keeps the module open, entered and exited around the factory queries.
    class OpenModule
    {
    public:
        explicit OpenModule (const juce::File& module)
            : handle (dlopen (module.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL))
        {
            if (handle == nullptr)
                throw HostError ("cannot open " + module.getFullPathName().toStdString() + ": " + dlerror());

            if (auto entry = reinterpret_cast<ModuleEntryFunction> (dlsym (handle, "ModuleEntry")))
                entered = entry (handle);
        }

        ~OpenModule()
        {
            if (entered)
                if (auto exitModule = reinterpret_cast<ModuleExitFunction> (dlsym (handle, "ModuleExit")))
                    exitModule();
            dlclose (handle);
        }

        void* symbol (const char* name) const { return dlsym (handle, name); }

    private:
        void* handle;
        bool entered = false;
    };

    std::array<std::uint8_t, 16> toClassId (const Steinberg::TUID tuid)
    {
        std::array<std::uint8_t, 16> classId {};
        std::memcpy (classId.data(), tuid, classId.size());
        return classId;
    }
} // namespace

juce::File Vst3FactoryInfo::moduleInBundle (const juce::File& bundle)
{
    return bundle.getChildFile ("Contents").getChildFile (bundleArchitectureFolder())
        .getChildFile (bundle.getFileNameWithoutExtension() + ".so");
}

Vst3FactoryInfo Vst3FactoryInfo::read (const juce::File& bundle)
{
    const auto module = moduleInBundle (bundle);
    if (! module.existsAsFile())
        throw HostError ("no VST3 module in " + bundle.getFullPathName().toStdString());

    const OpenModule open (module);
    const auto getFactory = reinterpret_cast<GetFactoryFunction> (open.symbol ("GetPluginFactory"));
    if (getFactory == nullptr)
        throw HostError ("not a VST3 module (no GetPluginFactory): " + module.getFullPathName().toStdString());

    auto* factory = getFactory();
    if (factory == nullptr)
        throw HostError ("the module returned no factory: " + module.getFullPathName().toStdString());

    Vst3FactoryInfo info;
    Steinberg::PFactoryInfo factoryInfo;
    if (factory->getFactoryInfo (&factoryInfo) == Steinberg::kResultOk)
    {
        info.vendor = factoryInfo.vendor;
        info.url = factoryInfo.url;
        info.email = factoryInfo.email;
        info.flags = factoryInfo.flags;
    }

    Steinberg::IPluginFactory2* factory2 = nullptr;
    factory->queryInterface (Steinberg::IPluginFactory2::iid, reinterpret_cast<void**> (&factory2));

    for (Steinberg::int32 index = 0; index < factory->countClasses(); ++index)
    {
        Vst3ClassInfo classInfo;
        Steinberg::PClassInfo2 extended;

        if (factory2 != nullptr && factory2->getClassInfo2 (index, &extended) == Steinberg::kResultOk)
        {
            classInfo.classId = toClassId (extended.cid);
            classInfo.cardinality = extended.cardinality;
            classInfo.category = extended.category;
            classInfo.name = extended.name;
            classInfo.vendor = extended.vendor;
            classInfo.version = extended.version;
            classInfo.sdkVersion = extended.sdkVersion;
            classInfo.subCategories = extended.subCategories;
            classInfo.classFlags = extended.classFlags;
            classInfo.hasExtendedInfo = true;
        }
        else
        {
            Steinberg::PClassInfo basic;
            if (factory->getClassInfo (index, &basic) != Steinberg::kResultOk)
                continue;
            classInfo.classId = toClassId (basic.cid);
            classInfo.cardinality = basic.cardinality;
            classInfo.category = basic.category;
            classInfo.name = basic.name;
        }

        info.classes.push_back (classInfo);
    }

    if (factory2 != nullptr)
        factory2->release();
    factory->release();
    return info;
}

juce::String classIdToString (const std::array<std::uint8_t, 16>& classId)
{
    return juce::String::toHexString (classId.data(), static_cast<int> (classId.size()), 0).toUpperCase();
}
} // namespace host
