#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

install_packages game
configure
cmake --build build --target plinkaroo
exec build/plinkaroo
