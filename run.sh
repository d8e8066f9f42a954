#!/usr/bin/env bash
# Installs what is missing, builds Strumvale and starts it.
# Usage: ./run.sh [score file]
set -euo pipefail
cd "$(dirname "$0")"
here=$(pwd)
. cmake/install-deps.sh
strumvale_install_deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target strumvale
cd - >/dev/null
exec "$here/build/src/app/strumvale" "$@"
