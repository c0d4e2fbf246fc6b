#!/usr/bin/env bash
# Installs what is missing, builds only what the game needs, and starts it (arguments go to
# the game).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build -j"$(nproc)" --target vorlane_game
exec build/vorlane "$@"
