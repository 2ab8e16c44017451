#!/usr/bin/env bash
# Whole-program figures of the client's window under Xvfb, against the
# reference game server: milliseconds from starting the process until the
# window is mapped and until its background and logo are on the screen, and
# the client's CPU while it sits connected and idle.
#   bench/window_start_idle.sh [build dir, default build] [idle seconds, default 60]
set -euo pipefail
build=$(readlink -f "${1:-build}")
idle_seconds=${2:-60}
source "$(dirname "$0")/../tests/gui/private_display.sh"
start_private_display || { echo "Xvfb did not start"; exit 1; }

"$build/tools/reference_game_server" >"$work/server.log" 2>&1 &
pids+=($!)
until grep -q "^listening" "$work/server.log"; do sleep 0.05; done
read -r _ _ text_port _ rpc_port < <(grep "^listening" "$work/server.log")

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# Gold of the logo in the top left corner: the window has painted.
logo_shown() {
  [[ $(import -window root -crop 100x50+0+0 +repage -format '%[fx:int(255*maxima.r)]' info: 2>/dev/null) -gt 150 ]]
}

start=$(now_ms)
env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$work/home" \
  "$build/app/tolvik" --data-dir "$work/data" --server "127.0.0.1:$text_port:$rpc_port" >/dev/null 2>&1 &
client=$!
pids+=($client)
# Polled every 10 ms: xdotool's own --sync waits half a second between looks.
until xdotool search --onlyvisible --name '^Quorvane$' >/dev/null 2>&1; do sleep 0.01; done
mapped=$(now_ms)
until logo_shown; do :; done
painted=$(now_ms)
echo "window mapped:        $((mapped - start)) ms after start"
echo "background and logo:  $((painted - start)) ms after start (screen polled; includes one screenshot)"

until grep -q "^rpc versioninfo" "$work/server.log"; do sleep 0.1; done
sleep 2
ticks() { awk '{print $14 + $15}' "/proc/$client/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$idle_seconds"
after=$(ticks)
awk -v t=$((after - before)) -v hz="$hz" -v s="$idle_seconds" \
  'BEGIN { printf "idle CPU:             %.2f %% of one core over %d s (%d ticks)\n", 100 * t / hz / s, s, t }'
