#!/usr/bin/env bash
# Installs what is missing and builds into build/ (extra arguments go to CMake's configure step).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja "$@"
cmake --build build -j"$(nproc)"
