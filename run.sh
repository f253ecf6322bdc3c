#!/usr/bin/env bash
# Installs what is missing, builds, and starts gvdr (with an optional project file).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
gv_install_missing
gv_build
if [ -x build/bin/gvdr ]; then
  export GVTEMP="${GVTEMP:-$HOME/.gravelon}"
  mkdir -p "$GVTEMP"
  exec build/bin/gvdr "$@"
fi
