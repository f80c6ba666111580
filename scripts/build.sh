#!/bin/bash
# Builds the Windows executable (build/windows), the Linux build
# (build/native) and its unit tests under ASan and UBSan (build/sanitize)
# from this source tree. The fuzz targets have their own script, fuzz.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

[ -f build/windows/build.ninja ] && [ -f build/native/build.ninja ] && [ -f build/sanitize/build.ninja ] ||
  echo "Configuring and building build/windows, build/native and build/sanitize (a few minutes the first time)"
cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build build/windows -j"$jobs"

cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTOLVEK_WINDOWS_EXE="$PWD/build/windows/TolvekNoAD.exe" \
      -DTOLVEK_STANDIN_MESSENGER="$PWD/build/windows/tests/TolvekMain.exe" >/dev/null
cmake --build build/native -j"$jobs"

# No Wine end-to-end tests here: they run the Windows build, not this one.
CC=gcc CXX=g++ cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTOLVEK_SANITIZE=ON -DTOLVEK_WINDOWS_EXE= >/dev/null
cmake --build build/sanitize -j"$jobs"

# What a user downloads.
scripts/release.sh
