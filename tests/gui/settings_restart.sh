#!/usr/bin/env bash
# What the player chooses comes back, under Xvfb against the demo world:
# every check mark and radio group of the Preferences, Themes and Maps menus
# is changed from its default through the menus with the keyboard, with a
# font size step (Ctrl+=); the client leaves by its close box and starts
# again, and after the login both the marks (the menu bar read back from the
# toolkit) and what they do (the window's own account of its panes, input
# switches, fonts and themes) show every choice. "Use Default Preferences"
# then shows the defaults everywhere but the font. A disconnect empties the
# direction pad and the function keys. Last, a character file that cannot
# be written keeps the client open once, with the reason in the log, and the
# next quit leaves.
#   settings_restart.sh <tolvik> <reference_game_server> <close_window>
source "$(dirname "$0")/window_test.sh" "settings across a restart" "$@"
menu_listing=1
# Speech is switched on with the rest: a speech service of the test's own
# answers, so that none is started for the client and left behind.
source "$gui_dir/private_speech.sh"
require_speech_service
start_speech_service || fail "speech-dispatcher did not start: $(cat "$speech_dir/out.txt")"

# id, the mark the choice leaves, and what the window shows for it (an
# extended regular expression over the window state; "-" for a setting that
# is read where it is used and has no lasting effect on a pane).
# Direction Buttons and Enable Sounds are not here: the demo world switches
# the pad on at every login, and sound is the machine's, not the character's.
choices=(
  "8   checked  group_display shown 2 2 "
  "20  checked  -"
  "22  off      -"
  "14  off      status_bar hidden"
  "15  off      -"
  "16  off      -"
  "18  off      -"
  "17  off      status_display hidden"
  "25  off      -"
  "23  checked  channel_window shown"
  "24  off      -"
  "10  off      popup_buttons hidden"
  "13  off      fkey_buttons hidden"
  "11  off      hint_buttons hidden"
  "26  off      url_detection [01] tooltips 0"
  "27  checked  input keypad_walking [01] pushthrough 1"
  "29  off      -"
  "28  off      -"
  "30  off      input keypad_walking 0"
  "31  off      main_scrollbar 0"
  "32  checked  -"
  "33  off      url_detection 0"
  "115 checked  -"
  "116 checked  -"
  "117 off      -"
  "122 checked  -"
  "50  checked  themes buttons 60 "
  "42  checked  background 70 "
  "60  checked  style 4 "
  "63  checked  palette 1$"
  "34  checked  text_font '.*' 10 compact"
  "71  off      automap in_frame shown 0 0 "
  "72  -        automap in_frame shown 0 0 2[0-9][0-9] "
)

# The mark of entry $1 in the newest menu listing: checked, off or -.
mark_of() {
  awk -v id="$1" '$1 == id { print ($NF == "checked" ? "checked" : ($3 == "n" ? "-" : "off")); exit }' "$work/menus.txt"
}

# Every choice's mark and effect, as the window shows them now.
expect_choices() {
  read_window_state
  newest_menu_listing
  local id mark effect
  for choice in "${choices[@]}"; do
    read -r id mark effect <<<"$choice"
    [[ "$mark" == "-" || "$(mark_of "$id")" == "$mark" ]] || fail "$1: entry $id is $(mark_of "$id"), not $mark"
    [[ "$effect" == "-" ]] || grep -Eq -- "$effect" "$work/state.txt" ||
      { cat "$work/state.txt"; fail "$1: entry $id does not show: $effect"; }
  done
}

# The map's frame holds the map whole: as large as the pane. With "above",
# it also opened above the main window (the display has no window manager
# to keep it there once other windows take the keyboard).
expect_map_frame() {
  read -r _ _ map_w map_h <<<"$(pane_rect "automap in_frame")"
  grep -q "^  automap_frame shown $map_w $map_h$" "$work/state.txt" || { cat "$work/state.txt"; fail "$1: the map's frame is not the map's size"; }
  [[ "${2:-}" == above ]] || return 0
  local frame
  frame=$(xdotool search --onlyvisible --name '^Quorvane Map$' | head -n1)
  [[ -n "$frame" ]] || fail "$1: the map's frame is not on screen"
  # Children of the root as xwininfo lists them, top first: the frame must
  # come before the main window.
  xwininfo -root -children | awk -v w="$(printf '0x%x' "$window")" -v f="$(printf '0x%x' "$frame")" \
    '$1 == w { wi = NR } $1 == f { fi = NR } END { exit !(wi && fi && fi < wi) }' ||
    fail "$1: the map's frame is behind the main window"
}

log_in() {
  type_line "login"
  wait_for "command login" 10 "$work/server.log" || fail "no login"
  wait_for "^world popup defined notes" 10 "$work/server.log" || fail "the world did not greet the character"
  sleep 1
}

# A fresh start: the defaults, the input line's switches among them.
start_client_with_keyboard
log_in
read_window_state
grep -q "^  input keypad_walking 1 pushthrough 0$" "$work/state.txt" ||
  { cat "$work/state.txt"; fail "the number pad does not walk at the start"; }

# Ctrl+M hides the map and shows it again, with its mark.
xdotool key ctrl+m
sleep 0.5
read_window_state
grep -q "^  automap docked hidden " "$work/state.txt" || fail "Ctrl+M did not hide the map"
xdotool key ctrl+m
sleep 0.5
read_window_state
grep -q "^  automap docked shown " "$work/state.txt" || fail "Ctrl+M did not show the map again"

for choice in "${choices[@]}"; do
  read -r id _ <<<"$choice"
  choose_menu_id "$id"
done
xdotool windowfocus --sync "$window"
xdotool key ctrl+equal
sleep 0.5
expect_choices "before the restart"
expect_map_frame "before the restart"

close_logged_in_client
heard_before=$(spoken | wc -l)
grep -q "<font_size>10</font_size>" "$work/data/char_configs/Tester.cfg" || fail "the font size was not saved"
grep -q "<font>[ -~]*</font>" "$work/data/char_configs/Tester.cfg" || fail "the font's name is not text"

start_client_with_keyboard
log_in
expect_choices "after the restart"
for _ in $(seq 1 100); do
  (($(spoken | wc -l) > heard_before)) && break
  sleep 0.1
done
(($(spoken | wc -l) > heard_before)) || fail "speech is not on after the restart"
expect_map_frame "after the restart" above
screenshot
cp "$work/shot.png" "${TOLVIK_SETTINGS_SHOT:-/tmp/settings_after_restart.png}" 2>/dev/null || true

# Use Default Preferences: the marks of a fresh start (the world's direction
# pad aside), the panes and themes of the defaults; the font stays.
choose_menu_id 36
sleep 1
read_window_state
newest_menu_listing
section() { awk '/^menu &(Preferences|Themes|Maps)$/ { p = 1; print; next } /^menu / { p = 0 } p' "$1" | grep -v -e "&Direction Buttons" -e "Enable Sounds"; }
diff -u <(section "$gui_dir/data/menu_bar_at_start.txt") <(section "$work/menus.txt") ||
  fail "the marks after Use Default Preferences differ from a fresh start"
for shown in "^  automap docked shown 2 [0-9]+ " "^  automap_frame hidden " "^  status_bar shown " \
  "^  status_display shown " "^  channel_window hidden " "^  popup_buttons shown " "^  fkey_buttons shown " \
  "^  hint_buttons shown " "^  input keypad_walking 1 pushthrough 0$" "^  main_scrollbar 1$" \
  "^  themes buttons 1 background 2 style 3 palette 0$" "^  url_detection 1 tooltips 1$" "^  text_font '.*' 10$"; do
  grep -Eq -- "$shown" "$work/state.txt" || { cat "$work/state.txt"; fail "after Use Default Preferences: no $shown"; }
done
read -r _ map_y map_w _ <<<"$(pane_rect "automap docked")"
((map_y > 300 && map_w > 100)) || fail "the docked map is not whole at the bottom left ($map_y, $map_w)"
screenshot
cp "$work/shot.png" "${TOLVIK_DEFAULTS_SHOT:-/tmp/settings_after_defaults.png}" 2>/dev/null || true
# The buttons are blue again: a hint button's face.
read -r hint_x hint_y _ <<<"$(pane_rect hint_buttons)"
(($(shows_colour "60x20+$((hint_x + 10))+$((hint_y + $(client_top) + 5))" 0 0 80) == 1)) ||
  fail "the hint buttons are not blue after Use Default Preferences"

# Out of the game the direction pad and the function keys describe nothing.
grep -Eq "^  direction_exits [1-9]" "$work/state.txt" || fail "the world gave the room no exits"
type_line "//disconnect"
wait_for "^rpc closed" 10 "$work/server.log" || fail "//disconnect did not disconnect"
sleep 0.5
read_window_state
grep -q "^  direction_exits 0$" "$work/state.txt" || fail "the direction pad kept its exits after the disconnect"
grep -q "^  fkey_descriptions 0$" "$work/state.txt" || fail "the function keys kept their labels after the disconnect"

# A character file that cannot be written: the first quit stays, and says
# why in the log; the second leaves.
rm -f "$work/data/char_configs/Tester.cfg"
mkdir "$work/data/char_configs/Tester.cfg"
"$close_window" "$window" || fail "could not ask the window to close"
sleep 2
kill -0 "$client" 2>/dev/null || fail "the client left with its settings unsaved"
grep -q "settings of 'Tester' not saved: '.*Tester.cfg' cannot be written (Is a directory)" "$work/data/tolvik_log.txt" ||
  fail "the log does not say why the settings were not saved"
"$close_window" "$window" || fail "could not ask the window to close again"
expect_clean_exit "a second quit with unsaved settings"
echo "settings across a restart: ok"
