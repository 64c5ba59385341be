#!/usr/bin/env bash
# Peak resident memory of the game on a map for N frames under Xvfb (GNU
# time's maximum resident set), and the game's own share: that peak less an
# empty window's with the same renderer (bench/empty_window). Repeats RUNS
# times and prints the medians, in MB.
#
#   [CORES=K] bench/peak_memory.sh [BUILD_DIR] [MAP] [FRAMES] [RUNS] [EMPTY_WINDOW]
#       (defaults: build/release, data/examples/showcase.txt, 120, 5,
#        BUILD_DIR/bench/empty_window)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
map="${2:-$root/data/examples/showcase.txt}"
frames="${3:-120}"
runs="${4:-5}"
empty="${5:-$build/bench/empty_window}"
[ -x "$build/gridbeam" ] && [ -x "$empty" ] || { echo "build gridbeam and empty_window first" >&2; exit 2; }
. "$root/bench/cores.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat > "$work/run.sh" <<RUN
#!/usr/bin/env bash
set -euo pipefail
export XDG_DATA_HOME="$work/xdg"
peak() { /usr/bin/time -v $pin "\$@" 2>&1 >/dev/null | awk '/Maximum resident/ { print \$6 }'; }
# The empty window picks its renderer as the game does ("auto"); a game
# that reports none (an older build) made an accelerated one.
log=\$("$build/gridbeam" --map "$map" --screenshot "$work/shot.png" --frames 1 --verbose 2>&1 || true)
case "\$log" in *"Renderer: "*) kind=auto ;; *) kind=accelerated ;; esac
# The run ends after its frames without a screenshot where the build can
# (a screenshot's pixels and their PNG copy are ~7 MB at 1280x720 that no
# player's run has); older builds end with one.
if "$build/gridbeam" --help 2>&1 | grep -q "alone, quit"; then measure=""
else measure="--screenshot $work/shot.png"; echo "(this build ends with a screenshot)"; fi
echo "renderer \$kind"
for i in \$(seq 1 $runs); do
  echo "game \$(peak "$build/gridbeam" --map "$map" \$measure --frames $frames)"
  echo "empty \$(peak "$empty" $frames \$kind)"
done
RUN
chmod +x "$work/run.sh"
if [ -n "${DISPLAY:-}" ]; then out="$("$work/run.sh")"
else out="$(xvfb-run -a -s "-screen 0 1920x1080x24" "$work/run.sh")"; fi

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
game=$(echo "$out" | awk '$1 == "game" { print $2 }' | median)
floor=$(echo "$out" | awk '$1 == "empty" { print $2 }' | median)
echo "$out" | awk '$1 == "renderer" { print; next } { printf "%-5s %.1f MB\n", $1, $2 / 1024 }'
awk -v g="$game" -v f="$floor" 'BEGIN {
  printf "median peak: game %.1f MB, empty window %.1f MB, the game'"'"'s own %.1f MB\n", g / 1024, f / 1024, (g - f) / 1024 }'
