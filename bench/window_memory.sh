#!/bin/sh
# Peak resident memory of the window host at 1x and 2x, on a virtual X display, at the splash
# window and its tune (with the sound to ALSA's null device).
#   window_memory.sh NUMORA
numora=${1:?usage: window_memory.sh NUMORA}
command -v Xvfb >/dev/null || { echo "window memory: no Xvfb"; exit 0; }
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do grep -q '^[0-9]' "$work/display" 2>/dev/null && break; sleep 0.1; done
printf 'pcm.!default { type null }\n' >"$work/asound.conf"
for scale in 1 2; do
  DISPLAY=:$(head -1 "$work/display") ALSA_CONFIG_PATH="$work/asound.conf" "$numora" --window --scale=$scale \
    </dev/null >/dev/null 2>&1 &
  pid=$!
  sleep 3
  peak=$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' /proc/$pid/status)
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  echo "window at ${scale}x: peak resident memory $peak MB"
done
