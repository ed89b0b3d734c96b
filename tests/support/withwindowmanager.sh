#!/bin/sh
# Runs a test under a real window manager: an X server of its own (Xvfb, on a display
# number it picks itself) with openbox managing the windows, the test on the xcb
# platform. There the window manager decides which window is in front and which one
# gets the focus back when a box closes, as on the student's desktop; the test
# clicks with the X server's own pointer (xdotool), as the student's hand does.
#   withwindowmanager.sh TEST [ARGS...]
set -e
[ -n "$1" ] || { echo "usage: $0 TEST [ARGS...]" >&2; exit 2; }
dir=$(mktemp -d)
xpid=""
wmpid=""
cleanup() {
  [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT INT TERM

# -displayfd: the server writes the display number it took once it accepts clients.
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$dir/display" </dev/null >"$dir/xvfb.log" 2>&1 &
xpid=$!
read -r number <"$dir/display" || { cat "$dir/xvfb.log" >&2; exit 1; }
export DISPLAY=":$number"

export HOME="$dir" XDG_CONFIG_HOME="$dir/config"
openbox --sm-disable </dev/null >"$dir/openbox.log" 2>&1 &
wmpid=$!
# The window manager is there once it names itself on the root window.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  tries=$((tries + 1))
  if [ $tries -gt 200 ] || ! kill -0 "$wmpid" 2>/dev/null; then
    echo "openbox did not start" >&2
    cat "$dir/openbox.log" >&2
    exit 1
  fi
  sleep 0.05
done

status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
exit $status
