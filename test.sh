#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests. Arguments go to CTest: ./test.sh -L game
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

install_packages game tests
configure PLINKAROO_TESTS=ON
cmake --build build
ctest --test-dir build --parallel "$(parallel_level)" --output-on-failure --no-tests=error "$@"
