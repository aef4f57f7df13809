#!/usr/bin/env bash
# Runs a command on an X server of its own, with a window manager in charge of its windows, as a
# player's desktop has: for the tests of the real window that move, cover and resize it, or move
# the pointer, which the tests' shared server must never see.
#   with_window_manager.sh COMMAND...
# The server's screen is 1280 x 800, a shape other than the 16:9 window's, so that full screen
# shows whether it keeps the desktop's shape. JWM is the manager: it honours a window's aspect
# hint when a resize is asked of it. It and the server come from tools/packages.txt.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
for tool in Xvfb xauth xprop jwm; do
  if ! command -v "$tool" >/dev/null; then
    echo "with_window_manager: $tool is missing; tools/install-deps installs it (tools/packages.txt)" >&2
    exit 1
  fi
done
. "$here/../../tools/test-env"
export LOCUS_XVFB_SCREEN=1280x800x24
managed() {
  jwm -f "$here/jwmrc" &
  local wm=$! status=0 tries
  # The manager owns the screen once it has named itself on the root window.
  for ((tries = 0; tries < 200; ++tries)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    if ! kill -0 "$wm" 2>/dev/null; then
      echo "with_window_manager: jwm ended before it managed the screen" >&2
      return 1
    fi
    sleep 0.05
  done
  if [ "$tries" -eq 200 ]; then
    echo "with_window_manager: jwm did not manage the screen within 10 s" >&2
    kill "$wm"
    return 1
  fi
  "$@" || status=$?
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
  return $status
}
locus_xvfb managed "$@"
