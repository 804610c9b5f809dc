#!/usr/bin/env bash
# Sets up, builds and starts Zephal on the bundled demo simulator folder.
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: Zephal is a desktop program and needs one (set DISPLAY, or QT_QPA_PLATFORM=offscreen)." >&2
  exit 1
fi
source "$(dirname "$0")/scripts/setup.sh"
# Only what the window needs: the program with its language modules and resources, and the demo folder.
configure_and_build -- zephal demo_sim

BIN="$BUILD_DIR/bin"
DEMO="$BUILD_DIR/demo_sim"
if [ ! -f "$BIN/zel.ini" ]; then
  # First start: the demo folder, the map centred on it, and the layers that show a flight across France
  # (the beacons, names and idents, airspaces, the plan line, METAR).
  # Every other layer key holds its own default, so that the first view is the one the README shows.
  lines=(
    '[Directory]' "FlyDir=$DEMO" "WetterboxDir=$DEMO/Wetterbox"
    '[View]'
    showGrid=1 showMaps=1 planning=1 vor=1 ils=0 ndb=1 airport=0 Taxiway=0 marker=0 obstruct=0 namewpt=0
    WaypointE=0 WaypointT=0 WaypointV=0 hiway=0 loway=0 idway=0 name=1 id=1 freq=0 bdry=1 metar=1
    showAirportZones=0 LargeSymbols=1
    left=7200 right=7200 top=169200 bottom=169200 mag=5 mag2=16
    airway=1
  )
  printf '%s\r\n' "${lines[@]}" > "$BIN/zel.ini"
fi

exec "$BIN/zephal" "$@"
