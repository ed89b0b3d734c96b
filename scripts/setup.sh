#!/bin/sh
# Installs what the build needs (Debian bookworm, as root) and configures the build.
set -e
cd "$(dirname "$0")/.."
PACKAGES="cmake g++ make qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev \
 flite1-dev libpulse-dev pulseaudio pulseaudio-utils qt6-multimedia-dev gstreamer1.0-plugins-good \
 gstreamer1.0-plugins-bad qt6-webengine-dev libsqlite3-dev sqlite3 wamerican scowl \
 xvfb xauth libxcb1-dev fonts-dejavu-core ghostscript openbox xdotool x11-utils"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
