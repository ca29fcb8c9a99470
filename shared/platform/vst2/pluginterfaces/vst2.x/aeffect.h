// VST2 interface for JUCE's VST2 client and hosting, forwarded to Debian's fst-dev.
//
// fst declares VstSpeakerArrangement with a flexible speakers[] array, but JUCE (client and host
// alike) allocates and fills arrangements with eight inline speaker entries, the layout hosts use.
// The free declaration is renamed out of the way here and the usual layout declared in its place,
// so that no arrangement JUCE builds runs past its allocation.
//
// JUCE includes this inside `namespace Vst2 { ... }`, so nothing here may include system headers.
#pragma once

#define FST2VST 1
#define FST_DONT_DEPRECATE_UNKNOWN 1
#define VstSpeakerArrangement fstFlexibleSpeakerArrangement
#include <pluginterfaces/fst/fst.h>
#undef VstSpeakerArrangement

enum { kaverVst2SpeakerArrangementCapacity = 8 };

struct VstSpeakerArrangement
{
    VstInt32 type;
    VstInt32 numChannels;
    VstSpeakerProperties speakers[kaverVst2SpeakerArrangementCapacity];
};
