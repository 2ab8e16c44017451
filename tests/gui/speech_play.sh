#!/usr/bin/env bash
# The demo world played by ear under Xvfb, against a speech-dispatcher of
# the test's own whose log shows what reached it: speech is switched on from
# the keyboard alone (Preferences > Speak Incoming Text); the login, the room,
# the fight with the rat, the walk east and the channels are heard, the
# typed commands are not, and a password never; the reading keys speak the
# vitals, the enemy, the area, the lag, the scrollback line by line (the
# display scrolls with them) and the channel tabs; a popup is heard when it
# opens but not when it is refreshed; speech goes on while the window has no
# keyboard focus; Ctrl+Shift+Space silences. After a restart speech is still
# on for the character, from the first words of the game.
#   speech_play.sh <tolvik> <reference_game_server> <close_window>
source "$(dirname "$0")/window_test.sh" "speech" "$@"
source "$gui_dir/private_speech.sh"
require_speech_service
start_speech_service || fail "speech-dispatcher did not start: $(cat "$speech_dir/out.txt")"

# The messages heard since the last mark.
set_mark() { mark=$(spoken | wc -l); }
since_mark() { spoken | tail -n +$((mark + 1)); }
# Waits up to $2 (15) seconds for a message since the mark that holds the
# text $1, or matches the extended expression $1 with -E before it.
heard() {
  local how=-F
  [[ "$1" == -E ]] && { how=-E; shift; }
  for _ in $(seq 1 $((${2:-15} * 10))); do
    since_mark | grep -q $how -- "$1" && return 0
    sleep 0.1
  done
  fail "never heard: $1; the last heard:
$(spoken | tail -n 25)"
}
cancels() { grep -c "CANCEL SELF" "$speech_log" || true; }
# The names and roles the window prints on SIGUSR1, into $work/names.
accessible_names() {
  local from
  from=$(($(wc -l <"$work/client.out") + 1))
  kill -USR1 "$client"
  for _ in $(seq 1 100); do
    tail -n +"$from" "$work/client.out" | sed -n '/^accessible names$/,/^end accessible names$/p' >"$work/names"
    grep -q "^end accessible names" "$work/names" && return 0
    sleep 0.1
  done
  fail "no accessible names"
}
# The main display's frame is red while the display is held on older text.
border_red() {
  screenshot
  read -r r g b <<<"$(maxima "1x300+$left+100")"
  ((r == 255 && g == 0 && b == 0))
}
# Waits (3 s at most) for the frame to turn red (1) or not (0): the pane
# repaints after the line it reads has gone to the speech service.
border_turns() {
  for _ in $(seq 1 15); do
    if border_red; then (($1 == 1)) && return 0; else (($1 == 0)) && return 0; fi
    sleep 0.2
  done
  return 1
}

menu_listing=1
start_client_with_keyboard

# Preferences > Speak Incoming Text, by keyboard: the menu opens on its
# mnemonic and the entry is the fourth from its end.
set_mark
xdotool key alt+p
sleep 0.5
xdotool key Up Up Up Up Return
sleep 0.5
kill -USR1 "$client"
wait_for "^  115 c Speak Incoming Text checked$" 10 "$work/client.out" || fail "Speak Incoming Text is not checked"

type_line "login"
heard "You are logged in."
sleep 0.5
screenshot
left=$(main_left)

# What a screen reader finds: every pane named, the input line a text.
accessible_names
grep -qx "  input 'Command' text" "$work/names" || fail "the input line is not named Command"
grep -qx "  main_display 'Game text' panel" "$work/names" || fail "the main display is not named Game text"
grep -qx "  popup 'Who is online' frame" "$work/names" || fail "the who popup is not named by its title"
! grep -q "''" "$work/names" || fail "a pane without a name: $(grep "''" "$work/names")"
set_mark
type_line "look"
heard "The Square of Tolvik"
heard "Exits: north east"
since_mark | grep -qF "look<" && fail "the typed command was read aloud"

# The review cursor: up line by line to the room's description, the
# display held there, then down to the next line and back to the newest.
set_mark
for _ in $(seq 1 8); do
  xdotool key alt+Up
  sleep 0.3
  since_mark | grep -qF "A cobbled square lies quiet under a grey sky." && break
done
heard "A cobbled square lies quiet under a grey sky." 1
border_turns 1 || fail "the display did not scroll back with the review"
set_mark
xdotool key alt+Down
heard "A notice on the fountain reads: news and maps at www.quorvane.invalid"
set_mark
xdotool key alt+End
heard -E "."
border_turns 0 || fail "the display still holds older text after Alt+End"

# The fight with the rat, by ear.
set_mark
type_line "kill rat"
heard "You attack a rat!"
heard "You hit the rat. The rat bites you."
xdotool key alt+2
heard "Enemy a rat, "
xdotool key alt+1
heard -E "^Health [0-9]+ of 100, mana 50 of 50, movement [0-9]+ of 80\.$"
heard "The rat dies. You gain some experience." 40
set_mark
xdotool key alt+2
heard "No enemy."

# East along the road, and where that is.
set_mark
type_line "east"
heard "On the Moor Road"
heard "Exits: east west"
xdotool key alt+3
heard "Area: "
xdotool key alt+4
heard -E "^(Lag [0-9]+ milliseconds|No lag measured yet)\.$"

# The channels, each message with its channel first; Ctrl+Tab reads the
# tabs, there and back.
wait_for_speech "gossip: Aldric: anyone seen the rat king lately?" 20 || fail "the gossip channel was not heard"
set_mark
xdotool key ctrl+Tab
heard -E "^[a-z]+ channel: "
set_mark
xdotool key ctrl+shift+Tab
heard "(all) channel: "

# The who popup is heard when it opens; its refreshes every 10 s are not.
set_mark
xdotool key ctrl+2
heard "Who is online"
heard "Players online"
heard "Aldric"
popup=$(xdotool search --sync --onlyvisible --name '^Who is online$' | head -n1)

# The keyboard goes to the popup: speech goes on without it.
xdotool windowfocus --sync "$popup" || fail "could not give the popup the keyboard"
set_mark
heard -E "^[a-z]+: " 10
xdotool windowfocus --sync "$window" || fail "could not give the window the keyboard back"
sleep 11
(($(spoken | grep -cF "Players online") == 1)) || fail "the who list was read again when it was refreshed"

# A password is never read aloud, not even when the player's own commands are.
type_line "//speech echo on"
heard "Your own commands are read aloud."
type_line "password"
heard "Password:"
accessible_names
grep -qx "  input 'Command' password text" "$work/names" || fail "screen readers are not told of the password"
type_line "secret"
heard "Accepted."
accessible_names
grep -qx "  input 'Command' text" "$work/names" || fail "the input line stays a password after it"
spoken | grep -qF "secret" && fail "the password was read aloud"

# Ctrl+Shift+Space silences what is being said.
before=$(cancels)
xdotool key ctrl+shift+space
for _ in $(seq 1 50); do
  (($(cancels) > before)) && break
  sleep 0.1
done
(($(cancels) > before)) || fail "Ctrl+Shift+Space silenced nothing"

type_line "//speech rate 40"
wait_for "SET SELF RATE 40" 10 "$speech_log" || fail "the rate did not reach the service"
close_logged_in_client
grep -q "<speech_enable>1</speech_enable>" "$work/data/char_configs/"*.cfg || fail "speech is not kept with the character"

# Again: speech is on from the first words.
set_mark
start_client_with_keyboard
heard "Welcome to the Quorvane reference server."
"$close_window" "$window" || fail "could not ask the window to close"
expect_clean_exit "the close box"

# What the player heard: every message and the sound espeak-ng made of them.
messages=$(spoken | wc -l)
samples=$(sed -n 's/.*Sending \([0-9]*\) samples to audio.*/\1/p' "$speech_log" | awk '{ s += $1 } END { print s + 0 }')
((samples > 0)) || fail "espeak-ng made no sound"
echo "speech: ok ($messages messages reached speech-dispatcher; espeak-ng made $((samples / 22050)) s of speech)"
