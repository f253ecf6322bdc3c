#!/usr/bin/env bash
# Installs what is missing, builds everything (the tests and benchmarks too), and runs every
# test (window tests under Xvfb). Says what each step took.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
gv_install_missing
gv_step "build (build/)" gv_build
jobs=$(nproc 2>/dev/null || echo 2)
if [ -n "${DISPLAY:-}" ] && [ -z "${GV_FORCE_XVFB:-}" ]; then
  gv_step "suite (build/)" bash scripts/suite.sh build -j "$jobs" "$@"
else
  gv_step "suite (build/)" xvfb-run -a -s "-screen 0 1600x1200x24" bash scripts/suite.sh build -j "$jobs" "$@"
fi
