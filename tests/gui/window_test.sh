# Sourced first by each window test: its name and the programs it is given,
# a private display, and the demo client's helpers with a fail function that
# reports what the client and the server printed.
#   source window_test.sh "<test name>" <tolvik> <reference_game_server> <close_window>
set -euo pipefail
test_name=$1
tolvik=$(readlink -f "$2")
server=$(readlink -f "$3")
close_window=$(readlink -f "$4")
gui_dir=$(dirname "${BASH_SOURCE[0]}")
leak_suppressions=$(readlink -f "$gui_dir/toolkit_leaks.supp")
source "$gui_dir/private_display.sh"
fail() { play_failed "$test_name" "$*"; }
source "$gui_dir/demo_client.sh"
start_private_display || fail "Xvfb did not start"
