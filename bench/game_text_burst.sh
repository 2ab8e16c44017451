#!/usr/bin/env bash
# Whole-program figures of the client taking a burst of game text: the
# reference game server sends a coloured game-text file (20 MB by default)
# as fast as the client reads it, over RPC ("rpc", the default) or over the
# TLS text port ("text": the client is started with no RPC server to reach
# and told "sconnect PORT"); the client runs under Xvfb with a private home
# and data directory. Prints the client's CPU seconds per MB (1 MB = 1000000
# bytes; utime + stime from the first byte until the client is idle again:
# its CPU still for a second once the server's "game text sent" and nothing
# is left unread on the connection), the wall
# time, the client's resident memory afterwards, and how often a band across
# the main display changed while the text streamed (checksums every 20 ms:
# the window keeps repainting while text pours in). Targets: RPC at most
# 0.02 CPU s/MB, the text port at most 0.10 CPU s/MB with at least 10
# changes a second.
# Build first: cmake --build build --target tolvik reference_game_server
# make_game_text_file screen_checksums
#   bench/game_text_burst.sh [build dir, default build] [MB, default 20] [rpc|text]
set -euo pipefail
build=$(readlink -f "${1:-build}")
megabytes=${2:-20}
mode=${3:-rpc}
[[ $mode == rpc || $mode == text ]] || { echo "game text burst: the mode is rpc or text"; exit 2; }
source "$(dirname "$0")/../tests/gui/private_display.sh"
fail() { echo "game text burst: $*"; exit 1; }

for program in app/tolvik tools/reference_game_server bench/make_game_text_file bench/screen_checksums; do
  [[ -x "$build/$program" ]] || fail "no $build/$program: build the targets tolvik, reference_game_server, make_game_text_file and screen_checksums"
done

bytes=$((megabytes * 1000000))
"$build/bench/make_game_text_file" "$bytes" "$work/game.txt" || fail "cannot make the game text file"
bytes=$(stat -c %s "$work/game.txt")  # make_game_text ends on a whole line

start_private_display || fail "Xvfb did not start"
"$build/tools/reference_game_server" --game-text-file "$work/game.txt" >"$work/server.log" 2>&1 &
pids+=($!)
until grep -q "^listening" "$work/server.log"; do sleep 0.05; done
read -r _ _ text_port _ rpc_port < <(grep "^listening" "$work/server.log")

# Over the text port the client first fails to reach an RPC port where
# nothing listens (port 1), then connects as told.
[[ $mode == text ]] && client_rpc_port=1 || client_rpc_port=$rpc_port
env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$work/home" \
  "$build/app/tolvik" --data-dir "$work/data" --server "127.0.0.1:$text_port:$client_rpc_port" >/dev/null 2>&1 &
client=$!
pids+=($client)

ticks() { awk '{print $14 + $15}' "/proc/$client/stat"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
hz=$(getconf CLK_TCK)
idle_ticks=$((hz / 50 + 1))  # at most this much CPU in a second counts as idle

window=""
for _ in $(seq 1 300); do
  window=$(xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null | head -n1 || true)
  [[ -n $window ]] && break
  sleep 0.05
done
[[ -n $window ]] || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$window")"
# A band across the main display, where the text scrolls past.
band="$((WIDTH - 200))x120+$((X + 100))+$((Y + HEIGHT * 2 / 5))"

# The server sends the file as soon as the client has authenticated (RPC)
# or connected (text port).
if [[ $mode == text ]]; then
  sleep 1
  xdotool mousemove --window "$window" 500 640 windowfocus --sync "$window" || fail "could not focus the window"
  xdotool type --delay 20 -- "sconnect $text_port"
  xdotool key Return
  ready="^text connected"
else
  ready="^rpc authenticated"
fi
for _ in $(seq 1 600); do grep -q "$ready" "$work/server.log" && break; sleep 0.05; done
grep -q "$ready" "$work/server.log" || fail "the client did not connect"
before=$(ticks)
started=$(now_ms)

# A checksum of the band every 20 ms while the text arrives.
"$build/bench/screen_checksums" 20 "$work/burst_over" "$band" >"$work/shots.txt" &
pids+=($!)

for _ in $(seq 1 6000); do grep -q "^game text sent" "$work/server.log" && break; sleep 0.1; done
grep -q "^game text sent" "$work/server.log" || fail "the server did not finish sending"
sent=$(now_ms)

# The client has read it all once nothing waits in either direction of the
# connection (the text port is read a few KB a tick, so this can take long).
[[ $mode == text ]] && port=$text_port || port=$rpc_port
queued() {
  ss -Htn state established "( sport = :$port or dport = :$port )" | awk '{ n += $1 + $2 } END { print n + 0 }'
}
for _ in $(seq 1 36000); do (($(queued) == 0)) && break; sleep 0.1; done
((  $(queued) == 0 )) || fail "the client did not read all the text"

# Idle: the CPU stays still for a second.
last=$(ticks)
while true; do
  sleep 1
  now=$(ticks)
  ((now - last <= idle_ticks)) && break
  last=$now
done
idle=$(now_ms)
after=$(ticks)
touch "$work/burst_over"
kill -0 "$client" 2>/dev/null || fail "the client is gone"
rss=$(awk '/^VmRSS/ {print $2 " " $3}' "/proc/$client/status")

# Changes of the band while the text streamed: the shots from the first
# change until the client fell idle (its last busy second).
read -r shots changed seconds < <(awk -v until=$((idle - 1000)) '
  $1 > until { exit }
  NR > 1 && $2 != previous { if (!first) first = $1; last = $1; n++ }
  { previous = $2; shots++ }
  END { printf "%d %d %.2f\n", shots, n, (last - first) / 1000 }' "$work/shots.txt")

[[ $mode == text ]] && target=0.10 && over="the text port" || { target=0.02; over="RPC"; }
echo "game text:            $bytes bytes over $over ($(grep "^game text sent" "$work/server.log"))"
awk -v t=$((after - before)) -v hz="$hz" -v b="$bytes" -v target="$target" \
  'BEGIN { printf "client CPU:           %.2f s, %.4f CPU s/MB (target %s)\n", t / hz, t / hz / (b / 1000000), target }'
echo "wall time:            $((sent - started)) ms until sent, $((idle - started)) ms until idle"
echo "client memory after:  VmRSS $rss"
awk -v s="$shots" -v c="$changed" -v t="$seconds" \
  'BEGIN { printf "screen band:          %d shots while streaming, %d changed, %.1f changes/s (target 10)\n", s, c, (t > 0 ? c / t : 0) }'
