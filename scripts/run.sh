#!/usr/bin/env bash
# Installs what is needed, builds the client and starts it. Arguments go to the client.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target tolvik
exec ./build/app/tolvik "$@"
