#!/usr/bin/env bash
# How soon the client's window shows what happens, under Xvfb against the
# reference game server: Enter to the local echo on screen, and a line the
# server sends (its "marker" command, sent a second or two later with the
# time it went out) to the screen. A band over the main display's newest rows
# is polled every millisecond. Prints the median and the 90th percentile of
# each; target: both at most 40 ms at p90.
# Build first: cmake --build build --target tolvik reference_game_server screen_latency
#   bench/screen_latency.sh [build dir, default build] [rounds, default 20]
set -euo pipefail
build=$(readlink -f "${1:-build}")
rounds=${2:-20}
source "$(dirname "$0")/../tests/gui/private_display.sh"
fail() { echo "screen latency: $*"; exit 1; }

for program in app/tolvik tools/reference_game_server bench/screen_latency; do
  [[ -x "$build/$program" ]] || fail "no $build/$program: build the targets tolvik, reference_game_server and screen_latency"
done

start_private_display || fail "Xvfb did not start"
"$build/tools/reference_game_server" >"$work/server.log" 2>&1 &
pids+=($!)
until grep -q "^listening" "$work/server.log"; do sleep 0.05; done
read -r _ _ text_port _ rpc_port < <(grep "^listening" "$work/server.log")

env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$work/home" \
  "$build/app/tolvik" --data-dir "$work/data" --server "127.0.0.1:$text_port:$rpc_port" >/dev/null 2>&1 &
client=$!
pids+=($client)
for _ in $(seq 1 600); do grep -q "^rpc versioninfo" "$work/server.log" && break; sleep 0.05; done
grep -q "^rpc versioninfo" "$work/server.log" || fail "the client did not connect"
window=$(xdotool search --onlyvisible --name '^Quorvane$' | head -n1)
[[ -n $window ]] || fail "no window"
xdotool mousemove --window "$window" 500 640 windowfocus --sync "$window" || fail "could not focus the window"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The newest rows of the main display (default layout, 984 x 728): every new
# line scrolls them.
band="600x60+$((X + 100))+$((Y + 510))"
sleep 1

echo_ms=()
line_ms=()
for _ in $(seq 1 "$rounds"); do
  # Enter on a typed word: its echo is the first change.
  xdotool type --delay 10 -- "xyzzy"
  sleep 0.3
  echo_ms+=("$("$build/bench/screen_latency" key "$band" Return)")
  sleep 0.5
  # The marker: typed and echoed first, then the line the server sends.
  xdotool type --delay 10 -- "marker"
  xdotool key Return
  sleep 0.4
  marks=$(grep -c "^marker sent" "$work/server.log" || true)
  shown=$("$build/bench/screen_latency" change "$band")
  for _ in $(seq 1 50); do (($(grep -c "^marker sent" "$work/server.log" || true) > marks)) && break; sleep 0.05; done
  sent=$(grep "^marker sent" "$work/server.log" | tail -n1 | awk '{print $3}')
  line_ms+=("$(awk -v a="$shown" -v b="$sent" 'BEGIN { printf "%.1f", a < 0 ? -1 : a - b }')")
  sleep 0.3
done

# Median and 90th percentile (nearest rank) of the arguments.
stats() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    m = v[int((NR + 1) / 2)]; p = v[int(NR * 0.9 + 0.999)]
    printf "median %.1f ms, p90 %.1f ms (of %d)", m, p, NR }'
}
echo "Enter to the echo:    $(stats "${echo_ms[@]}") (target p90 40)"
echo "server line to screen: $(stats "${line_ms[@]}") (target p90 40)"
