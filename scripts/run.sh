#!/usr/bin/env bash
# Installs what is needed, builds the client and starts it. Arguments go to the
# client; with none it starts its own demo world (the reference game server on
# loopback), so that a fresh machine shows a live game at once.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target tolvik reference_game_server
if [[ $# -eq 0 ]]; then
  set -- --demo
fi
exec ./build/app/tolvik "$@"
