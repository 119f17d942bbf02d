#!/bin/sh
# Installs what the program needs and is missing, builds the program and starts it. Where there
# is no display (an ssh session, a container) it draws one of the example graphs to a PNG file
# instead.
set -e
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
# Only the program and qvtplot: the tests and benchmarks (and what they need) are the test
# command's.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQVT_BUILD_TESTS=OFF -DQVT_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build -j "$(nproc)" --target quorvantigraph qvtplot
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
    picture="$PWD/build/swept_family.png"
    build/tools/qvtplot/qvtplot render examples/swept_family.qvt -o "$picture"
    echo "No display here, so the program cannot open its windows."
    echo "Drew examples/swept_family.qvt with qvtplot render into $picture"
    exit 0
fi
if [ -x build/shell/quorvantigraph ]; then
    exec build/shell/quorvantigraph
fi
exec build/tools/qvtplot/qvtplot --help
