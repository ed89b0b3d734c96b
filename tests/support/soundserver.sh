#!/bin/sh
# A sound server of the tests' own: PulseAudio with a sink that plays into nothing,
# on a socket in DIR, reached with PULSE_SERVER=unix:DIR/socket. The sink runs as a
# desktop's sound card does (48 kHz, two channels), so that the voice's sound is
# converted on its way as it is there. A silent stream
# plays into the sink all the time: an idle sink starts each new stream about two
# seconds late, which would stand between a text and its sound. It asks for 10 ms,
# which holds the whole server at a few milliseconds, as another program playing
# sound does on a desktop; `silence DIR MS` plays it anew asking for MS instead
# (5000: the server is left at the latency the program's own streams ask for, as
# when the program is its only client).
# `start-pipe DIR` starts one whose sink plays into the fifo DIR/fifo instead, as a
# sound output that plays a few hundred milliseconds behind what it was given
# (a Bluetooth headset, many USB, HDMI and network outputs): whoever reads the fifo
# at the sink's rate hears it. It has no silent stream; its sink takes sound only
# while the fifo is read.
#   soundserver.sh start DIR
#   soundserver.sh start-pipe DIR
#   soundserver.sh silence DIR MS
#   soundserver.sh stop DIR
set -e
command=$1
dir=$2
usage="usage: $0 start|start-pipe|stop DIR | silence DIR MS"
[ -n "$dir" ] || { echo "$usage" >&2; exit 2; }

# A server a test left frozen (stopped) is let go on first, so that it can end.
stop_pid() {
  if [ -f "$1" ]; then
    kill -CONT "$(cat "$1")" 2>/dev/null || true
    kill "$(cat "$1")" 2>/dev/null || true
    rm -f "$1"
  fi
}

# The silent stream, asking the server for a latency of $1 ms.
play_silence() {
  pacat --playback --raw --format=s16le --rate=16000 --channels=1 --latency-msec="$1" </dev/zero >/dev/null 2>&1 &
  echo $! >"$dir/silence.pid"
}

# Starts the server with the sink module and arguments given, on DIR/socket.
start_server() {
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
    -L "$1" \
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
}

case "$command" in
start)
  start_server "module-null-sink sink_name=halvoran_null rate=48000 channels=2"
  play_silence 10
  echo "sound server on $PULSE_SERVER"
  ;;
start-pipe)
  start_server "module-pipe-sink sink_name=halvoran_pipe file=$dir/fifo format=s16le rate=48000 channels=2"
  echo "sound server on $PULSE_SERVER, its sink playing into $dir/fifo"
  ;;
silence)
  [ -n "$3" ] || { echo "$usage" >&2; exit 2; }
  stop_pid "$dir/silence.pid"
  export PULSE_SERVER="unix:$dir/socket"
  play_silence "$3"
  ;;
stop)
  stop_pid "$dir/silence.pid"
  stop_pid "$dir/server.pid"
  ;;
*)
  echo "$usage" >&2
  exit 2
  ;;
esac
