#!/usr/bin/env bash
# Takes the screenshots of the software centre's page (the metainfo names
# them) from the built client in the demo world, under a private Xvfb
# display, into desktop/screenshots/. The results are committed; run this
# after the look of the window changes, look at them, and commit them.
#   scripts/make_screenshots.sh [build dir]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(readlink -f "${1:-$top/build}")
tolvik="$build/app/tolvik"
server="$build/tools/reference_game_server"
out="$top/desktop/screenshots"
[[ -x "$tolvik" && -x "$server" ]] || { echo "make_screenshots: build the client first"; exit 1; }
leak_suppressions=/dev/null
source "$top/tests/gui/private_display.sh"
fail() { play_failed "make_screenshots" "$*"; }
source "$top/tests/gui/demo_client.sh"
start_private_display || fail "Xvfb did not start"
mkdir -p "$out"

start_client_with_keyboard
type_line "login"
wait_for "^world vitals" 10 "$work/server.log" || fail "the world sent no vitals after login"
sleep 1
screenshot
menu_height=$(client_top)
window=$(xdotool search --name '^Quorvane - Player' | head -n1)

# Walking the area: the automap fills with rooms.
for step in north south east east north; do
  type_line "$step"
  wait_for "command $step" 10 "$work/server.log" || fail "the world did not see $step"
  sleep 0.5
done
sleep 1
import -window "$window" "$out/explore.png"

# The channel window in tabs (Preferences > Tabbed Channel Window), some
# chat, and a fight.
xdotool mousemove 75 $((menu_height / 2)) click 1
sleep 0.5
xdotool mousemove 100 $((menu_height + 213)) click 1
sleep 1
xdotool mousemove --window "$window" 500 640
type_line "recall"
type_line "chat Anyone up for the rats by the gate?"
type_line "kill rat"
wait_for "^world enemy" 10 "$work/server.log" || fail "the world sent no enemy"
sleep 5
import -window "$window" "$out/fight.png"
echo "make_screenshots: $out/explore.png $out/fight.png"
