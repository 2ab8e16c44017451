#!/usr/bin/env bash
# The menu bar and the dialogs of leaving, under Xvfb against the demo world:
# the menu bar as the toolkit holds it matches the expected entries and
# marks; logged in, File > Disconnect asks first (Escape keeps the game),
# and its Logoff button logs the character off with echoed "recall" and
# "quit"; File > Connect comes back; File > Save and Quit logs off with
# "quit -f" and leaves the program open; closing the window while a new
# character is being made asks "Quit Quorvane?", whose Quit ends the program.
#   menus_dialogs.sh <tolvik> <reference_game_server> <close_window>
source "$(dirname "$0")/window_test.sh" "menus and dialogs" "$@"

# The lines the server received since the mark $1 (a line count of its log).
commands_since() { tail -n +"$(($1 + 1))" "$work/server.log" | { grep "^rpc command" || true; }; }
log_mark() { wc -l <"$work/server.log"; }

# Opens the File menu and picks the entry with the mnemonic $1.
file_menu() {
  xdotool windowfocus --sync "$window" || fail "could not focus the window"
  xdotool key alt+f
  sleep 0.5
  xdotool key "$1"
}

# Waits (10 s at most) until the log holds $2 lines that match $1.
wait_for_count() {
  for _ in $(seq 1 100); do
    (($(grep -c -- "$1" "$work/server.log" || true) >= $2)) && return 0
    sleep 0.1
  done
  return 1
}

# Waits until the character has left the game for the $2th time, after $1.
expect_logged_off() {
  wait_for_count "^world logoff" "$2" || { screenshot; fail "$1 did not log the character off"; }
  wait_for_count "^rpc closed" "$2" || fail "the server did not close after $1"
}

# File > Connect, and the client authenticated for the $1th time.
connect_again() {
  file_menu c
  wait_for_count "^rpc authenticated" "$1" || fail "File > Connect did not connect again"
  xdotool mousemove --window "$window" 500 640 windowfocus --sync "$window"
}

menu_listing=1
start_client_with_keyboard
wait_for "^  94 n &About$" 10 "$work/client.out" || fail "no menu listing"
awk '/^menu &File$/ { p = 1 } p { print } p && /^  94 n &About$/ { p = 0; done = 1 } done { nextfile }' \
  "$work/client.out" >"$work/menus.txt"
diff -u "$gui_dir/data/menu_bar_at_start.txt" "$work/menus.txt" || fail "the menu bar differs"

type_line "login"
wait_for "^  95 c who$" 10 "$work/client.out" || fail "the Popups menu did not list the world's popups"
# The server switched the direction pad on: its mark followed.
tail -n 130 "$work/client.out" | grep -q "^  12 c &Direction Buttons checked$" || fail "no mark for the direction pad"

# Disconnect asks while logged in; Escape keeps the game.
file_menu d
find_dialog "Disconnect Warning"
xdotool key Escape
sleep 0.5
[[ -z "$(xdotool search --onlyvisible --name '^Disconnect Warning$' || true)" ]] || fail "Escape left the dialog up"
grep -q "^rpc closed" "$work/server.log" && fail "Cancel disconnected"

# Logoff (the focused button): the sequence, echoed, with "quit".
mark=$(log_mark)
file_menu d
find_dialog "Disconnect Warning"
xdotool key Return
expect_logged_off "Logoff" 1
commands_since "$mark" | grep -v tvkstatus | head -n 3 >"$work/sequence.txt"
printf 'rpc command \\x0A\nrpc command recall\\x0A\nrpc command quit\\x0A\n' | diff -u - "$work/sequence.txt" ||
  fail "the logoff sequence differs"

# Connect again, log in, Save and Quit: the same sequence with "quit -f",
# and the program stays open.
connect_again 2
type_line "login"
wait_for_count "command login" 2 || fail "no second login"
sleep 1
mark=$(log_mark)
file_menu q
find_dialog "Save and Leave Quorvane\\?"
xdotool key Return
expect_logged_off "Save and Quit" 2
commands_since "$mark" | grep -q "^rpc command quit -f" || fail "Save and Quit sent no \"quit -f\""
kill -0 "$client" || fail "Save and Quit ended the program"

# A new character: the close box asks "Quit Quorvane?", and Quit ends it.
connect_again 3
type_line "create"
wait_for "command create" 10 "$work/server.log" || fail "\"create\" did not arrive"
sleep 1
"$close_window" "$window" || fail "could not ask the window to close"
find_dialog "Quit Quorvane\\?"
xdotool key Return
expect_clean_exit "Quit"
echo "menus and dialogs: ok"
