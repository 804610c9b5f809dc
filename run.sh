#!/usr/bin/env bash
# Sets up, builds and starts Zephal on the bundled demo simulator folder.
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: Zephal is a desktop program and needs one (set DISPLAY, or QT_QPA_PLATFORM=offscreen)." >&2
  exit 1
fi
source "$(dirname "$0")/scripts/setup.sh"
configure_and_build

BIN="$BUILD_DIR/bin"
DEMO="$BUILD_DIR/demo_sim"
if [ ! -f "$BIN/zel.ini" ]; then
  # First start: point the settings at the demo folder, centred on it.
  printf '[Directory]\r\nFlyDir=%s\r\nWetterboxDir=%s\r\n[View]\r\nleft=7200\r\nright=7200\r\ntop=169200\r\nbottom=169200\r\nmag=5\r\nmag2=16\r\nplanning=1\r\nvor=1\r\nndb=1\r\nairport=1\r\nname=1\r\nid=1\r\nbdry=1\r\nairway=1\r\nhiway=1\r\nmetar=1\r\n' \
    "$DEMO" "$DEMO/Wetterbox" > "$BIN/zel.ini"
fi

exec "$BIN/zephal" "$@"
