#!/usr/bin/env bash
# Starts the client with a private home and checks what its boot leaves
# behind: the data directory (0700, under the XDG data home), the debug log
# in it, and bootname.txt deleted; then the command line: --help, a bad
# option, and a data directory named on the command line or in the
# environment. Without a display the boot steps run and the window cannot
# open: exit code 1 with a message (tests/gui runs the window).
set -euo pipefail
tolvik=$(readlink -f "$1")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

data="$home/xdg/Quorvane"
start() { env -u APPDATA -u USERPROFILE -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_DATA_HOME="$home/xdg" "$tolvik" -l 1.2.3 -n extra 2>&1 || true; }
fail() { echo "boot smoke: $*"; echo "$out"; exit 1; }

out=$(start)
[[ "$out" == *"tolvik: data directory $data"* ]] || fail "data directory not reported"
[[ "$out" == *"tolvik: unable to open a window"* ]] || fail "no message without a display"
[[ $(stat -c %a "$data") == 700 ]] || fail "data directory mode $(stat -c %a "$data")"
grep -q ': Opening logfile.' "$data/tolvik_log.txt" || fail "no debug log"
# Boot's early warnings belong in the log, not on the terminal.
[[ "$out" != *"auto open of stdout"* && "$out" != *"%APPDATA%"* ]] || fail "early log lines on the terminal"
grep -q 'no %APPDATA% environment variable' "$data/tolvik_log.txt" || fail "early warning not in the debug log"

echo stale > "$data/bootname.txt"
out=$(start)
[[ ! -e "$data/bootname.txt" ]] || fail "bootname.txt not deleted"

# A home that cannot hold a directory (it lies below a regular file, which
# stops root too): a clear message and exit code 1.
touch "$home/plain_file"
set +e
out=$(env -i PATH="$PATH" HOME="$home/plain_file/home" "$tolvik" 2>&1)
code=$?
set -e
[[ $code == 1 ]] || fail "exit code $code without a usable home"
[[ "$out" == *"Sorry, unable to set up or get access to the configuration/data directory."* ]] || fail "no start-up error"
# The reason names the folder and what is wrong with it, and nothing else
# reaches the terminal.
[[ "$out" == *"Reason:  unable to get at system config directory '$home/plain_file/home/.local/share/Quorvane': Not a directory"* ]] ||
  fail "the reason does not name the folder and the cause"
[[ "$out" != *"auto open of stdout"* && "$out" != *"%APPDATA%"* ]] || fail "log lines on the terminal after a failed start"
# --help lists the options and --version names the version, both exit 0; a
# bad option exits 2 with the reason on standard error. None touches the home.
run() { set +e; out=$(env -u APPDATA -u USERPROFILE HOME="$home/untouched" "$tolvik" "$@" 2>"$home/stderr"); code=$?; set -e; }
run --help
[[ $code == 0 ]] || fail "--help exit code $code"
for option in --server --client-key --authority-key --data-dir --demo --help; do
  [[ "$out" == *"$option"* ]] || fail "--help does not list $option"
done
run --version
[[ $code == 0 ]] || fail "--version exit code $code"
[[ "$out" =~ ^tolvik\ [0-9]+(\.[0-9]+)+$ ]] || fail "--version printed '$out'"
run --bogus
[[ $code == 2 ]] || fail "bad option exit code $code"
grep -q "unknown option '--bogus'" "$home/stderr" || fail "no reason for the bad option"
run --server 'no such host!'
[[ $code == 2 ]] || fail "bad --server exit code $code"
[[ ! -e "$home/untouched" ]] || fail "a refused start created files"

# A data directory named explicitly is used as it is (a relative name from
# where the client starts), the command line ahead of the environment.
(cd "$home" && env -u DISPLAY -u WAYLAND_DISPLAY TOLVIK_DATA_DIR="$home/from_env" "$tolvik" --data-dir chosen/data >/dev/null 2>&1 || true)
grep -q ': Opening logfile.' "$home/chosen/data/tolvik_log.txt" || fail "--data-dir not used"
[[ ! -e "$home/from_env" ]] || fail "TOLVIK_DATA_DIR used despite --data-dir"
out=$(env -i PATH="$PATH" TOLVIK_DATA_DIR="$home/from_env" "$tolvik" 2>&1 || true)
[[ "$out" == *"tolvik: data directory $home/from_env,"* ]] || fail "TOLVIK_DATA_DIR not used"
echo "boot smoke: ok"
