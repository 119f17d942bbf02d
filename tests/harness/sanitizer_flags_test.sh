#!/bin/sh
# The sanitizers given in CMAKE_CXX_FLAGS, as a distribution or a user gives them, rather than by
# QVT_SANITIZE: the platform layer without Qt Widgets must not name QWidget's type (the vptr
# check would), or qvtplot, which links that layer without Qt Widgets, fails to link.
# Usage: sanitizer_flags_test.sh SOURCE_DIR BUILD_DIR [COMPILER_LAUNCHER]
set -u
source=$1
build=$2
launcher=${3:-}
flags="-fsanitize=address,undefined"
cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQVT_BUILD_TESTS=OFF \
    -DQVT_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
    ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher"} >"$build.log" 2>&1 ||
    { echo "FAIL: cmake could not configure $build"; tail -20 "$build.log"; exit 1; }
cmake --build "$build" -j 2 --target qvt_platform_without_widgets >>"$build.log" 2>&1 ||
    { echo "FAIL: the platform layer did not build with $flags"; tail -20 "$build.log"; exit 1; }
library=$(find "$build/platform" -name 'libqvt_platform_without_widgets.a' | head -n 1)
named=$(nm -C "$library" | grep -c 'U typeinfo for QWidget')
[ "$named" -eq 0 ] || { echo "FAIL: the platform layer without widgets names QWidget's type $named times"; exit 1; }
echo "PASS"
