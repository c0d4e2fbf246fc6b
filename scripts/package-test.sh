#!/usr/bin/env bash
# Makes the Debian package from a built tree, installs it into a scratch root and starts the
# installed game there offscreen, checking that it runs from the installed paths alone.
#   scripts/package-test.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vorlane-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package-test: $*" >&2; exit 1; }

# A package of its own, so a test run beside others never reads a half-written one.
(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$scratch"/out/vorlane_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no package was made"

# Its dependencies resolve on this system (apt reads them; nothing is installed).
if command -v apt-get >/dev/null 2>&1; then
  apt-get install --simulate -qq "$deb" >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log" >&2; fail "the package's dependencies do not resolve"; }
fi

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/vorlane usr/bin/vorlane-cli usr/bin/vorlane-server \
            usr/share/applications/org.vorlane.game.desktop usr/share/metainfo/org.vorlane.game.metainfo.xml \
            usr/share/icons/hicolor/48x48/apps/org.vorlane.game.png usr/share/icons/hicolor/512x512/apps/org.vorlane.game.png \
            usr/share/vorlane/localizable/en.string usr/share/vorlane/puzzle/puzzle0.dat; do
  [ -e "$root/$file" ] || fail "the package lacks $file"
done
grep -qx 'Exec=vorlane' "$root/usr/share/applications/org.vorlane.game.desktop" || fail "the menu entry does not start vorlane"
grep -qx 'Icon=org.vorlane.game' "$root/usr/share/applications/org.vorlane.game.desktop" || fail "the menu entry names no icon"

# The installed game, far from the build tree: it must find its resources under its prefix.
cat >"$scratch/script.txt" <<SCRIPT
wait 3
dump $scratch/tree.json
quit
SCRIPT
(cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/vorlane" --offscreen --verbose \
   --data-dir "$scratch/data" --script "$scratch/script.txt" >"$scratch/game.log" 2>&1) || { cat "$scratch/game.log" >&2; fail "the installed game did not run"; }
grep -q "resources from $root/usr/share/vorlane" "$scratch/game.log" || { cat "$scratch/game.log" >&2; fail "the installed game did not read its installed resources"; }
grep -q '"PlayScene"' "$scratch/tree.json" || fail "the installed game did not reach the play page"
[ -e "$scratch/data/RootDirectory/puzzle/easy0.dat" ] || fail "the installed game did not unpack its puzzles"
"$root/usr/bin/vorlane" --version | grep -q '^vorlane ' || fail "--version"
echo "package-test: $(basename "$deb") installs into a scratch root and its game starts from there"
