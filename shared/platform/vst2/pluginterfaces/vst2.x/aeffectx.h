// The extended VST2 interface: fst-dev declares it together with the basic one, except for what
// fst has yet to name, declared here in the layout hosts and plug-ins exchange.
#pragma once
#include "aeffect.h"

// A host asks a plug-in for the name of a MIDI key in a program (fst's fst_effGetMidiNoteName).
enum
{
    kVstMaxNameLen = 64,
    effGetMidiKeyName = 66
};

struct MidiKeyName
{
    VstInt32 thisProgramIndex;
    VstInt32 thisKeyNumber;
    char keyName[kVstMaxNameLen];
    VstInt32 reserved;
    VstInt32 flags;
};
