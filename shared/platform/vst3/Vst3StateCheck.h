#pragma once

namespace kaver
{
// Whether JUCE's VST3 client may read this component state. Before a state reaches our processor,
// the client unwraps up to four layers, trusting every length and offset in them: a "VstW" header
// and a "CcnK" bank (the state of the VST2 plug-in this one replaces), a ".vstpreset" file
// around them, and JUCE's private data at the end of the chunk. A damaged or truncated project
// file then makes it read, and copy, far outside the state. A state whose layers do not fit
// together is refused whole, so the plug-in stays as it was.
//
// The build compiles the client with a call to this at the top of its loadStateData, which every
// IComponent::setState goes through (cmake/Vst3StateGuard.cmake).
bool isReadableVst3State (const void* data, int sizeInBytes) noexcept;
} // namespace kaver
