#!/bin/sh
# Installs what is missing, builds everything and runs every test through CTest.
set -e
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh --test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600
