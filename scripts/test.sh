#!/bin/sh
# Installs what is missing, builds everything and runs every test through CTest, in three builds,
# then builds the Debian package and checks it:
#   build           the program and the whole suite, where a compiler warning is an error
#   build-sanitize  the whole suite again, with AddressSanitizer and UndefinedBehaviorSanitizer
#   build-fuzz      the fuzzers, with clang, each run for about a minute (fuzz/CMakeLists.txt)
#   build-package   the Release build that scripts/package.sh packs (tests/packaging/package_test.sh)
# Each stage prints its time. A failing stage does not stop the ones after it, but the script
# ends with a non-zero status when any stage failed.
set -u
cd "$(dirname "$0")/.." || exit 1
sh scripts/install-deps.sh --test || exit 1
jobs=$(nproc)
failed=""

# stage NAME COMMAND...: runs the command and notes how long it took and whether it failed.
stage() {
    name=$1
    shift
    echo "== $name"
    begin=$(date +%s)
    if "$@"; then
        result=passed
    else
        result=FAILED
        failed="$failed; $name"
    fi
    echo "== $name: $result in $(($(date +%s) - begin)) s"
    [ "$result" = passed ]
}

build() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQVT_BUILD_TESTS=ON \
        -DQVT_BUILD_BENCHMARKS=ON -DQVT_WARNINGS_AS_ERRORS=ON >/dev/null &&
        cmake --build build -j "$jobs"
}
build_sanitized() {
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQVT_SANITIZE=ON \
        -DQVT_BUILD_TESTS=ON >/dev/null &&
        cmake --build build-sanitize -j "$jobs"
}
build_fuzzers() {
    cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DQVT_BUILD_FUZZERS=ON >/dev/null && cmake --build build-fuzz --target qvt_fuzzers -j "$jobs"
}
# The package as scripts/package.sh builds it, whose last line names it, then its checks.
package_and_check() {
    if ! out=$(sh scripts/package.sh); then
        printf '%s\n' "$out" | tail -40
        return 1
    fi
    deb=$(printf '%s\n' "$out" | tail -1)
    echo "built $deb"
    sh tests/packaging/package_test.sh "$deb"
}

started=$(date +%s)
if stage "build" build; then
    stage "tests" ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600
fi
if stage "sanitized build" build_sanitized; then
    stage "sanitized tests" ctest --test-dir build-sanitize --output-on-failure -j "$jobs" --timeout 900
fi
if stage "fuzzer build" build_fuzzers; then
    stage "fuzz runs" ctest --test-dir build-fuzz -L fuzz --output-on-failure -j "$jobs"
    cat build-fuzz/fuzz/*/*-run/summary.txt 2>/dev/null
fi
stage "package" package_and_check

echo "== all stages: $(($(date +%s) - started)) s"
if [ -n "$failed" ]; then
    echo "FAILED:${failed#;}"
    exit 1
fi
echo "every stage passed"
