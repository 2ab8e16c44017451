# Sourced by the window tests and benchmarks: a work directory and a private
# Xvfb display for one run, both gone when the script exits, with the
# processes the script adds to `pids`.
work=$(mktemp -d)
pids=()
# Newest first: a client is gone before its display.
private_display_cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap private_display_cleanup EXIT

# Starts Xvfb on a free display number and exports DISPLAY; 1 when it failed.
start_private_display() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do
    if [[ -s "$work/display" ]]; then
      export DISPLAY=":$(head -n1 "$work/display")"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
