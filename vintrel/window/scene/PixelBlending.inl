// The row blending for one register width (Pixels: SSE2's four pixels or AVX2's eight),
// included once per width by PixelBlending.cpp, each time inside a namespace of its own.

// Each pixel's 256 - alpha, in the 16-bit lanes of its channels, for the pixels in the low and the
// high half of each 128 bits.
inline void inverseAlphas (Pixels::Register source, Pixels::Register& low, Pixels::Register& high)
{
    const auto inverse = Pixels::minus32 (Pixels::each32 (256), Pixels::shiftRight32 (source, 24));
    const auto lowPairs = Pixels::lowPairs32 (inverse);
    const auto highPairs = Pixels::highPairs32 (inverse);
    low = Pixels::bitOr (lowPairs, Pixels::shiftLeft32 (lowPairs, 16));
    high = Pixels::bitOr (highPairs, Pixels::shiftLeft32 (highPairs, 16));
}

inline Pixels::Register blendOver (Pixels::Register destination, Pixels::Register source)
{
    Pixels::Register inverseLow, inverseHigh;
    inverseAlphas (source, inverseLow, inverseHigh);
    const auto low = Pixels::shiftRight16 (Pixels::times16 (Pixels::lowBytesWide (destination), inverseLow), 8);
    const auto high = Pixels::shiftRight16 (Pixels::times16 (Pixels::highBytesWide (destination), inverseHigh), 8);
    return Pixels::saturatingPlus8 (source, Pixels::narrow (low, high));
}

inline Pixels::Register scaledBy (Pixels::Register source, Pixels::Register factor)
{
    const auto low = Pixels::shiftRight16 (Pixels::times16 (Pixels::lowBytesWide (source), factor), 8);
    const auto high = Pixels::shiftRight16 (Pixels::times16 (Pixels::highBytesWide (source), factor), 8);
    return Pixels::narrow (low, high);
}

// Blends the row's whole registers and returns how many pixels that covered.
inline int blendWhole (std::uint32_t* destination, const std::uint32_t* source, int count, std::uint32_t strength)
{
    const bool whole = strength == fullStrength;
    const auto factor = Pixels::each16 (strength);
    const auto opaqueAlphas = Pixels::each32 (0xff000000u);
    int i = 0;
    for (; i + Pixels::count <= count; i += Pixels::count)
    {
        auto pixels = Pixels::load (source + i);
        // Much of a layer is empty or opaque: empty pixels leave what lies beneath exactly as it
        // is, and opaque ones at full strength replace it exactly.
        if (Pixels::all (Pixels::equal32 (pixels, Pixels::zero())))
            continue;
        if (whole && Pixels::all (Pixels::equal32 (Pixels::bitAnd (pixels, opaqueAlphas), opaqueAlphas)))
        {
            Pixels::store (destination + i, pixels);
            continue;
        }
        if (! whole)
            pixels = scaledBy (pixels, factor);
        Pixels::store (destination + i, blendOver (Pixels::load (destination + i), pixels));
    }
    return i;
}
