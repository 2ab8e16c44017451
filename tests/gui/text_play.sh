#!/usr/bin/env bash
# Playing in text under Xvfb against the demo world: typed commands reach the
# server and their answers show in colour; Up recalls the last command; a
# password typed after the server asked to hide input is invisible, not
# echoed and not kept in the history; Page Up locks the main display and its
# border turns red.
#   text_play.sh <tolvik> <reference_game_server> <close_window>
set -euo pipefail
tolvik=$(readlink -f "$1")
server=$(readlink -f "$2")
close_window=$(readlink -f "$3")
leak_suppressions=$(readlink -f "$(dirname "$0")/toolkit_leaks.supp")
source "$(dirname "$0")/private_display.sh"
fail() {
  echo "text play: $*"
  [[ -f "$work/client.out" ]] && cat "$work/client.out"
  [[ -f "$work/server.log" ]] && cat "$work/server.log"
  cp "$work/shot.png" "${TOLVIK_FAILED_SHOT:-/tmp/text_play_failed.png}" 2>/dev/null || true
  exit 1
}
source "$(dirname "$0")/demo_client.sh"
start_private_display || fail "Xvfb did not start"

start_client
window=$(xdotool search --name '^Quorvane' | head -n1)
[[ -n "$window" ]] || fail "no window"
xdotool mousemove --window "$window" 500 700 windowfocus --sync "$window" || fail "could not focus the window"

# Types a line into the input line and presses Enter.
type_line() {
  xdotool type --delay 20 -- "$1"
  xdotool key Return
}
# The number of times the server received the command $1.
received() { grep -c -- "command $1\$" "$work/server.log" || true; }

# The welcome arrives in bold yellow.
sleep 1
screenshot
main_display=700x500+150+100
read -r r g b <<<"$(maxima "$main_display")"
((r == 255 && g == 255 && b > 60 && b < 100)) || fail "no bold yellow welcome ($r $g $b)"

type_line "look"
wait_for "command look$" 10 "$work/server.log" || fail "the server did not receive look"
sleep 0.5
screenshot
# The room name in bold cyan (40ffff in the default palette).
cyan=$(convert "$work/shot.png" -crop "$main_display" +repage -unique-colors -depth 8 txt:- | grep -ci '#40FFFF' || true)
((cyan > 0)) || fail "the room name is not in bold cyan"

# Up recalls "look"; Enter sends it again.
xdotool key Up Return
for _ in $(seq 1 50); do (($(received look) == 2)) && break; sleep 0.1; done
(($(received look) == 2)) || fail "Up did not recall look"

# A password after the server's hide request: nothing of it shows while
# typed, the server gets it, and Up afterwards offers "password", not it.
type_line "password"
wait_for "command password$" 10 "$work/server.log" || fail "the server did not receive password"
sleep 0.5
xdotool type --delay 20 -- "secret"
sleep 0.3
screenshot
read -r r g b <<<"$(maxima "$input_line")"
((r == 0 && g == 0 && b == 0)) || fail "the hidden input shows ($r $g $b)"
xdotool key Return
wait_for "command secret$" 10 "$work/server.log" || fail "the server did not receive the password"
! grep -q secret "$work/data"/*.log 2>/dev/null || fail "the password reached the log"
xdotool key Up Return
for _ in $(seq 1 50); do (($(received password) == 2)) && break; sleep 0.1; done
(($(received password) == 2)) || fail "Up after the password did not recall the command before it"
(($(received secret) == 1)) || fail "the password was kept in the history"

# Page Up locks the main display: its outer border turns red.
for i in $(seq 1 40); do type_line "say line $i"; done
wait_for "command say line 40$" 10 "$work/server.log" || fail "the says did not arrive"
sleep 0.5
xdotool key Prior
sleep 0.5
screenshot
read -r r g b <<<"$(maxima "$border")"
((r == 255 && g == 0 && b == 0)) || fail "the locked border is not red ($r $g $b)"

"$close_window" "$window" || fail "could not ask the window to close"
expect_clean_exit "the close box"
echo "text play: ok"
