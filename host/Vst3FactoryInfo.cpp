/*
 * Copies a VST3 factory's description into plain values that outlive the module. The module is
 * open for the length of one read: the vendor's details come first, then each class in the
 * factory's order, from the extended record where the factory gives one and from the basic record
 * otherwise.
 */
#include "Vst3FactoryInfo.h"

#include "Vst3Module.h"

#include <cstring>

namespace host
{
namespace
{
    std::array<std::uint8_t, 16> toClassId (const Steinberg::TUID tuid)
    {
        std::array<std::uint8_t, 16> classId {};
        // The parameter is really a pointer, so the byte count comes from the array and not from
        // sizeof (tuid).
        std::memcpy (classId.data(), tuid, classId.size());
        return classId;
    }
} // namespace

Vst3FactoryInfo Vst3FactoryInfo::read (const juce::File& bundle)
{
    const Vst3Module module (bundle);
    auto* factory = &module.factory();

    Vst3FactoryInfo info;
    Steinberg::PFactoryInfo factoryInfo;
    if (factory->getFactoryInfo (&factoryInfo) == Steinberg::kResultOk)
    {
        info.vendor = factoryInfo.vendor;
        info.url = factoryInfo.url;
        info.email = factoryInfo.email;
        info.flags = factoryInfo.flags;
    }

    // Stays null when the factory lacks the second interface; each class is then read from its
    // basic record.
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
            // A class that gives neither record is left out, so a position in info.classes can
            // differ from the factory's index.
            if (factory->getClassInfo (index, &basic) != Steinberg::kResultOk)
                continue;
            classInfo.classId = toClassId (basic.cid);
            classInfo.cardinality = basic.cardinality;
            classInfo.category = basic.category;
            classInfo.name = basic.name;
        }

        info.classes.push_back (classInfo);
    }

    // This reference must go before the module closes at the end of the function, since release()
    // is code inside it.
    if (factory2 != nullptr)
        factory2->release();
    return info;
}

juce::String classIdToString (const std::array<std::uint8_t, 16>& classId)
{
    // A group size of 0 puts no spaces between the bytes: 0x0A, 0xFF becomes "0AFF", and a whole
    // identifier 32 digits.
    return juce::String::toHexString (classId.data(), static_cast<int> (classId.size()), 0).toUpperCase();
}
} // namespace host
