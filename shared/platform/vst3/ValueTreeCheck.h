#pragma once

#include "ByteView.h"

namespace kaver
{
// Whether JUCE's ValueTree reader can take these bytes without harm. The reader trusts every count
// in its stream: a few bytes can ask it for billions of properties, children or array elements,
// a gigabyte of binary data, or nesting deep enough to overflow the stack. Accepted are trees
// whose counts and sizes fit in the bytes that follow them, with ASCII names, values exactly as
// long as their size fields say, and no deeper than a few dozen levels.
bool isReadableValueTree (ByteView bytes) noexcept;
} // namespace kaver
