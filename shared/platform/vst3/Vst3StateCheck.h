#pragma once

namespace kaver
{
// Whether JUCE's VST3 client may read this component state. Before a state reaches our processor,
// the client unwraps up to three layers: a "VstW" header and a "CcnK" bank (the state of the VST2
// plug-in this one replaces), read by the VST3 SDK, and JUCE's private data at the end of the
// chunk. The bank reader allocates whatever sizes and counts the bank names, and the client trusts
// the private data's length, so a damaged or truncated project file makes one allocate gigabytes
// or the other read far outside the state. A state whose layers do not fit together is refused
// whole, so the plug-in stays as it was.
//
// The build compiles the client with a check at the top of its IComponent::setState
// (third_party/patches/Vst3StateGuard.cmake, through Vst3StreamCheck.h).
bool isReadableVst3State (const void* data, int sizeInBytes) noexcept;
} // namespace kaver
