#!/bin/sh
# A sound server of the tests' own: PulseAudio with a sink that plays into nothing,
# on a socket in DIR, reached with PULSE_SERVER=unix:DIR/socket. The sink runs as a
# desktop's sound card does (48 kHz, two channels), so that the voice's sound is
# converted on its way as it is there. A silent stream
# plays into the sink all the time: an idle sink starts each new stream about two
# seconds late, which would stand between a text and its sound.
#   soundserver.sh start DIR
#   soundserver.sh stop DIR
set -e
command=$1
dir=$2
[ -n "$dir" ] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }

# A server a test left frozen (stopped) is let go on first, so that it can end.
stop_pid() {
  if [ -f "$1" ]; then
    kill -CONT "$(cat "$1")" 2>/dev/null || true
    kill "$(cat "$1")" 2>/dev/null || true
    rm -f "$1"
  fi
}

case "$command" in
start)
  stop_pid "$dir/silence.pid"
  stop_pid "$dir/server.pid"
  rm -rf "$dir"
  mkdir -p "$dir/home" "$dir/runtime"
  chmod 700 "$dir/runtime"
  export HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime"
  unset PULSE_SERVER DISPLAY
  # -n: none of the desktop's configuration, only the two modules named here.
  # Children keep no descriptor of the caller (ctest waits for its pipes to close).
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
    --log-target=stderr \
    -L "module-null-sink sink_name=halvoran_null rate=48000 channels=2" \
    -L "module-native-protocol-unix socket=$dir/socket auth-anonymous=1" \
    </dev/null >"$dir/server.log" 2>&1 &
  echo $! >"$dir/server.pid"
  export PULSE_SERVER="unix:$dir/socket"
  tries=0
  until pactl info >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ]; then
      echo "the sound server did not start:" >&2
      cat "$dir/server.log" >&2
      exit 1
    fi
    sleep 0.1
  done
  pacat --playback --raw --format=s16le --rate=16000 --channels=1 --latency-msec=10 </dev/zero >/dev/null 2>&1 &
  echo $! >"$dir/silence.pid"
  echo "sound server on $PULSE_SERVER"
  ;;
stop)
  stop_pid "$dir/silence.pid"
  stop_pid "$dir/server.pid"
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
