#!/usr/bin/env bash
# Find in the scrollback under Xvfb against the demo world: File > Find...
# (id 119, Ctrl+F) opens the find bar under the main display; typing finds
# a line far back and shows it highlighted with the scroll lock on; F3 and
# Shift+F3 step through the matches, oldest numbered 1; Escape closes the
# bar, lets the display follow the newest text and gives the input line
# the keyboard again.
#   find_scrollback.sh <tolvik> <reference_game_server> <close_window>
source "$(dirname "$0")/window_test.sh" "find scrollback" "$@"
menu_listing=1

# The find bar's line of the window state, e.g. "shown '3 of 11' main_display".
find_bar_state() {
  read_window_state
  awk 'index($0, "  find_bar ") == 1 { sub(/^  find_bar /, ""); print }' "$work/state.txt"
}

# Waits (5 s at most) for the find bar's line to read $1.
expect_find_bar() {
  local state=""
  for _ in $(seq 1 25); do
    state=$(find_bar_state)
    [[ $state == "$1" ]] && return 0
    sleep 0.2
  done
  screenshot
  fail "the find bar reads \"$state\", not \"$1\" ($2)"
}

# 1 when the main display shows the colour R G B in the last shot.
display_shows() {
  local x y w h
  read -r x y w h <<<"$(pane_rect main_display)"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  shows_colour "${w}x${h}+$((X + x))+$((Y + y))" "$1" "$2" "$3"
}

start_client_with_keyboard
log_in_player
type_line "numbered 300"
wait_for "^rpc command numbered 300" 10 "$work/server.log" || fail "the world was not asked for lines"
sleep 1

read_window_state
newest_menu_listing
grep -q "^  119 n &Find...	Ctrl+F$" "$work/menus.txt" || fail "File holds no \"&Find...\" with Ctrl+F"
[[ $(find_bar_state) == "hidden" ]] || fail "the find bar shows before it is asked for"
screenshot
(($(display_shows 255 140 0) == 0)) || fail "the display shows the match colour before any search"

# "line 17" is in lines 17 and 170-179: 11 matches, typing stands on the newest.
xdotool key ctrl+f
expect_find_bar "shown '' main_display" "Ctrl+F"
xdotool type --delay 30 -- "line 17"
expect_find_bar "shown '11 of 11' main_display" "typed"
grep -q "^  main_scroll_locked 1$" "$work/state.txt" || fail "the display does not hold the match"
xdotool key F3
expect_find_bar "shown '10 of 11' main_display" "F3"
xdotool key shift+F3
expect_find_bar "shown '11 of 11' main_display" "Shift+F3"
xdotool key shift+F3
expect_find_bar "shown '11 of 11' main_display" "Shift+F3 at the newest"
for _ in $(seq 1 10); do xdotool key Return; done
expect_find_bar "shown '1 of 11' main_display" "Enter ten times"
sleep 0.5
screenshot
# Kept for a look by hand.
cp "$work/shot.png" "${TOLVIK_FIND_SHOT:-/tmp/find_scrollback_match.png}" 2>/dev/null || true
(($(display_shows 255 140 0) == 1)) || fail "the match far back is not shown highlighted"
# "line 29" is in lines 29 and 290-299: the newest is current, the others
# near it show in the weaker colour.
xdotool key ctrl+a
xdotool type --delay 30 -- "line 29"
expect_find_bar "shown '11 of 11' main_display" "typed again"
sleep 0.5
screenshot
(($(display_shows 255 140 0) == 1)) || fail "the current match is not highlighted"
(($(display_shows 255 236 140) == 1)) || fail "the other matches in view are not highlighted"
xdotool key Escape
expect_find_bar "hidden" "Escape"
grep -q "^  main_scroll_locked 0$" "$work/state.txt" || fail "Escape left the display locked"
screenshot
(($(display_shows 255 140 0) == 0)) || fail "the highlight outlived the find bar"

# The input line has the keyboard again.
type_line "say found it"
wait_for "^rpc command say found it" 10 "$work/server.log" || fail "the input line lost the keyboard after Escape"

# The menu entry opens the bar as well, with the pattern kept. Text that
# comes while it is open is counted, and the current match stays the same.
choose_menu_id 119
expect_find_bar "shown '11 of 11' main_display" "File > Find..."
xdotool mousemove --window "$window" 500 640 click 1
sleep 0.3
type_line "numbered 30"
wait_for "^rpc command numbered 30.x0A" 10 "$work/server.log" || fail "the world was not asked for more lines"
expect_find_bar "shown '11 of 12' main_display" "new text while the bar is open"
xdotool key ctrl+f
expect_find_bar "shown '11 of 12' main_display" "Ctrl+F from the input line"
xdotool key Escape
expect_find_bar "hidden" "the last Escape"

# With the pointer on the channel window, Ctrl+F searches its selected tab.
choose_menu_id 23
sleep 0.5
read_window_state
read -r cx cy cw ch <<<"$(awk 'index($0, "  channel_window shown ") == 1 { print $3, $4, $5, $6 }' "$work/state.txt")"
[[ -n $ch ]] || fail "the channel window did not show"
xdotool mousemove --window "$window" $((cx + cw / 2)) $((cy + ch / 2))
sleep 0.3
xdotool key ctrl+f
xdotool type --delay 30 -- "rat"
state=""
for _ in $(seq 1 25); do
  state=$(find_bar_state)
  [[ $state =~ ^shown\ \'[0-9]+\ of\ [0-9]+\'\ channel_tab$ ]] && break
  sleep 0.2
done
[[ $state =~ channel_tab$ ]] || fail "Ctrl+F over the channel window searched \"$state\""
sleep 0.5
screenshot
cp "$work/shot.png" "${TOLVIK_FIND_CHANNEL_SHOT:-/tmp/find_scrollback_channel.png}" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$window")"
(($(shows_colour "${cw}x${ch}+$((X + cx))+$((Y + cy))" 255 140 0) == 1)) || fail "the channel tab shows no match"
xdotool key Escape
expect_find_bar "hidden" "Escape in the channel tab"
close_logged_in_client
echo "find scrollback: ok"
