#!/usr/bin/env bash
# Installs what is missing, builds (the engines too, from ../shared/engines when it is
# there), and starts gvdr with an optional project file (scripts/setup.sh, gv_run).
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/scripts/setup.sh"
gv_run "$@"
