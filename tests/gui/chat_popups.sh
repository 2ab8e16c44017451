#!/usr/bin/env bash
# Channel tabs and popup windows under Xvfb against the demo world: the
# Preferences menu switches the tabbed channel window on, the tabs of the
# world's channels appear with unseen text highlighted and the shown one
# selected; the popup bar's "who" button opens its window, the server hears
# "tvkwindow open who" and fills it; the window's place survives a restart,
# where Ctrl+2 opens it again and Ctrl+1 the score window with its scroll bar.
# A flood of 3000 popup definitions leaves 32 popups and as many records.
#   chat_popups.sh <tolvik> <reference_game_server> <close_window>
source "$(dirname "$0")/window_test.sh" "chat and popups" "$@"
menu_listing=1

# Blue theme: a highlighted tab's face, and the sunken face of the shown one.
highlighted="0 0 80"
selected="0 0 48"

log_in() {
  type_line "login"
  wait_for "^world popup defined notes" 10 "$work/server.log" || fail "the world defined no popups"
  sleep 1
  screenshot
  top=$(client_top)
  left=$(main_left)
}

# The tab strip along the top of the channel window, over the main column.
tab_strip() { echo "690x14+$((left + 3))+$((top + 4))"; }

start_client_with_keyboard
log_in
(($(shows_colour "$(tab_strip)" $highlighted) == 0)) || fail "channel tabs before the window was switched on"

# Preferences > Tabbed Channel Window.
xdotool mousemove 75 $((top / 2)) click 1
sleep 0.5
xdotool mousemove 100 $((top + 213)) click 1
sleep 1
screenshot
(($(shows_colour "$(tab_strip)" $highlighted) == 1)) || fail "no highlighted channel tab"
(($(shows_colour "80x14+$((left + 3))+$((top + 4))" $selected) == 1)) || fail "the (all) tab is not the selected one"

# The popup bar after the function keys: "score" (newest) first, then "who".
read_window_state
read -r bar_x _ <<<"$(pane_rect popup_buttons)"
xdotool mousemove $((bar_x + 66)) 705 click 1
wait_for "command tvkwindow open who" 10 "$work/server.log" || fail "the who button sent nothing"
wait_for "^world popup who" 10 "$work/server.log" || fail "the world sent no who list"
popup=$(xdotool search --sync --onlyvisible --name '^Who is online$' | head -n1)
sleep 1
screenshot
eval "$(xdotool getwindowgeometry --shell "$popup")"
(($(shows_colour "${WIDTH}x${HEIGHT}+${X}+${Y}" 0 170 0) == 1)) || fail "the who window shows no green names"

xdotool windowmove "$popup" 420 310
sleep 0.5
# A flood of popup definitions: the client takes the first 32, stays
# responsive and keeps a small settings file.
window=$(xdotool search --name '^Quorvane - Player' | head -n1)
xdotool windowfocus --sync "$window"
type_line "popups 3000"
wait_for "^world popups defined 3000" 10 "$work/server.log" || fail "the world sent no popup flood"
type_line "look"
wait_for "command look" 10 "$work/server.log" || fail "no answer to typing after the popup flood"
close_logged_in_client
grep -q "who" "$work/data/char_configs/"*.cfg || fail "no popup record in the character settings"
records=$(grep -c "<single_popup_window>" "$work/data/char_configs/"*.cfg)
((records == 32)) || fail "$records popup records saved, not the 32 popups the client took"

# Again: the channel window stays on, and the popup comes back where it was.
start_client_with_keyboard
log_in
(($(shows_colour "$(tab_strip)" $highlighted) == 1)) || fail "the channel window did not stay on"
xdotool key ctrl+2
wait_for "command tvkwindow open who" 10 "$work/server.log" || fail "Ctrl+2 sent nothing"
popup=$(xdotool search --sync --onlyvisible --name '^Who is online$' | head -n1)
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$popup")"
((X == 420 && Y == 310)) || fail "the who window came back at $X,$Y, not 420,310"

# The score window keeps its scroll bar at its right edge, over its full height.
xdotool key ctrl+1
popup=$(xdotool search --sync --onlyvisible --name '^Score$' | head -n1)
sleep 1
screenshot
eval "$(xdotool getwindowgeometry --shell "$popup")"
(($(shows_colour "4x${HEIGHT}+$((X + WIDTH - 8))+${Y}" 0 0 0) == 0)) || fail "no scroll bar at the score window's right edge"

window=$(xdotool search --name '^Quorvane - Player' | head -n1)
close_logged_in_client
echo "chat and popups: ok"
