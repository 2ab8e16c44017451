#!/usr/bin/env bash
# The automap under Xvfb against the demo world: after "login" the map of
# the square shows bottom left under its area name; walking east moves it;
# a click on the map's west arrow sends "west" to the server; Ctrl+] makes
# the map two pixels a room larger, and the main column moves aside.
#   automap_walk.sh <tolvik> <reference_game_server> <close_window>
source "$(dirname "$0")/window_test.sh" "automap walk" "$@"

start_client_with_keyboard
type_line "login"
wait_for "^world dirs" 10 "$work/server.log" || fail "the world sent no exits after login"
sleep 1.5
screenshot
# Default layout, 984x728, cell size 9: the pane (167x188) stands in the
# bottom left corner; its map (165x165) is under a 20-pixel title row.
map=165x165+3+560
convert "$work/shot.png" -crop "$map" +repage "$work/before.png"
read -r r g b <<<"$(maxima "$map")"
((g > 100)) || fail "no map drawn ($r $g $b)"
read -r r g b <<<"$(maxima 120x14+6+541)"
((r > 240 && g > 240 && b > 240)) || fail "no area name over the map ($r $g $b)"

type_line "east"
wait_for "command east" 10 "$work/server.log" || fail "the server did not receive east"
sleep 1.5
screenshot
convert "$work/shot.png" -crop "$map" +repage "$work/after.png"
changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
((${changed%% *} > 2000)) || fail "walking east moved the map by only $changed pixels"

# The west arrow lies left of the map's centre (85, 642).
xdotool mousemove 30 642
sleep 0.3
xdotool mousemove 25 642 click 1
wait_for "command west" 10 "$work/server.log" || fail "a click on the west arrow sent nothing"

left=$(main_left)
xdotool mousemove --window "$window" 500 640
xdotool key ctrl+bracketright
sleep 1
screenshot
(($(main_left) == left + 36)) || fail "Ctrl+] did not widen the map (main column at $(main_left), was $left)"

close_logged_in_client
grep -q "<automap_size>11</automap_size>" "$work/data/char_configs/"*.cfg || fail "the new map size was not kept"
echo "automap walk: ok"
