#!/usr/bin/env bash
# Installs the Debian packages Vorlane needs to build, run and test.
# This list is the one place where the project's system dependencies are named;
# every other script calls this one first. Packages already present are left alone.
set -euo pipefail

PACKAGES=(
  # toolchain
  cmake ninja-build pkg-config g++ git
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  # formats
  libtinyxml2-dev rapidjson-dev libminizip-dev zlib1g-dev libfmt-dev
  # engine: window, input, sound, drawing, text, network
  libsdl2-dev libsdl2-mixer-dev libcairo2-dev libpango1.0-dev libcurl4-openssl-dev
  fonts-dejavu-core fonts-wqy-microhei
  # asset generator: MP3 encoding
  libmp3lame-dev
  # the Debian package (cpack -G DEB reads the programs' library dependencies)
  dpkg-dev
  # reference game server (later)
  libsqlite3-dev libsodium-dev
  # game server: HTTP layer, PostgreSQL client, and a real PostgreSQL for its tests
  libmicrohttpd-dev libpq-dev postgresql
  # fuzzing (scripts/fuzz.sh): clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
