#!/usr/bin/env bash
# Whole-program figures of the client taking a burst of game text: the
# reference game server sends a coloured game-text file (20 MB by default)
# over RPC as fast as the client reads it; the client runs under Xvfb with a
# private home and data directory. Prints the client's CPU seconds per MB
# (1 MB = 1000000 bytes; utime + stime from the first byte until the client
# is idle again: its CPU still for a second after the server's "game text
# sent"), the wall time, the client's resident memory afterwards, and how many
# of the screenshots taken every ~100 ms during the burst differ from the one
# before (the window keeps repainting while text pours in). Target: at most
# 0.15 CPU s/MB. Use a Release build.
# Build first: cmake --build build-release --target tolvik reference_game_server
# make_game_text_file screen_checksums
#   bench/game_text_burst.sh [build dir, default build-release] [MB, default 20]
set -euo pipefail
build=$(readlink -f "${1:-build-release}")
megabytes=${2:-20}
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

env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$work/home" \
  "$build/app/tolvik" --data-dir "$work/data" --server "127.0.0.1:$text_port:$rpc_port" >/dev/null 2>&1 &
client=$!
pids+=($client)

ticks() { awk '{print $14 + $15}' "/proc/$client/stat"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
hz=$(getconf CLK_TCK)
idle_ticks=$((hz / 50 + 1))  # at most this much CPU in a second counts as idle

# The server sends the file as soon as the client has authenticated.
for _ in $(seq 1 600); do grep -q "^rpc authenticated" "$work/server.log" && break; sleep 0.05; done
grep -q "^rpc authenticated" "$work/server.log" || fail "the client did not authenticate"
before=$(ticks)
started=$(now_ms)

# A checksum of the screen every 100 ms while the text arrives.
"$build/bench/screen_checksums" 100 "$work/burst_over" >"$work/shots.txt" &
pids+=($!)

for _ in $(seq 1 6000); do grep -q "^game text sent" "$work/server.log" && break; sleep 0.1; done
grep -q "^game text sent" "$work/server.log" || fail "the server did not finish sending"
sent=$(now_ms)
touch "$work/burst_over"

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
kill -0 "$client" 2>/dev/null || fail "the client is gone"
rss=$(awk '/^VmRSS/ {print $2 " " $3}' "/proc/$client/status")

shots=$(wc -l <"$work/shots.txt")
changed=$(awk 'NR > 1 && $0 != previous {n++} {previous = $0} END {print n + 0}' "$work/shots.txt")

echo "game text:            $bytes bytes over RPC ($(grep "^game text sent" "$work/server.log"))"
awk -v t=$((after - before)) -v hz="$hz" -v b="$bytes" \
  'BEGIN { printf "client CPU:           %.2f s, %.4f CPU s/MB (target 0.15)\n", t / hz, t / hz / (b / 1000000) }'
echo "wall time:            $((sent - started)) ms until sent, $((idle - started)) ms until idle"
echo "client memory after:  VmRSS $rss"
echo "screenshots:          $shots taken, $changed differ from the one before"
