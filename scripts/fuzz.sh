#!/bin/bash
# Builds the libFuzzer targets (build/fuzz, clang) and runs each through CTest
# for the given number of seconds, 10 by default: `scripts/fuzz.sh 600` for a
# longer run. Inputs that break a target land in build/fuzz/tests/fuzz/work/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-steps.sh
seconds=${1:-10}

CC=clang CXX=clang++ configure build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DTOLVEK_FUZZ=ON -DTOLVEK_TESTS=OFF -DTOLVEK_FUZZ_SECONDS="$seconds"
build build/fuzz
ctest --test-dir build/fuzz --output-on-failure -j"$jobs"
