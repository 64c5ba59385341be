#!/usr/bin/env bash
# CPU time per drawn frame of the real window under Xvfb on a map: the
# game's user + system time (GNU time) for LONG frames less that for SHORT
# frames, over the difference, so start-up drops out. Repeats RUNS times and
# prints the median in ms. OPTIONS go to the game as they stand, e.g.
# "--renderer software" or "--renderer accelerated" to compare the two.
#
#   [CORES=K] bench/frame_cpu.sh [BUILD_DIR] [MAP] [RUNS] [OPTIONS] [SHORT] [LONG]
#       (defaults: build/release, data/examples/showcase.txt, 5, none, 30, 330)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
map="${2:-$root/data/examples/showcase.txt}"
runs="${3:-5}"
options="${4:-}"
short="${5:-30}"
long="${6:-330}"
[ -x "$build/gridbeam" ] || { echo "build gridbeam in $build first" >&2; exit 2; }
. "$root/bench/cores.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/run.sh" <<RUN
#!/usr/bin/env bash
set -euo pipefail
export XDG_DATA_HOME="$work/xdg"
cpu() { /usr/bin/time -f "%U %S" $pin "$build/gridbeam" --map "$map" --screenshot "$work/shot.png" --frames \$1 $options 2>&1 >/dev/null | tail -1 | awk '{ print \$1 + \$2 }'; }
for i in \$(seq 1 $runs); do
  a=\$(cpu $short); b=\$(cpu $long)
  awk -v a="\$a" -v b="\$b" 'BEGIN { printf "%.3f\n", (b - a) * 1000 / ($long - $short) }'
done
RUN
chmod +x "$work/run.sh"
if [ -n "${DISPLAY:-}" ]; then out="$("$work/run.sh")"
else out="$(xvfb-run -a -s "-screen 0 1920x1080x24" "$work/run.sh")"; fi
echo "$out" | awk '{ printf "run %d: %.2f ms per frame\n", NR, $1 }'
echo "$out" | sort -n | awk '{ v[NR] = $1 } END {
  m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "median of %d runs: %.2f ms CPU per frame\n", NR, m }'
