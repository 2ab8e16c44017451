#!/usr/bin/env bash
# Makes the Debian package from the built tree and checks it: its contents
# and dependencies, the version everywhere it is written, lintian,
# appstreamcli, desktop-file-validate and man on what it holds; then the
# client unpacked from it plays --demo under Xvfb with a private home,
# finding the demo server, its key and the sounds where the package put
# them, with no help from the environment.
#   package_check.sh <cpack> <build dir> <version>
set -euo pipefail
cpack=$1
build=$2
version=$3
. "$(dirname "$0")/../tests/gui/private_display.sh"
fail() { echo "package check: $*"; exit 1; }

# The validators are Debian tools: a developer without them skips, the test
# command (TOLVIK_REQUIRE_PROGRAMS=1) fails.
for tool in dpkg-deb lintian appstreamcli desktop-file-validate man Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    [[ -n "${TOLVIK_REQUIRE_PROGRAMS:-}" ]] && fail "$tool is missing"
    echo "package check: skipped, $tool is missing"
    exit 77
  fi
done

(cd "$build" && "$cpack" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$work/out/tolvik_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || fail "no $(basename "$deb"): $(ls "$work/out")"

# What it needs: the libraries it links, xdg-open for web links; what it
# recommends: the speech service.
field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package) $(field Version)" == "tolvik $version" ]] || fail "names itself $(field Package) $(field Version)"
depends=$(field Depends)
for needed in xdg-utils libwxgtk3.2 libssl3 libprotobuf-lite libportaudio2 libvorbisidec1 zlib1g libc6 libspeechd2; do
  [[ "$depends" == *"$needed"* ]] || fail "no dependency on $needed: $depends"
done
[[ "$(field Recommends)" == "speech-dispatcher, speech-dispatcher-espeak-ng" ]] ||
  fail "recommends $(field Recommends), not the speech service"
dpkg-deb -I "$deb" >"$work/info" || fail "dpkg-deb -I failed"
grep -q '^ Description: ' "$work/info" || fail "no description"

dpkg-deb -c "$deb" | awk '{print $1, $6}' >"$work/contents" || fail "dpkg-deb -c failed"
expect_in_package() {
  grep -qx -- "$1 ./usr/$2" "$work/contents" || fail "no $2 (mode $1) in the package"
}
expect_in_package -rwxr-xr-x bin/tolvik
expect_in_package -rwxr-xr-x libexec/tolvik/reference_game_server
expect_in_package -rw-r--r-- libexec/tolvik/reference_server_key.blob
expect_in_package -rw-r--r-- share/tolvik/demo_soundpack/door.ogg
expect_in_package -rw-r--r-- share/applications/tolvik.desktop
expect_in_package -rw-r--r-- share/icons/hicolor/48x48/apps/tolvik.png
expect_in_package -rw-r--r-- share/metainfo/org.quorvane.tolvik.metainfo.xml
expect_in_package -rw-r--r-- share/man/man1/tolvik.1.gz
expect_in_package -rw-r--r-- share/man/man1/reference_game_server.1.gz
expect_in_package -rw-r--r-- share/doc/tolvik/copyright
expect_in_package -rw-r--r-- share/doc/tolvik/changelog.gz
outside=$(grep -v -e ' \./usr/' -e ' \./$' "$work/contents" || true)
[[ -z "$outside" ]] || fail "files outside /usr: $outside"

root="$work/root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"

# One version from CMake, everywhere.
[[ "$("$usr/bin/tolvik" --version)" == "tolvik $version" ]] || fail "tolvik --version says $("$usr/bin/tolvik" --version)"
grep -q "<release version=\"$version\" date=\"" "$usr/share/metainfo/org.quorvane.tolvik.metainfo.xml" ||
  fail "the metainfo has no release $version"
for page in tolvik reference_game_server; do
  zcat "$usr/share/man/man1/$page.1.gz" | head -n1 | grep -q "\"tolvik $version\"" || fail "$page.1 names another version"
done
zcat "$usr/share/doc/tolvik/changelog.gz" | head -n1 | grep -q "^tolvik ($version) " || fail "the changelog names another version"

# Each manual page names every option its program lists in --help.
options_in_page() {
  local program=$1 page=$2 option
  LC_ALL=C MANWIDTH=200 man -l "$page" >"$work/page.txt" 2>/dev/null || fail "man cannot show $page"
  for option in $("$program" --help | grep -oE -- '(^|[[:space:]])--?[a-z][-a-z]*' | sed 's/^[[:space:]]*//'); do
    grep -qE -- "(^|[^-[:alnum:]])$option([^-[:alnum:]]|\$)" "$work/page.txt" || fail "$(basename "$page") misses $option"
  done
}
options_in_page "$usr/bin/tolvik" "$usr/share/man/man1/tolvik.1.gz"
options_in_page "$usr/libexec/tolvik/reference_game_server" "$usr/share/man/man1/reference_game_server.1.gz"

# The validators.
lintian --fail-on error --display-info "$deb" >"$work/lintian" 2>&1 || { cat "$work/lintian"; fail "lintian found errors"; }
grep -E '^[EWI]: ' "$work/lintian" || true
appstreamcli validate --no-net "$usr/share/metainfo/org.quorvane.tolvik.metainfo.xml" >"$work/appstream" 2>&1 ||
  { cat "$work/appstream"; fail "appstreamcli refuses the metainfo"; }
desktop-file-validate "$usr/share/applications/tolvik.desktop" || fail "desktop-file-validate refuses the entry"
for page in tolvik reference_game_server; do
  MANWIDTH=80 man --warnings -l "$usr/share/man/man1/$page.1.gz" 2>"$work/man.err" >/dev/null || fail "man cannot show $page.1"
  [[ ! -s "$work/man.err" ]] || { cat "$work/man.err"; fail "man warns about $page.1"; }
done

# The unpacked client plays the demo world with nothing but its own place to
# go by: the server and its key from ../libexec/tolvik, the sounds from
# ../share/tolvik.
start_private_display || fail "no Xvfb"
env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$work/home" "$usr/bin/tolvik" --data-dir "$work/data" --demo \
  >"$work/client.out" 2>&1 &
client=$!
pids+=($client)
played() {
  for _ in $(seq 1 300); do
    # The RPC connection names the server by its key once the exchange has
    # proved both sides.
    grep -q "^Client got server username 'Quorvane'" "$work/data/tolvik_log.txt" 2>/dev/null &&
      xdotool search --name '^Quorvane$' >/dev/null && return 0
    kill -0 "$client" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
played || { cat "$work/client.out" "$work/data/tolvik_log.txt" 2>/dev/null; fail "the unpacked client did not open its window and reach the demo world"; }
grep -q "^tolvik: demo world running at 127.0.0.1:" "$work/client.out" || fail "no demo world: $(cat "$work/client.out")"
[[ -s "$work/data/soundpack/demo/door.ogg" ]] || fail "the demo sounds were not copied from the package"

# SIGTERM ends it the orderly way, the demo server with it.
kill -TERM "$client"
set +e
wait "$client"
code=$?
set -e
((code == 0)) || fail "exit code $code after SIGTERM"
sleep 0.5
! pgrep -f "$usr/libexec/tolvik/reference_game_server" >/dev/null || fail "the demo server outlived the client"
echo "package check: ok"
