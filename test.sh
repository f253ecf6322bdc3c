#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (window tests under Xvfb).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
gv_install_missing
gv_build
jobs=$(nproc 2>/dev/null || echo 2)
if [ -n "${DISPLAY:-}" ] && [ -z "${GV_FORCE_XVFB:-}" ]; then
  ctest --test-dir build --output-on-failure -j "$jobs" "$@"
else
  xvfb-run -a -s "-screen 0 1600x1200x24" ctest --test-dir build --output-on-failure -j "$jobs" "$@"
fi
