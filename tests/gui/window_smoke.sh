#!/usr/bin/env bash
# The real client under Xvfb with a private home and data directory, started
# with --demo: it starts the reference game server, opens its window,
# connects over RPC and authenticates, paints the background style and the
# logo where they belong, and quits the orderly way with exit code 0 when its
# close box is used, leaving no server behind. A second start quits the same
# way on SIGTERM; a third, once the server has hung up, by the Quit button it
# shows while disconnected.
#   window_smoke.sh <tolvik> <reference_game_server> <close_window>
source "$(dirname "$0")/window_test.sh" "window smoke" "$@"

start_client
sleep 1
screenshot
# Default layout: the logo's gold in the top left corner, above its site name.
top=$(client_top)
read -r r g b <<<"$(maxima 100x50+0+$top)"
((r > 150 && g > 100 && b < 120)) || fail "no logo in the top left corner ($r $g $b)"
# The default background, Maze2 in red (lines in the middle and light colours
# on black), shows in the left column, where no pane covers it.
colours=$(convert "$work/shot.png" -crop 90x300+5+130 +repage -unique-colors -depth 8 txt:- | grep -o '([0-9,]*)' | sort -u | tr '\n' ' ')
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

start_client_with_keyboard
type_line "drop"
wait_for "^rpc closed" 10 "$work/server.log" || fail "the server did not hang up"
sleep 1
screenshot
top=$(client_top)
# The hint column along the right edge: "Connect", then after a gap "Quit".
eval "$(xdotool getwindowgeometry --shell "$window")"
read -r r g b <<<"$(maxima 90x20+$((X + WIDTH - 95))+$((top + 70)))"
# The label is the button theme's text colour: yellow in the default blue.
((r > 200 && g > 200)) || fail "no Quit button with its bright label ($r $g $b)"
xdotool mousemove $((X + WIDTH - 51)) $((top + 80)) click 1
expect_clean_exit "the Quit button"
echo "window smoke: ok"
