#!/usr/bin/env bash
# The client under a real window manager (openbox) against the demo world:
# it starts without a word from the toolkit on standard error, and a map
# undocked in one session comes back in the next in a frame as large as the
# map and stacked above the main window.
#   window_manager.sh <tolvik> <reference_game_server> <close_window>
source "$(dirname "$0")/window_test.sh" "window manager" "$@"
menu_listing=1

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "openbox did not start"

expect_no_toolkit_complaints() {
  ! grep -q "Gtk-CRITICAL\|Gtk-WARNING" "$work/client.out" || fail "$1: the toolkit complained"
}

start_client_with_keyboard
sleep 1
expect_no_toolkit_complaints "at the start"
type_line "login"
wait_for "^world popup defined notes" 10 "$work/server.log" || fail "no login"
sleep 1
choose_menu_id 71
read_window_state
grep -q "^  automap in_frame shown " "$work/state.txt" || fail "Docked Map did not undock the map"
close_logged_in_client

start_client_with_keyboard
sleep 2
expect_no_toolkit_complaints "with the map undocked"
read_window_state
read -r _ _ map_w map_h <<<"$(pane_rect "automap in_frame")"
frame=$(xdotool search --onlyvisible --name '^Quorvane Map$' | head -n1)
[[ -n "$frame" ]] || fail "the map's frame is not shown after the restart"
eval "$(xwininfo -id "$frame" | awk '/Width:/ { print "frame_w=" $2 } /Height:/ { print "frame_h=" $2 }')"
((frame_w == map_w && frame_h == map_h)) || fail "the map's frame is ${frame_w}x${frame_h}, the map ${map_w}x${map_h}"
# The window manager's stacking order, bottom first: the frame above the main window.
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | cut -d'#' -f2)
main_at=$(tr ' ' '\n' <<<"$stacking" | grep -n -i "^$(printf '0x%x' "$window")$" | cut -d: -f1)
frame_at=$(tr ' ' '\n' <<<"$stacking" | grep -n -i "^$(printf '0x%x' "$frame")$" | cut -d: -f1)
[[ -n "$main_at" && -n "$frame_at" ]] && ((frame_at > main_at)) ||
  fail "the map's frame is not above the main window ($stacking)"
"$close_window" "$window" || fail "could not ask the window to close"
expect_clean_exit "the close box"
echo "window manager: ok"
