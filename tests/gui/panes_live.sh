#!/usr/bin/env bash
# The panes that follow the game, under Xvfb against the demo world: after
# "login" (and the display-status line it makes the client send) and
# "kill rat" the gauges, the status bar with its sky, the group
# list, the direction pad, the hint and function-key buttons all show; a
# click on the pad's N sends "north"; a click on the status bar's lock icon
# while the main text is held back returns it to the newest line.
#   panes_live.sh <tolvik> <reference_game_server> <close_window>
source "$(dirname "$0")/window_test.sh" "panes live" "$@"

start_client_with_keyboard

type_line "login"
wait_for "^world vitals" 10 "$work/server.log" || fail "the world sent no vitals after login"
# Logged in, the client tells the server which panes show: the defaults,
# with no sound device here (the first digit 0) and the direction pad the
# world switched on (the third digit 1).
wait_for "command tvkstatus 0111111111112110110  1  2  3" 10 "$work/server.log" || fail "no display-status line"
type_line "kill rat"
wait_for "^world enemy" 10 "$work/server.log" || fail "the world sent no enemy"
sleep 1
screenshot
# Default layout, 984x728: the main column from x left (beside the map)
# with the gauges under the main text and the status bar under the input
# line, the group list bottom left over the map, the pad and the hint
# buttons on the right, the function keys along the bottom.
left=$(main_left)
read -r r g b <<<"$(maxima 100x4+$((left + 15))+600)"
((r > 100 && g < 40 && b < 40)) || fail "no red health bar ($r $g $b)"
read -r r g b <<<"$(maxima 90x4+$((left + 235))+600)"
((b > 120 && r < 40)) || fail "no blue mana bar ($r $g $b)"
read -r r g b <<<"$(maxima 300x8+$((left + 195))+666)"
((b > 150 && b > r)) || fail "no daylight sky in the status bar ($r $g $b)"
read -r r g b <<<"$(maxima 150x80+10+445)"
((r > 240 && g > 240 && b > 240)) || fail "no group member's name ($r $g $b)"
# The panes at the top sit under the menu bar.
top=$(client_top)
(($(shows_colour 90x20+887+$((153 + top)) 254 254 0) == 1)) || fail "no hint button's label"
(($(shows_colour 90x20+887+$((40 + top)) 254 254 0) == 1)) || fail "no direction pad"
read -r r g b <<<"$(maxima 40x35+$((left + 3))+686)"
((b > 60)) || fail "no function-key buttons ($r $g $b)"

# The pad's N sends "north".
xdotool mousemove 933 $((50 + top)) click 1
wait_for "command north" 10 "$work/server.log" || fail "the N button sent nothing"

# Held back, the main display's border is red; the lock icon releases it.
xdotool mousemove --window "$window" 500 640
for i in $(seq 1 30); do type_line "say line $i"; done
wait_for "command say line 30" 10 "$work/server.log" || { screenshot; fail "the says did not arrive"; }
sleep 0.5
xdotool key Prior
sleep 0.5
screenshot
read -r r g b <<<"$(maxima 1x300+$left+100)"
((r == 255 && g == 0 && b == 0)) || fail "Page Up did not hold the main display ($r $g $b)"
xdotool mousemove 874 671 click 1
sleep 0.5
screenshot
read -r r g b <<<"$(maxima 1x300+$left+100)"
((r == 255 && g == 255 && b == 255)) || fail "the lock icon did not release the main display ($r $g $b)"

close_logged_in_client
echo "panes live: ok"
