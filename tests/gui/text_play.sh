#!/usr/bin/env bash
# Playing in text under Xvfb against the demo world: typed commands reach the
# server and their answers show in colour; a mouse selection in the main text
# leaves the keyboard with the input line; Up recalls the last command; a
# password typed after the server asked to hide input is invisible, not
# echoed and not kept in the history; Page Up locks the main display and its
# border turns red; File > Save Logfile writes the text as an HTML page.
#   text_play.sh <tolvik> <reference_game_server> <close_window>
source "$(dirname "$0")/window_test.sh" "text play" "$@"

start_client_with_keyboard

# The number of times the server received the command $1 (it shows the
# line end the client sends as \x0A).
received() { grep -c -- "command $1\\\\x0A\$" "$work/server.log" || true; }
# Waits up to 10 s until the server has received the command $1 $2 times.
wait_received() {
  for _ in $(seq 1 100); do
    (($(received "$1") >= $2)) && return 0
    sleep 0.1
  done
  return 1
}

# The welcome arrives in bold yellow.
screenshot
# Default layout in a 984x728 window: the main display's frame at x left,
# its text from left + 2, its bottom row at y 560, the input line below it
# from y 614.
left=$(main_left)
main_display=650x500+$((left + 45))+100
input_line=600x30+$((left + 15))+620
border=1x300+$left+100
(($(shows_colour "$main_display" 255 255 85) == 1)) || fail "no bold yellow welcome"

type_line "look"
wait_received look 1 || fail "the server did not receive look"
sleep 0.5
screenshot
# The room name in bold cyan (40ffff in the default palette).
(($(shows_colour "$main_display" 64 255 255) == 1)) || fail "the room name is not in bold cyan"

# Up recalls "look"; Enter sends it again.
xdotool key Up Return
wait_received look 2 || fail "Up did not recall look"

# Selecting text with the mouse leaves the keyboard with the input line.
xdotool mousemove $((left + 15)) 470 mousedown 1 mousemove $((left + 295)) 490 mouseup 1
type_line "say typed after a selection"
wait_received "say typed after a selection" 1 || fail "a selection took the keyboard from the input line"

# A password after the server's hide request: nothing of it shows while
# typed, the server gets it, and Up afterwards offers "password", not it.
type_line "password"
wait_received password 1 || fail "the server did not receive password"
sleep 0.5
xdotool type --delay 20 -- "secret"
sleep 0.3
screenshot
read -r r g b <<<"$(maxima "$input_line")"
((r == 0 && g == 0 && b == 0)) || fail "the hidden input shows ($r $g $b)"
xdotool key Return
wait_received secret 1 || fail "the server did not receive the password"
! grep -q secret "$work/data"/*.log 2>/dev/null || fail "the password reached the log"
xdotool key Up Return
wait_received password 2 || fail "Up after the password did not recall the command before it"
(($(received secret) == 1)) || fail "the password was kept in the history"

# Page Up locks the main display: its outer border turns red.
for i in $(seq 1 40); do type_line "say line $i"; done
wait_received "say line 40" 1 || fail "the says did not arrive"
sleep 0.5
xdotool key Prior
sleep 0.5
screenshot
read -r r g b <<<"$(maxima "$border")"
((r == 255 && g == 0 && b == 0)) || fail "the locked border is not red ($r $g $b)"

# File > Save Logfile: the chooser takes a path, and the page it writes
# holds the game's text and is HTML a browser reads.
xdotool key Next
xdotool key alt+f
sleep 0.5
xdotool key s
find_dialog "Save Logfile"
chooser=$dialog
xdotool type --delay 10 -- "$work/game_log.html"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$chooser")"
xdotool mousemove $((X + WIDTH - 50)) $((Y + HEIGHT - 24)) click 1
wait_for "The Square of Tolvik" 10 "$work/game_log.html" || fail "Save Logfile wrote no page with the game's text"
grep -q "^</html>" "$work/game_log.html" || fail "the log page has no end"
if command -v xmllint >/dev/null; then
  xmllint --html --noout "$work/game_log.html" || fail "the log page is not HTML xmllint accepts"
fi

"$close_window" "$window" || fail "could not ask the window to close"
expect_clean_exit "the close box"
echo "text play: ok"
