#!/usr/bin/env bash
# The solver as a player's tool runs it: gridbeam-solve on the benchmark's
# two maps (bench/maps, the same ones bench/game_solver.cpp searches), with
# the benchmark's state limit. For each build, each map and each round it
# prints the states expanded per second as the tool reports them (states
# over its "seconds") and the whole run's wall time (start-up, set-up and
# the check of the answer included), then the medians. With a second build
# folder the two are run in turn, round by round, so that both are measured
# in the same sitting.
#
#   [CORES=K] bench/solve_cli.sh [BUILD_DIR] [OTHER_BUILD_DIR] [ROUNDS] [MAX_STATES]
#                                (defaults: build/release, none, 5, 20000)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
builds=("${1:-$root/build/release}")
[ -n "${2:-}" ] && builds+=("$2")
rounds="${3:-5}"
max_states="${4:-20000}"
case "$rounds$max_states" in *[!0-9]*) echo "ROUNDS and MAX_STATES are whole numbers" >&2; exit 2 ;; esac
for b in "${builds[@]}"; do
  [ -x "$b/gridbeam-solve" ] || { echo "build gridbeam-solve in $b first" >&2; exit 2; }
done
. "$root/bench/cores.sh"
maps=("$root/bench/maps/ten-by-ten.txt" "$root/bench/maps/twenty-four.txt")

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
median() { sort -g | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

for ((r = 1; r <= rounds; ++r)); do
  for i in "${!builds[@]}"; do
    for m in "${maps[@]}"; do
      name="$(basename "$m" .txt)"
      start=$(date +%s%N)
      out="$($pin "${builds[$i]}/gridbeam-solve" "$m" --max-states "$max_states")"
      end=$(date +%s%N)
      states="$(sed -n 's/.*"states":\([0-9]*\).*/\1/p' <<<"$out")"
      seconds="$(sed -n 's/.*"seconds":\([0-9.e+-]*\).*/\1/p' <<<"$out")"
      [ -n "$states" ] && [ -n "$seconds" ] || { echo "unexpected answer: $out" >&2; exit 1; }
      rate="$(awk -v s="$states" -v t="$seconds" 'BEGIN {printf "%.0f", s / t}')"
      wall="$(( (end - start) / 1000000 ))"
      echo "round $r  build $((i + 1))  $name  $states states  $rate states/s  wall ${wall} ms"
      echo "$rate" >> "$work/rate-$i-$name"
      echo "$wall" >> "$work/wall-$i-$name"
    done
  done
done
for i in "${!builds[@]}"; do
  for m in "${maps[@]}"; do
    name="$(basename "$m" .txt)"
    echo "median  build $((i + 1)) (${builds[$i]})  $name  $(median < "$work/rate-$i-$name") states/s  wall $(median < "$work/wall-$i-$name") ms"
  done
done
