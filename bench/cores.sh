# Sourced by the bench scripts. CORES (e.g. CORES=3 or CORES=2,3) pins the
# measured program to those processors (taskset -c), so that other work on
# the machine moves less of the figure; `pin` is the prefix for its command.
pin=""
if [ -n "${CORES:-}" ]; then
  command -v taskset > /dev/null || { echo "CORES needs taskset (util-linux)" >&2; exit 2; }
  taskset -c "$CORES" true 2> /dev/null || { echo "CORES=$CORES: not processors taskset can use" >&2; exit 2; }
  pin="taskset -c $CORES"
fi
