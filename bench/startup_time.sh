#!/usr/bin/env bash
# Start-up time of the game: from launching gridbeam to its first drawn
# menu frame, with a whole campaign's map files (233: maps 1-42, 100-199
# and 200-290, 24 x 24 each) in a packaged-data folder and a full store of
# 200 custom maps in the user folder, all made here in a temporary folder.
# Runs the game RUNS times (after one warm-up run) and prints each time and
# the median, in milliseconds. Without a display it runs under xvfb-run.
#
#   [CORES=K] bench/startup_time.sh [BUILD_DIR] [RUNS] [MAPS] [MAP_FILE]
#                                   (defaults: build/release, 15, full, none)
#
# MAPS "none" leaves both folders empty: the same start without map files,
# to tell their share from the window's. With MAP_FILE the game starts on
# that map (--map MAP_FILE) instead of the menu: its first board frame,
# e.g. data/examples/showcase.txt for a 24 x 24 board.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
runs="${2:-15}"
maps="${3:-full}"
map_file="${4:-}"
game="$build/gridbeam"
maptool="$build/gridbeam-map"
[ -x "$game" ] && [ -x "$maptool" ] || { echo "build gridbeam and gridbeam-map in $build first" >&2; exit 2; }
open=()
if [ -n "$map_file" ]; then
  [ -f "$map_file" ] || { echo "no map file $map_file" >&2; exit 2; }
  open=(--map "$(cd "$(dirname "$map_file")" && pwd)/$(basename "$map_file")")
fi

. "$root/bench/cores.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
packaged="$work/packaged/CampaignMaps"
custom="$work/xdg/Gridbeam/gridbeam/CustomMaps"
mkdir -p "$packaged" "$custom"
# What an installed game has beside its maps: the packaged board art, when
# the build makes it (without it the game draws the art at start-up).
[ -d "$build/data/art" ] && cp -r "$build/data/art" "$work/packaged/"

# A 24 x 24 map: a metal ring, a few blocks and walls that vary with n.
map_text() {
  local n=$1 campaign=$2 x y row
  echo "gridbeam-map 1"
  echo "size 24 24"
  echo "mapID $n"
  echo "campaignmap $campaign"
  echo "difficulty $((n % 5))"
  echo "mapauthor \"Bench\""
  echo "name \"Map $n\" \"Mapa $n\""
  for layer in walls blocks tanks; do
    echo "$layer"
    for ((y = 23; y >= 0; y--)); do
      row=""
      for ((x = 0; x < 24; x++)); do
        local t="."
        if [ $layer = walls ] && { [ $x = 0 ] || [ $y = 0 ] || [ $x = 23 ] || [ $y = 23 ] || [ $(((x * 7 + y * 3 + n) % 23)) = 0 ]; }; then t=1
        elif [ $layer = blocks ] && [ $(((x * 5 + y * 11 + n) % 31)) = 0 ] && [ $x -gt 1 ] && [ $y -gt 1 ] && [ $x -lt 22 ] && [ $y -lt 22 ]; then t=1
        elif [ $layer = tanks ] && [ $x = 1 ] && [ $y = 1 ]; then t=player
        fi
        row+="$t "
      done
      echo "${row% }"
    done
  done
}

make_map() {  # number, campaign flag, output file
  map_text "$1" "$2" > "$work/map.txt"
  "$maptool" build "$work/map.txt" "$3" > /dev/null
}
if [ "$maps" != none ]; then
  for n in $(seq 1 42) $(seq 100 199) $(seq 200 290); do make_map "$n" true "$packaged/Map$n.gsv"; done
  for n in $(seq 1 200); do make_map "$n" false "$custom/Map$n.gsv"; done
fi
echo "maps: $(ls "$packaged" | wc -l) campaign, $(ls "$custom" | wc -l) custom" >&2

cat > "$work/run.sh" <<RUN
#!/usr/bin/env bash
set -euo pipefail
export XDG_DATA_HOME="$work/xdg"
one() {
  local t0 t1
  t0=\$(date +%s%N)
  t1=\$($pin "$game" --data "$work/packaged" ${open[*]:+${open[*]@Q}} --first-frame-time 2>/dev/null | tail -1)
  echo \$(((t1 - t0) / 1000))
}
one > /dev/null  # warm-up: the files are in the page cache from here on
for i in \$(seq 1 $runs); do one; done
RUN
chmod +x "$work/run.sh"
if [ -n "${DISPLAY:-}" ]; then times="$("$work/run.sh")"
else times="$(xvfb-run -a -s "-screen 0 1920x1080x24" "$work/run.sh")"; fi

echo "$times" | awk '{ printf "run %2d: %.1f ms\n", NR, $1 / 1000 }'
echo "$times" | sort -n | awk '{ v[NR] = $1 } END {
  m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "median of %d runs: %.1f ms (min %.1f, max %.1f)\n", NR, m / 1000, v[1] / 1000, v[NR] / 1000 }'
