#pragma once

#include "shared/gui/CachedPicture.h"

#include <HalcoryPictures.h>

// Halcory's embedded pictures by what they show; halcory/pictures/pictures.txt lists the files.
namespace halcory::pictures
{
namespace embedded = HalcoryPictures;

// temp1: the Auto Detect key held down.
inline juce::Image autoDetectKeyPressed() { return kaver::cachedPicture (embedded::temp1, embedded::temp1Size); }
// temp2: the whole panel with the plug-in off, grey read-out windows.
inline juce::Image backgroundOff() { return kaver::cachedPicture (embedded::temp2, embedded::temp2Size); }
// temp3: the whole panel with the plug-in on, dark read-out windows with their legends.
inline juce::Image backgroundOn() { return kaver::cachedPicture (embedded::temp3, embedded::temp3Size); }
// temp4: the power key, off above and lit below.
inline juce::Image powerSwitchStrip() { return kaver::cachedPicture (embedded::temp4, embedded::temp4Size); }
// temp5: the fader's centre bar above the middle of its travel.
inline juce::Image faderBarUpper() { return kaver::cachedPicture (embedded::temp5, embedded::temp5Size); }
// temp6: the fader's centre bar below the middle of its travel.
inline juce::Image faderBarLower() { return kaver::cachedPicture (embedded::temp6, embedded::temp6Size); }
// temp7: the fader cap with its shadow.
inline juce::Image faderCap() { return kaver::cachedPicture (embedded::temp7, embedded::temp7Size); }
// temp8: the PreAmp peak lamp lit, in its glow.
inline juce::Image peakLamp() { return kaver::cachedPicture (embedded::temp8, embedded::temp8Size); }
// temp9: the PreAmp and NoiseSens knob, 50 frames from minimum to maximum.
inline juce::Image knobStrip() { return kaver::cachedPicture (embedded::temp9, embedded::temp9Size); }
// temp10: the product name in chrome lettering.
inline juce::Image logo() { return kaver::cachedPicture (embedded::temp10, embedded::temp10Size); }
// temp11: the OUTPUT read-out's minus sign.
inline juce::Image outputMinusSign() { return kaver::cachedPicture (embedded::temp11, embedded::temp11Size); }
// temp12: the MUTE key lit.
inline juce::Image muteKeyLit() { return kaver::cachedPicture (embedded::temp12, embedded::temp12Size); }
// temp13: the LED row lit.
inline juce::Image signalLedsLit() { return kaver::cachedPicture (embedded::temp13, embedded::temp13Size); }
// temp14: the read-outs' digits 0 ... 9.
inline juce::Image digitStrip() { return kaver::cachedPicture (embedded::temp14, embedded::temp14Size); }
// temp15: the OUTPUT read-out's plus sign.
inline juce::Image outputPlusSign() { return kaver::cachedPicture (embedded::temp15, embedded::temp15Size); }
// temp16: the RATIO knob, 48 frames stored from maximum to minimum.
inline juce::Image ratioKnobStrip() { return kaver::cachedPicture (embedded::temp16, embedded::temp16Size); }
} // namespace halcory::pictures
