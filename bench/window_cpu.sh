#!/bin/sh
# CPU while the main menu waits: the window (with its sound, and muted) next to the terminal run
# with its sound, in alternation in one run (3 rounds, medians), the sound to ALSA's null device,
# which takes samples as fast as they come. The window on a virtual X display, the terminal in
# tmux.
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

# The CPU time of process $1's threads, in nanoseconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ ns += $1 } END { print ns }'; }
# The CPU of process $1 over 5 s, as a percentage of a core, after 2 s to settle.
cpu() {
  sleep 2
  before=$(cpu_ns "$1")
  sleep 5
  echo "$before $(cpu_ns "$1")" | awk '{ printf "%.3f", ($2 - $1) / 5e9 * 100 }'
}

window() {  # options...
  DISPLAY=$display ALSA_CONFIG_PATH="$work/asound.conf" "$numora" --window --scale=1 "$@" </dev/null >/dev/null 2>&1 &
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
: >"$work/window" ; : >"$work/muted" ; : >"$work/terminal"
for round in 1 2 3; do
  if [ $round = 2 ]; then
    terminal >>"$work/terminal"; echo >>"$work/terminal"
    window --mute >>"$work/muted"; echo >>"$work/muted"
    window >>"$work/window"; echo >>"$work/window"
  else
    window >>"$work/window"; echo >>"$work/window"
    window --mute >>"$work/muted"; echo >>"$work/muted"
    terminal >>"$work/terminal"; echo >>"$work/terminal"
  fi
done
w=$(median <"$work/window") m=$(median <"$work/muted") t=$(median <"$work/terminal")
echo "CPU while the main menu waits, 3 rounds, medians (sound to ALSA's null device):"
echo "  window $w %, window --mute $m %, terminal $t % (each round: $(tr '\n' ' ' <"$work/window")/ $(tr '\n' ' ' <"$work/muted")/ $(tr '\n' ' ' <"$work/terminal"))"
