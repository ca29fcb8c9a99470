# Sourced by the build scripts: compile through ccache when it is installed. Paths are taken
# relative to the checkout, so another clone of the project reuses what this one compiled (JUCE
# above all); a cold cache only costs the plain compile.
compiler_cache_options=()
if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
    export CCACHE_NOHASHDIR=1
    compiler_cache_options=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
