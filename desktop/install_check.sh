#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what lands there: the
# client in bin/, the reference game server (with its key) where the client's
# --demo looks for it, the desktop entry and the icon it names in each size.
set -euo pipefail
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install check: $*"; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" > "$prefix/install.log" || { cat "$prefix/install.log"; fail "cmake --install failed"; }

[[ -x "$prefix/bin/tolvik" ]] || fail "no bin/tolvik"
libexec="$prefix/bin/../libexec/tolvik"
[[ -x "$libexec/reference_game_server" ]] || fail "no reference game server beside bin/"
[[ -s "$libexec/reference_server_key.blob" ]] || fail "no server key beside the server"
[[ -s "$prefix/share/tolvik/demo_soundpack/door.ogg" ]] || fail "no demo sounds where --demo looks"

entry="$prefix/share/applications/tolvik.desktop"
[[ -f "$entry" ]] || fail "no desktop entry"
grep -qx 'Exec=tolvik' "$entry" || fail "the entry does not start tolvik"
grep -qx 'Icon=tolvik' "$entry" || fail "the entry names another icon"
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate refuses the entry"
fi

# An icon theme takes a file only in the folder of its real size; the PNG
# header holds width and height at bytes 16-23.
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/tolvik.png"
  [[ -f "$icon" ]] || fail "no ${size}x${size} icon"
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [[ "$width x $height" == "$size x $size" ]] || fail "the ${size}x${size} icon is $width x $height"
done

# The installed server runs from there, with the key beside it and no --key,
# away from the build tree; a broken key there stops it, so that key is the
# one it took.
out=$(cd "$prefix" && "$libexec/reference_game_server" --lifetime 1 2>&1) || fail "the installed server failed: $out"
[[ "$out" == *"listening text "* ]] || fail "the installed server did not listen: $out"
echo "not a key" > "$libexec/reference_server_key.blob"
! out=$("$libexec/reference_game_server" --lifetime 1 2>&1) || fail "the server ignored the key beside it: $out"
echo "install check: ok"
