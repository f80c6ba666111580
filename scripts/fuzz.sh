#!/bin/bash
# Builds the libFuzzer targets (build/fuzz, clang) and runs each through CTest
# for the given number of seconds, 10 by default: `scripts/fuzz.sh 600` for a
# longer run. Inputs that break a target land in build/fuzz/tests/fuzz/work/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
jobs=$(nproc)

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTOLVEK_FUZZ=ON -DTOLVEK_TESTS=OFF -DTOLVEK_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build build/fuzz -j"$jobs"
ctest --test-dir build/fuzz --output-on-failure -j"$jobs"
