/*
 * Lays a row of premultiplied pixels over another, using the widest registers the processor can
 * run. blendRow settles the path once and calls blendRowOn, which blends the first pixel alone,
 * passes the bulk to blendWhole in the AVX2 and SSE2 namespaces and finishes the rest singly. Both
 * namespaces include the same text, compiled against the Pixels type declared just before it, so
 * the two Pixels types have to keep the same set of operations.
 */
#include "PixelBlending.h"

#include <initializer_list>

#if defined(__SSE2__)
    #include <immintrin.h>
#endif

// GCC on x86 also builds the rows for AVX2 (eight pixels at a time) and picks them at run time.
#if defined(__SSE2__) && defined(__GNUC__) && ! defined(__clang__)
    #define VINTREL_AVX2_BLENDING 1
#else
    // Clang defines __GNUC__ too, so it is ruled out by name and lands here, with SSE2 as its
    // widest path.
    #define VINTREL_AVX2_BLENDING 0
#endif

namespace vintrel
{
namespace
{
// A source's strength: its pixels scaled by factor / 256, rounded down; 256 leaves them whole.
constexpr std::uint32_t fullStrength = 256;

// Two channels share one multiplication: 255 * 256 is 0xff00, which fits in 16 bits, so nothing
// spills upwards while the factor is at most 256. The mask after the shift removes the upper
// channel's fraction, which has moved into the lower one's field. A channel of 200 at factor 128
// gives 100.
std::uint32_t scaled (std::uint32_t pixel, std::uint32_t factor)
{
    const auto evenBytes = ((pixel & 0x00ff00ffu) * factor >> 8) & 0x00ff00ffu;
    const auto oddBytes = (((pixel >> 8) & 0x00ff00ffu) * factor >> 8) & 0x00ff00ffu;
    return evenBytes | (oddBytes << 8);
}

// Added channel by channel, since a carry out of one would raise the next: 200 + 100 stops at 255.
std::uint32_t saturatedSum (std::uint32_t a, std::uint32_t b)
{
    std::uint32_t sum = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const auto channel = ((a >> shift) & 0xffu) + ((b >> shift) & 0xffu);
        sum |= (channel > 255 ? 255u : channel) << shift;
    }
    return sum;
}

// Counting from 256 makes both ends exact: a source alpha of 0 keeps the destination whole, and
// 255 leaves a factor of 1, under which a channel rounds down to 0. At alpha 128 a destination
// channel of 200 adds 100.
std::uint32_t blendPixel (std::uint32_t destination, std::uint32_t source)
{
    return saturatedSum (source, scaled (destination, 256 - (source >> 24)));
}

// The factor is applied to the source first, so its reduced alpha decides how much of the
// destination remains.
void blendPixels (std::uint32_t* destination, const std::uint32_t* source, int count, std::uint32_t factor)
{
    for (int i = 0; i < count; ++i)
        destination[i] = blendPixel (destination[i], factor == fullStrength ? source[i] : scaled (source[i], factor));
}
} // namespace
} // namespace vintrel

#if defined(__SSE2__)
namespace vintrel
{
namespace sse2Blending
{
    // Four pixels in one SSE2 register.
    struct Pixels
    {
        using Register = __m128i;
        static constexpr int count = 4;
        // Loads and stores are the unaligned kind, because a run may start at any column and
        // blendRowOn steps one pixel on before the wide loops.
        static Register load (const std::uint32_t* p) { return _mm_loadu_si128 (reinterpret_cast<const __m128i*> (p)); }
        static void store (std::uint32_t* p, Register r) { _mm_storeu_si128 (reinterpret_cast<__m128i*> (p), r); }
        static Register zero() { return _mm_setzero_si128(); }
        static Register each32 (std::uint32_t v) { return _mm_set1_epi32 (static_cast<int> (v)); }
        static Register each16 (std::uint32_t v) { return _mm_set1_epi16 (static_cast<short> (v)); }
        static bool all (Register equalLanes) { return _mm_movemask_epi8 (equalLanes) == 0xffff; }
        static Register equal32 (Register a, Register b) { return _mm_cmpeq_epi32 (a, b); }
        static Register bitAnd (Register a, Register b) { return _mm_and_si128 (a, b); }
        static Register bitOr (Register a, Register b) { return _mm_or_si128 (a, b); }
        static Register minus32 (Register a, Register b) { return _mm_sub_epi32 (a, b); }
        static Register shiftRight32 (Register a, int n) { return _mm_srli_epi32 (a, n); }
        static Register shiftLeft32 (Register a, int n) { return _mm_slli_epi32 (a, n); }
        static Register shiftRight16 (Register a, int n) { return _mm_srli_epi16 (a, n); }
        static Register lowPairs32 (Register a) { return _mm_unpacklo_epi32 (a, a); }
        static Register highPairs32 (Register a) { return _mm_unpackhi_epi32 (a, a); }
        static Register lowBytesWide (Register a) { return _mm_unpacklo_epi8 (a, _mm_setzero_si128()); }
        static Register highBytesWide (Register a) { return _mm_unpackhi_epi8 (a, _mm_setzero_si128()); }
        static Register times16 (Register a, Register b) { return _mm_mullo_epi16 (a, b); }
        // Packing reads its lanes as signed and clamps them to 0 ... 255, so a product such as 255
        // * 256 has to be shifted down first, or it would come out as 0.
        static Register narrow (Register low, Register high) { return _mm_packus_epi16 (low, high); }
        static Register saturatingPlus8 (Register a, Register b) { return _mm_adds_epu8 (a, b); }
    };
    #include "PixelBlending.inl"
} // namespace sse2Blending
} // namespace vintrel
#endif

#if VINTREL_AVX2_BLENDING
    #pragma GCC push_options
    #pragma GCC target("avx2")
namespace vintrel
{
namespace avx2Blending
{
    // Eight pixels in one AVX2 register: each half does what the SSE2 register does, so the
    // unpacking and packing stay within halves and the pixels come out in their order.
    struct Pixels
    {
        using Register = __m256i;
        static constexpr int count = 8;
        static Register load (const std::uint32_t* p) { return _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (p)); }
        static void store (std::uint32_t* p, Register r) { _mm256_storeu_si256 (reinterpret_cast<__m256i*> (p), r); }
        static Register zero() { return _mm256_setzero_si256(); }
        static Register each32 (std::uint32_t v) { return _mm256_set1_epi32 (static_cast<int> (v)); }
        static Register each16 (std::uint32_t v) { return _mm256_set1_epi16 (static_cast<short> (v)); }
        // The mask has 32 bits here, one per byte, so equality in all lanes reads as -1 instead of
        // 0xffff.
        static bool all (Register equalLanes) { return _mm256_movemask_epi8 (equalLanes) == -1; }
        static Register equal32 (Register a, Register b) { return _mm256_cmpeq_epi32 (a, b); }
        static Register bitAnd (Register a, Register b) { return _mm256_and_si256 (a, b); }
        static Register bitOr (Register a, Register b) { return _mm256_or_si256 (a, b); }
        static Register minus32 (Register a, Register b) { return _mm256_sub_epi32 (a, b); }
        static Register shiftRight32 (Register a, int n) { return _mm256_srli_epi32 (a, n); }
        static Register shiftLeft32 (Register a, int n) { return _mm256_slli_epi32 (a, n); }
        static Register shiftRight16 (Register a, int n) { return _mm256_srli_epi16 (a, n); }
        static Register lowPairs32 (Register a) { return _mm256_unpacklo_epi32 (a, a); }
        static Register highPairs32 (Register a) { return _mm256_unpackhi_epi32 (a, a); }
        static Register lowBytesWide (Register a) { return _mm256_unpacklo_epi8 (a, _mm256_setzero_si256()); }
        static Register highBytesWide (Register a) { return _mm256_unpackhi_epi8 (a, _mm256_setzero_si256()); }
        static Register times16 (Register a, Register b) { return _mm256_mullo_epi16 (a, b); }
        static Register narrow (Register low, Register high) { return _mm256_packus_epi16 (low, high); }
        static Register saturatingPlus8 (Register a, Register b) { return _mm256_adds_epu8 (a, b); }
    };
    #include "PixelBlending.inl"
} // namespace avx2Blending
} // namespace vintrel
    #pragma GCC pop_options
#endif

namespace vintrel
{
const char* nameOf (BlendingPath path)
{
    switch (path)
    {
        case BlendingPath::scalar: return "scalar";
        case BlendingPath::sse2: return "SSE2";
        case BlendingPath::avx2: return "AVX2";
    }
    return "?";
}

bool isBuilt (BlendingPath path)
{
    switch (path)
    {
        case BlendingPath::scalar: return true;
#if defined(__SSE2__)
        case BlendingPath::sse2: return true;
#endif
#if VINTREL_AVX2_BLENDING
        case BlendingPath::avx2: return true;
#endif
        // Also takes the paths whose case the preprocessor left out.
        default: return false;
    }
}

ProcessorFeatures thisProcessor()
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    static const ProcessorFeatures features = []
    {
        __builtin_cpu_init();
        return ProcessorFeatures { __builtin_cpu_supports ("sse2") != 0, __builtin_cpu_supports ("avx2") != 0 };
    }();
    return features;
#else
    return {};
#endif
}

// Build and processor are asked separately, because a build without AVX2 may run on a processor
// that has it, and the reverse.
bool runsOn (BlendingPath path, ProcessorFeatures processor)
{
    switch (path)
    {
        case BlendingPath::scalar: return true;
        case BlendingPath::sse2: return isBuilt (path) && processor.sse2;
        case BlendingPath::avx2: return isBuilt (path) && processor.avx2;
    }
    return false;
}

BlendingPath widestPathFor (ProcessorFeatures processor)
{
    // The first match is returned, so the order has to be widest first; scalar needs no test.
    for (const auto path : { BlendingPath::avx2, BlendingPath::sse2 })
        if (runsOn (path, processor))
            return path;
    return BlendingPath::scalar;
}

BlendingPath blendRowOn (BlendingPath path, std::uint32_t* destination, const std::uint32_t* source, int count,
                         std::uint8_t opacity)
{
    // Never an instruction this processor lacks: a path it cannot run gives way to the widest it can.
    const auto processor = thisProcessor();
    const auto ran = runsOn (path, processor) ? path : widestPathFor (processor);
    // An empty run has to leave here, because the first pixel below is blended without another
    // look at count.
    if (count < 1)
        return ran;

    // The renderer blends a run's first pixel at opacity + 1 and the others at the level it
    // derives from that, whole where the level is 254 or more.
    const auto firstFactor = static_cast<std::uint32_t> (opacity) + 1;
    blendPixels (destination, source, 1, firstFactor);
    // Opacity 128 gives the first pixel 129 / 256 and the others 128 / 256, as 255 * 129 >> 8 is
    // 128. Opacity 254 gives level 254, so the others go in whole while the first is scaled by 255
    // / 256.
    const auto level = (255 * firstFactor) >> 8;
    const auto factor = level >= 254 ? fullStrength : level;
    ++destination;
    ++source;
    --count;

    // Counts from the second pixel on, and each stage starts where the one before stopped. Of a
    // 24-pixel row 23 remain here: eights can take 16, fours another 4, and the last 3 go singly.
    int done = 0;
#if VINTREL_AVX2_BLENDING
    if (ran == BlendingPath::avx2)
        done = avx2Blending::blendWhole (destination, source, count, factor);
#endif
#if defined(__SSE2__)
    // Four at a time also where eight no longer fit: a narrow area's rows are short, so what the
    // wider registers leave over is much of each row.
    if (ran != BlendingPath::scalar)
        done += sse2Blending::blendWhole (destination + done, source + done, count - done, factor);
#endif
    blendPixels (destination + done, source + done, count - done, factor);
    return ran;
}

void blendRow (std::uint32_t* destination, const std::uint32_t* source, int count, std::uint8_t opacity)
{
    // Kept from the first call. blendRowOn tests the path again, and this one passes because it
    // was chosen for the same processor.
    static const auto widest = widestPathFor (thisProcessor());
    blendRowOn (widest, destination, source, count, opacity);
}
} // namespace vintrel
