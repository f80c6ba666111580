#!/bin/bash
# Builds the Windows executable (build/windows) and the Linux build
# (build/native) from this source tree.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build build/windows -j"$jobs"

cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTOLVEK_WINDOWS_EXE="$PWD/build/windows/TolvekNoAD.exe" \
      -DTOLVEK_STANDIN_MESSENGER="$PWD/build/windows/tests/TolvekMain.exe" >/dev/null
cmake --build build/native -j"$jobs"

# What a user downloads.
cmake --install build/windows --prefix build/release >/dev/null
