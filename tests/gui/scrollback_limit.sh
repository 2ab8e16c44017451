#!/usr/bin/env bash
# The scrollback's line limit under Xvfb against the demo world: chosen in
# Preferences > Scrollback Lines, it is kept in the character's settings and
# is the character's again after a restart, where "//scrollback" reports it
# (read back from a saved log); "//scrollback" with a number changes it.
#   scrollback_limit.sh <tolvik> <reference_game_server> <close_window>
source "$(dirname "$0")/window_test.sh" "scrollback limit" "$@"
menu_listing=1

# Saves the main display's text as an HTML page at $1.
save_log() {
  xdotool windowfocus --sync "$window" || fail "could not focus the window"
  xdotool key alt+f
  sleep 0.5
  xdotool key s
  find_dialog "Save Logfile"
  xdotool type --delay 10 -- "$1"
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  xdotool mousemove $((X + WIDTH - 50)) $((Y + HEIGHT - 24)) click 1
  wait_for "</html>" 10 "$1" || fail "Save Logfile wrote no page at $1"
}

start_client_with_keyboard
log_in_player
# Preferences > Scrollback Lines asks for the number.
choose_menu_id 118
find_dialog "Scrollback Lines"
xdotool key ctrl+a
xdotool type --delay 20 -- "5000"
xdotool key Return
sleep 0.5
close_logged_in_client
grep -q "<scrollback_lines>5000</scrollback_lines>" "$work/data/char_configs/"*.cfg ||
  fail "the limit was not kept in the character's settings"

# Again: the character keeps 5000 lines, and "//scrollback" says so.
start_client_with_keyboard
log_in_player
xdotool mousemove --window "$window" 500 640
type_line "//scrollback"
sleep 0.5
save_log "$work/kept.html"
grep -q "The main window keeps the newest 5000 lines." "$work/kept.html" || fail "the limit did not come back"

xdotool mousemove --window "$window" 500 640 windowfocus --sync "$window" || fail "could not focus the window"
type_line "//scrollback 1000"
sleep 0.5
close_logged_in_client
grep -q "<scrollback_lines>1000</scrollback_lines>" "$work/data/char_configs/"*.cfg ||
  fail "//scrollback did not change the limit"
echo "scrollback limit: ok"
