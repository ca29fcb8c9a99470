#include "QuadPasses.h"

#include "../DSP.h"
#include "AvxQuad.h"
#include "EngineConstants.h"
#include "LimiterGainComputer.h"
#include "PairedQuad.h"
#include "shared/dsp/SmoothingCoefficient.h"
#include "shared/dsp/maths/PortableMaths.h"
#include "shared/dsp/maths/PortableMathsCoefficients.h"

#include <algorithm>
#include <cfloat>
#include <cstddef>

namespace vintrel
{
namespace sse2Passes
{
    using Quad = PairedQuad;
#include "QuadPasses.inl"
} // namespace sse2Passes

#if VINTREL_AVX_PASSES
    #pragma GCC push_options
    #pragma GCC target("avx")
namespace avxPasses
{
    using Quad = AvxQuad;
    #include "QuadPasses.inl"
} // namespace avxPasses
    #pragma GCC pop_options
#endif

const QuadPasses& QuadPasses::forInstructions (Instructions instructions) noexcept
{
    static constexpr QuadPasses sse2 { { sse2Passes::filterQuickly<double>, sse2Passes::envelopePass<double> },
                                       { sse2Passes::filterQuickly<float>, sse2Passes::envelopePass<float> },
                                       sse2Passes::windowPass,
                                       sse2Passes::releasePass };
#if VINTREL_AVX_PASSES
    static constexpr QuadPasses avx { { avxPasses::filterQuickly<double>, avxPasses::envelopePass<double> },
                                      { avxPasses::filterQuickly<float>, avxPasses::envelopePass<float> },
                                      avxPasses::windowPass,
                                      avxPasses::releasePass };
    if (instructions == Instructions::avx)
        return avx;
#endif
    (void) instructions;
    return sse2;
}

QuadPasses::Instructions QuadPasses::fastest() noexcept
{
#if VINTREL_AVX_PASSES
    // The C runtime's check covers the system's support too (the AVX registers saved on a switch).
    // Its detection runs at load; running it again here covers an engine made before that.
    __builtin_cpu_init();
    if (__builtin_cpu_supports ("avx"))
        return Instructions::avx;
#endif
    return Instructions::sse2;
}
} // namespace vintrel
