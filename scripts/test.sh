#!/usr/bin/env bash
# Sets up a fresh machine, builds everything warning-free and runs every test
# (the window tests under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVORO_WERROR=ON
cmake --build build -j "$(nproc)"
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600 --repeat until-pass:2
