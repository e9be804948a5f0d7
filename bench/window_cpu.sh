#!/bin/sh
# CPU while the main menu waits: the window (with its sound, muted, and with its sound through
# SDL's audio, where ALSA's default cannot be opened) next to the terminal run with its sound, in
# alternation in one run (3 rounds, medians), the sound to ALSA's null device, which takes samples
# as fast as they come. The window on a virtual X display, the terminal in tmux.
#   window_cpu.sh NUMORA
numora=$(realpath "${1:?usage: window_cpu.sh NUMORA}")
for tool in Xvfb xdotool tmux; do
  command -v $tool >/dev/null || { echo "window CPU: no $tool"; exit 0; }
done
work=$(mktemp -d)
export TMUX_TMPDIR="$work"
xvfb=""
trap 'tmux -L bench kill-server 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do grep -q '^[0-9]' "$work/display" 2>/dev/null && break; sleep 0.1; done
display=:$(head -1 "$work/display")
printf 'pcm.!default { type null }\n' >"$work/asound.conf"
# A default device that cannot open, and the null device by another name, which SDL is given.
printf 'pcm.!default { type hw card 99 }\npcm.nul { type null }\n' >"$work/sdl.conf"

# The CPU time of process $1's threads, in nanoseconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ ns += $1 } END { print ns }'; }
# The CPU of process $1 over 5 s, as a percentage of a core, after 2 s to settle.
cpu() {
  sleep 2
  before=$(cpu_ns "$1")
  sleep 5
  echo "$before $(cpu_ns "$1")" | awk '{ printf "%.3f", ($2 - $1) / 5e9 * 100 }'
}

window() {  # ALSA configuration, options...
  config=$1
  shift
  DISPLAY=$display ALSA_CONFIG_PATH="$work/$config" AUDIODEV=nul "$numora" --window --scale=1 "$@" </dev/null >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    wid=$(DISPLAY=$display xdotool search --onlyvisible --name '^Numora Lite$' 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  sleep 1
  DISPLAY=$display xdotool windowfocus --sync "$wid" key space 2>/dev/null
  cpu $pid
  kill $pid
  wait $pid 2>/dev/null
}

terminal() {
  tmux -L bench -f /dev/null new-session -d -x 80 -y 25 \
    "env LANG=C.UTF-8 TERM=xterm-256color ALSA_CONFIG_PATH=$work/asound.conf $numora" </dev/null >/dev/null 2>&1
  pid=$(tmux -L bench display -p '#{pane_pid}')
  for _ in $(seq 100); do tmux -L bench capture-pane -p | grep -q Music && break; sleep 0.1; done
  tmux -L bench send-keys Space
  for _ in $(seq 100); do tmux -L bench capture-pane -p | grep -q Pick && break; sleep 0.1; done
  cpu $pid
  tmux -L bench kill-server
}

median() { sort -n | sed -n 2p; }
for round in 1 2 3; do
  # Each round in another order, so that no side always runs on a warmer machine.
  for side in window muted sdl terminal; do echo $side; done >"$work/order"
  [ $round = 2 ] && sort -r -o "$work/order" "$work/order"
  while read -r side; do
    case $side in
      window) window asound.conf ;;
      muted) window asound.conf --mute ;;
      sdl) window sdl.conf ;;
      terminal) terminal ;;
    esac >>"$work/$side"
    echo >>"$work/$side"
  done <"$work/order"
done
figure() { echo "$(median <"$work/$1") % (rounds: $(tr '\n' ' ' <"$work/$1"))"; }
echo "CPU while the main menu waits, 3 rounds, medians, the sound to ALSA's null device:"
echo "  window                     $(figure window)"
echo "  window --mute              $(figure muted)"
echo "  window, SDL's audio        $(figure sdl)"
echo "  terminal                   $(figure terminal)"
