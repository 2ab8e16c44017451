#!/usr/bin/env bash
# The debug log of a session that crashed (the real client killed with
# SIGKILL under Xvfb) survives the restart as tolvik_log.previous.txt, byte
# for byte, while the new session starts a log of its own; //debugfilename
# still moves the log without touching the kept one; the next start keeps
# the session before it instead, one generation only.
#   crash_log.sh <tolvik> <reference_game_server> <close_window>
source "$(dirname "$0")/window_test.sh" "crash log" "$@"

log="$work/data/tolvik_log.txt"
previous="$work/data/tolvik_log.previous.txt"

start_client_with_keyboard
type_line "//debug 3"
type_line "login"
wait_for "command login" 10 "$work/server.log" || fail "no login"
sleep 1
kill -KILL "$client"
wait "$client" 2>/dev/null || true
cp "$log" "$work/crashed_log.txt"
# Traced at level 3 when the login makes the character's settings.
grep -q "creating new config 'Tester'" "$work/crashed_log.txt" || fail "the crashed session logged no trace"
grep -q "Closing logfile." "$work/crashed_log.txt" && fail "the killed client closed its log"
for _ in $(seq 1 50); do pgrep -f "$work/server.sh" >/dev/null || break; sleep 0.1; done

start_client_with_keyboard
cmp -s "$work/crashed_log.txt" "$previous" || fail "the crashed session's log was not kept whole"
head -n 1 "$log" | grep -q ": Opening logfile.$" || fail "the new session's log does not start afresh"
grep -q "creating new config 'Tester'" "$log" && fail "the new log holds the old session's lines"

type_line "//debugfilename moved_log.txt"
wait_for "Opening logfile." 10 "$work/data/moved_log.txt" || fail "//debugfilename did not move the log"
cmp -s "$work/crashed_log.txt" "$previous" || fail "//debugfilename touched the kept log"
"$close_window" "$window" || fail "could not ask the window to close"
expect_clean_exit "the close box"

start_client
# The session before it ended its log when //debugfilename moved it; the
# crashed one never could.
tail -n 1 "$previous" | grep -q ": Closing logfile.$" || fail "the next start did not keep the session before it"
grep -q "creating new config 'Tester'" "$previous" && fail "more than one generation kept"
kill -TERM "$client"
expect_clean_exit "SIGTERM"
echo "crash log: ok"
