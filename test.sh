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

# The fuzz targets (tests/fuzz), where clang is present: built with libFuzzer
# and both sanitizers, then each run once over its seeds.
cxx=$(command -v clang++-14 || command -v clang++ || true)
if [ -n "$cxx" ]; then
  CXX="$cxx" cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSTRUMVALE_FUZZ=ON -DSTRUMVALE_TESTS=OFF -DSTRUMVALE_BENCH=OFF -DSTRUMVALE_WERROR=ON
  fuzzers=(fuzz_midifile fuzz_scorefile fuzz_tuningfile fuzz_copybuffer fuzz_settings)
  cmake --build build-fuzz -j "$jobs" --target "${fuzzers[@]}"
  for f in "${fuzzers[@]}"; do
    echo "== replay of $f over tests/fuzz/corpus/$f"
    LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0" \
      "build-fuzz/tests/fuzz/$f" -timeout=60 tests/fuzz/corpus/"$f"/*
  done
else
  echo "== no clang: the fuzz targets are not built"
fi
