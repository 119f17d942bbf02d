#!/bin/sh
# Every test runs with a private runtime folder in the build tree (cmake/test_environment.cmake.in),
# and a Qt test executable that lists its tests, as CTest's discovery does, says nothing about it.
# Usage: runtime_dir_test.sh BUILD_DIR QT_TEST_EXECUTABLE
set -u
expected=$1/test-runtime
[ "${XDG_RUNTIME_DIR:-}" = "$expected" ] || { echo "FAIL: XDG_RUNTIME_DIR is '${XDG_RUNTIME_DIR:-}', not $expected"; exit 1; }
mode=$(stat -c '%a %u' "$expected") || exit 1
[ "$mode" = "700 $(id -u)" ] || { echo "FAIL: $expected has mode and owner $mode, not 700 $(id -u)"; exit 1; }
said=$(QT_QPA_PLATFORM=offscreen "$2" --gtest_list_tests 2>&1 >/dev/null)
[ -z "$said" ] || { echo "FAIL: listing the tests of $2 printed:"; printf '%s\n' "$said"; exit 1; }
echo "PASS"
