#!/usr/bin/env bash
# The real client under Xvfb with a private home and data directory, started
# with --demo: it starts the reference game server, opens its window,
# connects over RPC and authenticates, paints the background style and the
# logo where they belong, and quits the orderly way with exit code 0 when its
# close box is used, leaving no server behind. A second start quits the same
# way on SIGTERM.
#   window_smoke.sh <tolvik> <reference_game_server> <close_window>
set -euo pipefail
tolvik=$(readlink -f "$1")
server=$(readlink -f "$2")
close_window=$(readlink -f "$3")
leak_suppressions=$(readlink -f "$(dirname "$0")/toolkit_leaks.supp")
source "$(dirname "$0")/private_display.sh"
fail() { echo "window smoke: $*"; [[ -f "$work/client.out" ]] && cat "$work/client.out"; exit 1; }

# Waits up to $2 seconds for the text $1 in the file $3.
wait_for() {
  for _ in $(seq 1 $(($2 * 10))); do
    grep -q -- "$1" "$3" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

start_private_display || fail "Xvfb did not start"

# The client keeps the demo server's output to itself: a wrapper copies it
# for the test.
cat >"$work/server.sh" <<WRAPPER
#!/bin/sh
exec "$server" "\$@" | tee "$work/server.log"
WRAPPER
chmod +x "$work/server.sh"

# Starts the client with --demo and waits until the server saw it
# authenticate and identify itself.
start_client() {
  rm -f "$work/server.log"
  # Under the sanitizers the desktop libraries' one-time allocations are not
  # leaks of ours; every other report still fails the run.
  env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$work/home" TOLVIK_REFERENCE_SERVER="$work/server.sh" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    LSAN_OPTIONS="suppressions=$leak_suppressions:print_suppressions=0" \
    "$tolvik" --data-dir "$work/data" --demo >"$work/client.out" 2>&1 &
  client=$!
  pids+=($client)
  wait_for "^rpc authenticated" 30 "$work/server.log" || fail "the client did not authenticate"
  wait_for "^rpc versioninfo" 10 "$work/server.log" || fail "no version_info from the client"
}

# Waits (10 s at most) for the client's end: exit code 0 and no demo server left.
expect_clean_exit() {
  for _ in $(seq 1 100); do
    kill -0 "$client" 2>/dev/null || break
    sleep 0.1
  done
  ! kill -0 "$client" 2>/dev/null || fail "the client is still running 10 s after $1"
  set +e
  wait "$client"
  local code=$?
  set -e
  ((code == 0)) || fail "exit code $code after $1"
  sleep 0.5
  ! pgrep -f "$work/server.sh" >/dev/null || fail "the demo server outlived the client after $1"
}

start_client
sleep 1
import -window root "$work/shot.png" || fail "no screenshot"
# The largest red, green and blue (0-255) in a region WxH+X+Y.
maxima() { convert "$work/shot.png" -crop "$1" +repage -format '%[fx:int(255*maxima.r)] %[fx:int(255*maxima.g)] %[fx:int(255*maxima.b)]' info:; }
# Default layout: the logo's gold in the top left corner, above its site name.
read -r r g b <<<"$(maxima 100x50+0+0)"
((r > 150 && g > 100 && b < 120)) || fail "no logo in the top left corner ($r $g $b)"
# The default background, Maze2 in red (lines in the middle and light colours
# on black), shows in the left column, where no pane covers it.
colours=$(convert "$work/shot.png" -crop 90x400+5+150 +repage -unique-colors -depth 8 txt:- | grep -o '([0-9,]*)' | sort -u | tr '\n' ' ')
[[ "$colours" == "(0,0,0) (56,0,0) (80,0,0) " ]] || fail "left column is not the red maze: $colours"
# The main display, still an empty pane, covers the background.
read -r r g b <<<"$(maxima 200x200+400+200)"
((r == 0 && g == 0 && b == 0)) || fail "main display is not black ($r $g $b)"

window=$(xdotool search --name '^Quorvane$' | head -n1)
"$close_window" "$window" || fail "could not ask the window to close"
expect_clean_exit "the close box"

start_client
kill -TERM "$client"
expect_clean_exit "SIGTERM"
echo "window smoke: ok"
