// VST2 interface for JUCE's VST2 client and hosting, forwarded to Debian's fst-dev.
//
// Two of fst's structures are shorter than the ones hosts and plug-ins exchange; each is renamed
// out of the way here and the usual layout declared in its place:
// - VstSpeakerArrangement: fst has a flexible speakers[] array, but JUCE (client and host alike)
//   allocates and fills arrangements with eight inline speaker entries.
// - VstPinProperties: fst stops after shortLabel, but hosts allocate the 48 reserved bytes that
//   follow it, and JUCE's client writes the short label's terminating zero into them when the
//   label fills all 8 bytes. A host built on the short layout would have that byte (or a plug-in
//   that clears the whole structure) written past its stack buffer.
//
// JUCE includes this inside `namespace Vst2 { ... }`, so nothing here may include system headers.
#pragma once

#define FST2VST 1
#define FST_DONT_DEPRECATE_UNKNOWN 1
#define VstSpeakerArrangement fstFlexibleSpeakerArrangement
#define VstPinProperties fstShortPinProperties
#include <pluginterfaces/fst/fst.h>
#undef VstSpeakerArrangement
#undef VstPinProperties

enum { kaverVst2SpeakerArrangementCapacity = 8 };

struct VstSpeakerArrangement
{
    VstInt32 type;
    VstInt32 numChannels;
    VstSpeakerProperties speakers[kaverVst2SpeakerArrangementCapacity];
};

struct VstPinProperties
{
    char label[kVstMaxLabelLen];
    VstInt32 flags;
    VstInt32 arrangementType;
    char shortLabel[kVstMaxShortLabelLen];
    char future[48];
};

static_assert (sizeof (VstPinProperties) == 128, "the pin properties hosts allocate");
