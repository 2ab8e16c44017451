#!/usr/bin/env bash
# Starts the client with a private home and checks what its boot leaves
# behind: the data directory (0700, under the XDG data home), the debug log
# in it, and bootname.txt deleted.
set -euo pipefail
tolvik=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

data="$home/xdg/Quorvane"
start() { env -u APPDATA -u USERPROFILE HOME="$home" XDG_DATA_HOME="$home/xdg" "$tolvik" -l 1.2.3 -n extra; }
fail() { echo "boot smoke: $*"; echo "$out"; exit 1; }

out=$(start)
[[ "$out" == *"tolvik: data directory $data"* ]] || fail "data directory not reported"
[[ $(stat -c %a "$data") == 700 ]] || fail "data directory mode $(stat -c %a "$data")"
grep -q ': Opening logfile.' "$data/tolvik_log.txt" || fail "no debug log"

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
echo "boot smoke: ok"
