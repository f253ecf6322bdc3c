#!/usr/bin/env bash
# Runs one test program on an X server of its own. Test programs run side by side, and on
# one shared display the windows of one take the focus and the stacking of another's (with
# no window manager the keys follow the pointer into whatever window lies under it).
# Without Xvfb the program runs on the display it was given. The server is never reset: a
# program that starts one X client after another would otherwise find it resetting after
# each one leaves, and under load a client can come just then and be refused.
# GV_SCREEN sets the screen's size and depth (1600x1200x24 unless set).
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"
fi
# Each program its own folder: with a shared one the programs would read each other's
# display numbers from one FIFO.
if ! scratch=$(mktemp -d "${TMPDIR:-/tmp}/gvx.XXXXXX") || ! mkfifo "$scratch/number"; then
  echo "own_display: no folder of its own for the X server in ${TMPDIR:-/tmp}; $1 not run" >&2
  exit 1
fi
Xvfb -displayfd 3 -screen 0 "${GV_SCREEN:-1600x1200x24}" -nolisten tcp -noreset 3>"$scratch/number" 2>"$scratch/log" &
server=$!
# A server that has not ended 10 s after SIGTERM is killed: no wait without end.
stop_server() {
  kill "$server" 2>/dev/null
  local tenths=0
  while kill -0 "$server" 2>/dev/null && [ $tenths -lt 100 ]; do
    sleep 0.1
    tenths=$((tenths + 1))
  done
  if kill -0 "$server" 2>/dev/null; then
    echo "own_display: Xvfb did not end within 10 s of SIGTERM; killed" >&2
    kill -KILL "$server" 2>/dev/null
  fi
  wait "$server" 2>/dev/null
  rm -rf "$scratch"
}
trap 'stop_server; exit 130' INT TERM
number=
read -r -t 30 number <"$scratch/number"
if [ -z "$number" ]; then
  echo "own_display: Xvfb did not start; running on the display given" >&2
  cat "$scratch/log" >&2
  stop_server
  exec "$@"
fi
DISPLAY=":$number" "$@"
status=$?
stop_server
exit $status
