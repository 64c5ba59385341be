#!/usr/bin/env bash
# Installs this build into a fresh prefix with cmake --install, moves the
# prefix elsewhere, and runs the installed game and tools from an unrelated
# folder: everything a desktop expects is there, and the game reads its
# packaged data next to itself. (scripts/install-check does the same from
# a copy of the source tree that is deleted before the game runs.)
set -euo pipefail
build="$1"
work="$(mktemp -d -t gridbeam-install-XXXXXX)"
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
prefix="$work/moved"
for file in bin/gridbeam bin/gridbeam-replay bin/gridbeam-solve bin/gridbeam-map bin/gridbeam-art-sheet bin/gridbeam-generate \
            share/applications/gridbeam.desktop share/icons/hicolor/48x48/apps/gridbeam.png \
            share/icons/hicolor/256x256/apps/gridbeam.png share/gridbeam/CampaignMaps/Map1.gsv \
            share/gridbeam/examples/mirrors.txt; do
  [ -f "$prefix/$file" ] || { echo "install: $file is missing" >&2; exit 1; }
done
grep -q "^Exec=$work/first/bin/gridbeam$" "$prefix/share/applications/gridbeam.desktop" ||
  { echo "install: the desktop entry does not name the installed game" >&2; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/gridbeam.desktop"
fi

mkdir "$work/elsewhere"
cd "$work/elsewhere"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/home" ASAN_OPTIONS=detect_leaks=0
"$prefix/bin/gridbeam" --help | grep -q "The packaged data is read from $prefix/share/gridbeam\." ||
  { echo "install: the game does not read the data next to it" >&2; "$prefix/bin/gridbeam" --help | tail -1 >&2; exit 1; }
"$prefix/bin/gridbeam-replay" "$prefix/share/gridbeam/CampaignMaps/Map1.gsv" F | grep -q '"outcome":"victory"'
"$prefix/bin/gridbeam" --campaign 1 --actions F --screenshot shot.png --frames 30 2>/dev/null
[ -s shot.png ] || { echo "install: the installed game drew nothing" >&2; exit 1; }
echo "installed, moved and run: $prefix"
