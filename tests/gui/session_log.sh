#!/usr/bin/env bash
# The session log under Xvfb against the demo world: File > Start Session
# Log writes, in the logs folder, every line the main display shows as it
# comes; a password typed while input is hidden is not among them; a client
# killed with SIGKILL in the middle of a burst leaves a log that holds the
# lines in order as a whole HTML page. Preferences > Log Every Session is
# kept with the character: after a restart the login starts a log of the
# default name, and "//log off" stops it.
#   session_log.sh <tolvik> <reference_game_server> <close_window>
source "$(dirname "$0")/window_test.sh" "session log" "$@"
menu_listing=1
logs="$work/data/logs"

log_in() {
  log_in_player
  xdotool mousemove --window "$window" 500 640 windowfocus --sync "$window" || fail "could not focus the window"
}

# The text of the HTML log $1, without its tags and entities, into $2.
page_text() { sed -e 's/<[^>]*>//g' -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&amp;/\&/g' "$1" >"$2"; }

# Fails unless xmllint takes the file $1 as HTML.
expect_valid_page() {
  xmllint --html --noout "$1" 2>"$work/xmllint.out" || fail "xmllint refused $1: $(cat "$work/xmllint.out")"
  [[ ! -s "$work/xmllint.out" ]] || fail "xmllint complained about $1: $(cat "$work/xmllint.out")"
}

start_client_with_keyboard
log_in
[[ ! -e "$logs" ]] || fail "a log was started although nobody asked for one"

# File > Start Session Log...: the chooser opens in the logs folder with the
# default name; a name typed there is where the log goes.
choose_menu_id 120
find_dialog "Start Session Log"
sleep 0.5
screenshot
cp "$work/shot.png" "${TOLVIK_SESSION_LOG_SHOT:-/tmp/session_log}_chooser.png" 2>/dev/null || true
xdotool key ctrl+a
xdotool type --delay 20 -- "burst.html"
xdotool key Return
wait_for "Session log started" 10 "$logs/burst.html" || { screenshot; fail "the chooser started no log in $logs"; }
xdotool mousemove --window "$window" 500 640 windowfocus --sync "$window" || fail "could not focus the window"

# A password while the input line hides what is typed.
type_line "password"
wait_for "command password" 10 "$work/server.log" || fail "the world got no password command"
sleep 0.5
type_line "hunter2swordfish"
wait_for "command hunter2swordfish" 10 "$work/server.log" || fail "the hidden line did not reach the world"
type_line "secret"
wait_for "Accepted." 10 "$logs/burst.html" || fail "the answer to the password is not in the log"

# A burst of numbered lines, the client killed while it still comes.
type_line "numbered 200000"
wait_for "Numbered line 3000 " 30 "$logs/burst.html" || fail "the burst did not reach the log"
screenshot
cp "$work/shot.png" "${TOLVIK_SESSION_LOG_SHOT:-/tmp/session_log}_burst.png" 2>/dev/null || true
kill -KILL "$client"
wait "$client" 2>/dev/null || true
for _ in $(seq 1 50); do pgrep -f "$work/server.sh" >/dev/null || break; sleep 0.1; done
cp "$logs/burst.html" "$work/burst.html"

expect_valid_page "$work/burst.html"
grep -q "Numbered line 1 &lt;&amp;&gt;" "$work/burst.html" || fail "the burst's text is not escaped in the log"
page_text "$work/burst.html" "$work/burst.txt"
grep -q "hunter2" "$work/burst.txt" && fail "the hidden password is in the log"
grep -q ">secret<" "$work/burst.txt" && fail "the hidden line is in the log"
grep -q ">password<" "$work/burst.txt" || fail "the echo of a typed command is not in the log"
# Every line from the first, in order, none twice, up to where the kill came.
grep -o "Numbered line [0-9]* " "$work/burst.txt" | awk '{ if ($3 != NR) { print "line " NR " is " $3; exit 1 } } END { print NR }' \
  >"$work/order.txt" || fail "the burst's lines are not in order: $(cat "$work/order.txt")"
last=$(tail -n 1 "$work/order.txt")
((last >= 3000 && last < 200000)) || fail "the kill did not come in the middle of the burst ($last lines logged)"
grep -q "End of numbered lines." "$work/burst.txt" && fail "the burst ended before the kill"
echo "session log: $last of 200000 lines logged before the kill"

# Preferences > Log Every Session, kept with the character.
start_client_with_keyboard
log_in
choose_menu_id 122
close_logged_in_client
grep -q "<log_every_session>1</log_every_session>" "$work/data/char_configs/"*.cfg ||
  fail "Log Every Session was not kept in the character's settings"

start_client_with_keyboard
log_in
every=$(find "$logs" -name 'Tester-[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]-[0-9][0-9][0-9][0-9][0-9][0-9].html' | head -n1)
[[ -n $every ]] || fail "the login started no log of the default name: $(ls "$logs")"
wait_for "Session log started" 10 "$every" || fail "the login's log does not say it started"
type_line "//log"
wait_for "Session log: '$every'" 10 "$every" || fail "//log did not name the file in use"
type_line "//log off"
sleep 0.5
type_line "look"
wait_for "command look" 10 "$work/server.log" || fail "no look"
sleep 0.5
grep -q "Session log stopped" "$every" && fail "the log holds the notice of its own end"
page_text "$every" "$work/every.txt"
grep -q ">//log<" "$work/every.txt" || fail "the echo of //log is not in the log"
grep -q ">look<" "$work/every.txt" && fail "//log off did not stop the log"
expect_valid_page "$every"
close_logged_in_client
echo "session log: ok"
