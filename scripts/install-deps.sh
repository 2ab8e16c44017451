#!/usr/bin/env bash
# Installs every Debian package the build, the client and the tests need.
# Idempotent: when everything is already there it asks apt nothing and returns at once.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libwxgtk3.2-dev libx11-dev libxtst-dev libcairo2-dev libatk1.0-dev
  libssl-dev openssl
  libxml2-utils
  libprotobuf-dev protobuf-compiler
  zlib1g-dev
  portaudio19-dev libasound2-dev
  libvorbisidec-dev
  libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng
  sound-theme-freedesktop vorbis-tools
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xdotool imagemagick x11-utils openbox
  desktop-file-utils
  dpkg-dev file lintian appstream man-db groff-base
  tinymux stunnel4
  nginx-light curl
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
