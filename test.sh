#!/usr/bin/env bash
# Installs what is missing, checks the formatting of the C++ files, builds
# Strumvale with its tests (warnings are errors) and runs them: once in a
# normal build, once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
. cmake/install-deps.sh
strumvale_install_deps
jobs=$(nproc)

# Any difference from .clang-format fails the run, naming file and line.
find src tests bench -name '*.cpp' -o -name '*.h' | sort |
  xargs clang-format --dry-run --Werror

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRUMVALE_WERROR=ON
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DSTRUMVALE_SANITIZE=ON -DSTRUMVALE_BENCH=OFF -DSTRUMVALE_WERROR=ON
cmake --build build-asan -j "$jobs"
(cd build-asan && \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS="suppressions=$(pwd)/../tests/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j "$jobs")
