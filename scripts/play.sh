#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game (arguments go to the game).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
if [ -x build/vorlane ]; then
  exec build/vorlane "$@"
fi
# Until the game window is built, show a numbered deal.
exec build/vorlane-cli deal "${1:-1}"
