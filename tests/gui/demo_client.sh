# Sourced by the window tests after private_display.sh: the client started
# with --demo under a private home, the demo server's output copied to
# $work/server.log through a wrapper, and the client's orderly end checked.
# Needs $tolvik, $server, $leak_suppressions and a fail function.

# Fails a test that plays the game: its name, what went wrong, what the
# client and the server printed, and the last screenshot kept at
# $TOLVIK_FAILED_SHOT (default /tmp/<test>_failed.png).
#   play_failed <test name> <message>
play_failed() {
  echo "$1: $2"
  [[ -f "$work/client.out" ]] && cat "$work/client.out"
  [[ -f "$work/server.log" ]] && cat "$work/server.log"
  cp "$work/shot.png" "${TOLVIK_FAILED_SHOT:-/tmp/${1// /_}_failed.png}" 2>/dev/null || true
  exit 1
}

# Starts the client, finds its main window as $window and gives it the
# keyboard, the pointer over the input line.
start_client_with_keyboard() {
  start_client
  sleep 1
  window=$(xdotool search --name '^Quorvane$' | head -n1)
  [[ -n "$window" ]] || fail "no window"
  xdotool mousemove --window "$window" 500 640 windowfocus --sync "$window" || fail "could not focus the window"
}

# Types a line into the input line and presses Enter.
type_line() {
  xdotool type --delay 20 -- "$1"
  xdotool key Return
}

# Waits up to $2 seconds for the text $1 in the file $3.
wait_for() {
  for _ in $(seq 1 $(($2 * 10))); do
    grep -q -- "$1" "$3" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# The client keeps the demo server's output to itself: a wrapper copies it
# for the test.
cat >"$work/server.sh" <<WRAPPER
#!/bin/sh
exec "$server" "\$@" | tee "$work/server.log"
WRAPPER
chmod +x "$work/server.sh"

# Starts the client with --demo and waits until the server saw it
# authenticate and identify itself.
start_client() {
  rm -f "$work/server.log"
  # Under the sanitizers the desktop libraries' one-time allocations are not
  # leaks of ours; every other report still fails the run.
  # menu_listing=1 makes the client print its menu bar as the toolkit holds it;
  # speechd_address is the speech service it speaks to.
  env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$work/home" TOLVIK_REFERENCE_SERVER="$work/server.sh" \
    ${menu_listing:+TOLVIK_MENU_LISTING=1} ${speechd_address:+SPEECHD_ADDRESS=$speechd_address} ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    LSAN_OPTIONS="suppressions=$leak_suppressions:print_suppressions=0" \
    "$tolvik" --data-dir "$work/data" --demo >"$work/client.out" 2>&1 &
  client=$!
  pids+=($client)
  wait_for "^rpc authenticated" 30 "$work/server.log" || fail "the client did not authenticate"
  wait_for "^rpc versioninfo" 10 "$work/server.log" || fail "no version_info from the client"
}

# Logs the demo character in and finds the window again as $window, now
# titled after the player.
log_in_player() {
  type_line "login"
  wait_for "^world vitals" 10 "$work/server.log" || fail "the world sent no vitals after login"
  sleep 1
  window=$(xdotool search --name '^Quorvane - Player' | head -n1)
  [[ -n $window ]] || window=$(xdotool search --name '^Quorvane' | head -n1)
}

# Waits (10 s at most) for the client's end: exit code 0 and no demo server left.
expect_clean_exit() {
  for _ in $(seq 1 100); do
    kill -0 "$client" 2>/dev/null || break
    sleep 0.1
  done
  ! kill -0 "$client" 2>/dev/null || fail "the client is still running 10 s after $1"
  set +e
  wait "$client"
  local code=$?
  set -e
  ((code == 0)) || fail "exit code $code after $1"
  sleep 0.5
  ! pgrep -f "$work/server.sh" >/dev/null || fail "the demo server outlived the client after $1"
}

# Waits (10 s at most) for the shown dialog whose title matches the pattern
# $1 and gives it the keyboard; it is $dialog.
find_dialog() {
  dialog=""
  for _ in $(seq 1 100); do
    dialog=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [[ -n "$dialog" ]] && break
    sleep 0.1
  done
  [[ -n "$dialog" ]] || { screenshot; fail "no dialog \"$1\""; }
  xdotool windowfocus --sync "$dialog" || fail "could not give the dialog \"$1\" the keyboard"
}

# The close box of a logged-in client asks first ("Logoff Warning", with the
# game told "quit -check"); "Exit Program" leaves without logging off.
close_logged_in_client() {
  "$close_window" "$window" || fail "could not ask the window to close"
  find_dialog "Logoff Warning"
  wait_for "command quit -check" 10 "$work/server.log" || fail "the game was not asked what quitting costs"
  xdotool key alt+e
  expect_clean_exit "Exit Program"
}

# The window's own account of what it shows (needs menu_listing=1 before
# start_client): the client prints its menu bar and window state on SIGUSR1;
# the newest state block goes to $work/state.txt.
read_window_state() {
  local before
  before=$(grep -c "^end window state$" "$work/client.out" || true)
  kill -USR1 "$client"
  for _ in $(seq 1 50); do
    (($(grep -c "^end window state$" "$work/client.out" || true) > before)) && break
    sleep 0.1
  done
  awk '/^window state$/ { block = "" } { block = block $0 "\n" } /^end window state$/ { last = block } END { printf "%s", last }' \
    "$work/client.out" >"$work/state.txt"
  [[ -s "$work/state.txt" ]] || fail "the client printed no window state"
}

# The menu bar of the newest listing into $work/menus.txt (read_window_state
# asks for one).
newest_menu_listing() {
  awk '/^menu &File$/ { block = "" } { block = block $0 "\n" } /^window state$/ { last = block } END { printf "%s", last }' \
    "$work/client.out" | sed '/^window state$/d' >"$work/menus.txt"
}

# How the keyboard reaches the entry with the id $1 in the newest menu
# listing: the menu's place on the bar, the entry's place in the menu (or
# its submenu's) and, for an entry in a submenu, its place there; all from
# 0. Separators and disabled entries take no keyboard stop. (The arrows,
# not mnemonics: two menus share the letter P.)
menu_keys() {
  awk -v id="$1" '
    /^menu / { menu++; top = -1; next }
    /^  [^ ]/ {
      sub_index = -1
      if ($1 == "-" || / off$/) next
      top++
      if ($1 == "submenu") { in_sub = 1; next }
      in_sub = 0
      if ($1 == id) { print menu - 1, top; exit }
      next
    }
    /^    [^ ]/ {
      if ($1 == "-" || / off$/) next
      sub_index++
      if ($1 == id) { print menu - 1, top, sub_index; exit }
    }' "$work/menus.txt"
}

# Chooses the menu entry with the id $1 with the keyboard, as a player would.
choose_menu_id() {
  read_window_state
  newest_menu_listing
  local menu top sub
  read -r menu top sub <<<"$(menu_keys "$1")"
  [[ -n "$menu" ]] || fail "no menu entry $1 to choose"
  xdotool windowfocus --sync "$window" || fail "could not focus the window"
  # Alt+F opens File (F10 is the game's key while logged in); Left goes
  # along the bar from the end, where Right would open a submenu instead.
  # Home then stands on a menu's first entry, however it was opened.
  xdotool key alt+f
  sleep 0.4
  if ((menu > 0)); then
    # One at a time: a menu that is still opening drops keys.
    for ((i = 0; i < $(grep -c "^menu " "$work/menus.txt") - menu; i++)); do
      xdotool key Left
      sleep 0.2
    done
  fi
  xdotool key Home
  sleep 0.2
  for ((i = 0; i < top; i++)); do xdotool key Down; done
  if [[ -n "$sub" ]]; then
    sleep 0.2
    xdotool key Right
    sleep 0.3
    xdotool key Home
    for ((i = 0; i < sub; i++)); do xdotool key Down; done
  fi
  # A submenu takes its keys a moment after they are sent.
  sleep 0.2
  xdotool key Return
  sleep 0.4
}

# "x y w h" of a pane in the last state read, e.g. pane_rect popup_buttons.
pane_rect() { awk -v name="  $1 " 'index($0, name) == 1 { print $(NF - 3), $(NF - 2), $(NF - 1), $NF }' "$work/state.txt"; }

# A screenshot of the whole display into $work/shot.png.
screenshot() { import -window root "$work/shot.png" || fail "no screenshot"; }

# The height of the menu bar over the client area, from the last shot: the
# bar and its bottom line are light grey (red 200-250) at x 600, where the
# main display's white frame or the black below starts the client area.
client_top() {
  convert "$work/shot.png" -crop 1x80+600+0 +repage -depth 8 txt:- |
    awk -F'[(),: ]+' '!done && NR > 1 && ($3 < 200 || $3 > 250) { print NR - 2; done = 1 }'
}

# The left edge of the main display in the last shot: its white frame, the
# first white pixel along the row y 300 (the width of the map docked beside
# it decides where it is).
main_left() {
  convert "$work/shot.png" -crop 600x1+0+300 +repage -depth 8 txt:- |
    awk -F'[(),: ]+' '!done && $3 == 255 && $4 == 255 && $5 == 255 { print $1; done = 1 }'
}

# The largest red, green and blue (0-255) in a region WxH+X+Y of the last shot.
maxima() {
  convert "$work/shot.png" -crop "$1" +repage \
    -format '%[fx:int(255*maxima.r)] %[fx:int(255*maxima.g)] %[fx:int(255*maxima.b)]' info:
}

# 1 when a region WxH+X+Y of the last shot shows the colour R G B (0-255),
# give or take 6 in each channel (text edges are blended), else 0.
shows_colour() {
  convert "$work/shot.png" -crop "$1" +repage -unique-colors -depth 8 txt:- |
    awk -v r="$2" -v g="$3" -v b="$4" -F'[(),]' 'NR > 1 && ($3 - r) ^ 2 <= 36 && ($4 - g) ^ 2 <= 36 && ($5 - b) ^ 2 <= 36 { found = 1 } END { print found + 0 }'
}
