#!/bin/sh
# Builds, stages build/app and starts the program.
set -e
cd "$(dirname "$0")/.."
sh scripts/setup.sh
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
  exec xvfb-run -a build/app/bin/halvoran
fi
exec build/app/bin/halvoran
