/*
 * Compiles one set of maths kernels up to three times, for one, two or four doubles at a time, and
 * picks among the results at run time. The kernel text is included once per namespace, so that
 * each set of templates is built under its own target options and none is shared between them.
 * Array calls go through a table of function pointers chosen by the instructions argument; single
 * values take the scalar kernel directly. A caller asks canRun or fastest once, then passes the
 * answer with each array call.
 */
#include "PortableMaths.h"

#include "PortableMathsCoefficients.h"
#include "ScalarLanes.h"

#include <algorithm>
#include <cfloat>
#include <cstddef>

#if defined(__x86_64__) || defined(__SSE2__)
    #define KAVER_SSE2_MATHS 1
    #include "Sse2Lanes.h"
#else
    #define KAVER_SSE2_MATHS 0
#endif

// GCC on x86 builds the AVX2 form beside the others and picks it at run time.
#if defined(__GNUC__) && ! defined(__clang__) && (defined(__x86_64__) || defined(__i386__))
    #define KAVER_AVX2_MATHS 1
    #include "Avx2Lanes.h"
#else
    // Clang defines __GNUC__ too, so it is excluded by name above and takes this branch, as do
    // builds for other processors.
    #define KAVER_AVX2_MATHS 0
#endif

namespace kaver
{
namespace scalarMaths
{
#include "PortableMathsKernel.inl"
} // namespace scalarMaths

#if KAVER_SSE2_MATHS
namespace sse2Maths
{
    #include "PortableMathsKernel.inl"
} // namespace sse2Maths
#endif

#if KAVER_AVX2_MATHS
    #pragma GCC push_options
    #pragma GCC target("avx2")
namespace avx2Maths
{
    #include "PortableMathsKernel.inl"
} // namespace avx2Maths
    #pragma GCC pop_options
#endif

namespace
{
    // One instruction set's three kernels as plain pointers, so the choice costs one indirect call
    // per array rather than a test per element.
    struct ArrayForms
    {
        void (*exp) (const double*, double*, int) noexcept;
        void (*log10) (const double*, double*, int) noexcept;
        void (*expOfModerate) (const double*, double*, int) noexcept;
    };

    // A form this build lacks falls through to scalar. Whether the processor can run a compiled
    // form is not checked here: asking for avx2 without AVX2 support would execute illegal
    // instructions, so canRun must have said yes.
    const ArrayForms& arrayForms (PortableMaths::Instructions instructions) noexcept
    {
        // Constant-initialised statics: the returned reference stays valid, and no call pays for a
        // guarded first-time setup.
        static constexpr ArrayForms scalar { scalarMaths::overArray<ScalarLanes, scalarMaths::expLanes<ScalarLanes>>,
                                             scalarMaths::overArray<ScalarLanes, scalarMaths::log10Lanes<ScalarLanes>>,
                                             scalarMaths::overArray<ScalarLanes,
                                                                    scalarMaths::expOfModerate<ScalarLanes>> };
#if KAVER_SSE2_MATHS
        static constexpr ArrayForms sse2 { sse2Maths::overArray<Sse2Lanes, sse2Maths::expLanes<Sse2Lanes>>,
                                           sse2Maths::overArray<Sse2Lanes, sse2Maths::log10Lanes<Sse2Lanes>>,
                                           sse2Maths::overArray<Sse2Lanes, sse2Maths::expOfModerate<Sse2Lanes>> };
        if (instructions == PortableMaths::Instructions::sse2)
            return sse2;
#endif
#if KAVER_AVX2_MATHS
        static constexpr ArrayForms avx2 { avx2Maths::overArray<Avx2Lanes, avx2Maths::expLanes<Avx2Lanes>>,
                                           avx2Maths::overArray<Avx2Lanes, avx2Maths::log10Lanes<Avx2Lanes>>,
                                           avx2Maths::overArray<Avx2Lanes, avx2Maths::expOfModerate<Avx2Lanes>> };
        if (instructions == PortableMaths::Instructions::avx2)
            return avx2;
#endif
        (void) instructions;
        return scalar;
    }
} // namespace

bool PortableMaths::canRun (Instructions instructions) noexcept
{
    switch (instructions)
    {
        case Instructions::scalar:
            return true;
        case Instructions::sse2:
            // A build-time answer is enough, since the compiler then already assumes SSE2
            // throughout.
            return KAVER_SSE2_MATHS != 0;
        case Instructions::avx2:
#if KAVER_AVX2_MATHS
            // The C runtime's check covers the system's support too (the AVX registers saved on a
            // switch); run again here for code that asks before it has run at load.
            __builtin_cpu_init();
            return __builtin_cpu_supports ("avx2");
#else
            return false;
#endif
    }
    return false;
}

PortableMaths::Instructions PortableMaths::fastest() noexcept
{
    // Widest first, so the first form that can run is the fastest.
    for (const auto instructions : { Instructions::avx2, Instructions::sse2 })
        if (canRun (instructions))
            return instructions;
    return Instructions::scalar;
}

double PortableMaths::exp (double x) noexcept
{
    // One lane through the same kernel as the arrays, which keeps single and array results alike.
    return scalarMaths::expLanes (ScalarLanes { x }).value;
}

double PortableMaths::log10 (double x) noexcept
{
    return scalarMaths::log10Lanes (ScalarLanes { x }).value;
}

void PortableMaths::exp (const double* x, double* result, int count, Instructions instructions) noexcept
{
    arrayForms (instructions).exp (x, result, count);
}

void PortableMaths::log10 (const double* x, double* result, int count, Instructions instructions) noexcept
{
    arrayForms (instructions).log10 (x, result, count);
}

void PortableMaths::expOfModerate (const double* x, double* result, int count, Instructions instructions) noexcept
{
    arrayForms (instructions).expOfModerate (x, result, count);
}
} // namespace kaver
