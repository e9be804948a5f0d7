#!/bin/sh
# A sound device whose opening never finishes holds no ending of the run: ALSA's default device
# a file plugin writing to a FIFO nobody reads, in an 80x25 tmux pane (SIGTERM, the terminal
# closed, the program's own end), and the same for the window on SDL's dummy video (SIGTERM,
# SIGHUP; SDL's disk driver writing to such a FIFO, where ALSA's library is missing). Each ends
# within half a second, the terminal given back, and the run says on stderr that it went without
# sound once the device has been given up. A window whose X display goes away meanwhile says so.
#
#   wedged_sound.sh NUMORA NUMORA_SCENARIO
set -u
numora=$(realpath "$1") scenario=$2
name=wedged pane=r wait_steps=300
. "$(dirname "$0")/tmux_lib.sh"
splash=$(screen_text splash) menu=$(screen_text main-menu) prompt=$(screen_text exit)
environment=$(screen_text environment)

mkfifo "$work/fifo"
# Read by ALSA's configuration, through HOME.
printf 'pcm.!default { type file slave.pcm null file "%s" format "raw" }\n' "$work/fifo" > "$work/.asoundrc"

# The program in a fresh pane, its sound to the FIFO; its pid in $work/pid, its stderr in $work/err.
start() {
  next_server
  rm -f "$work/before" "$work/after" "$work/pid" "$work/err"
  cat > "$work/run" <<RUN
stty -g > $work/before
sh -c 'echo \$\$ > $work/pid; exec env HOME=$work "\$0" 2>$work/err' $numora
echo "EXIT=\$?"
stty -g > $work/after
echo DO""NE
RUN
  t -f /dev/null new-session -d -s r -x 80 -y 25 -c "$work" "sh $work/run; exec sleep 600"
  t set-option -t r status off
  wait_for "$splash"; check "$1: the run goes on while the device opens" $?
}

start "SIGTERM"
p=$(cat "$work/pid")
kill -TERM "$p"
gone_within "$p" 500; check "SIGTERM: gone within half a second" $?
kill -KILL "$p" 2>/dev/null  # a program that failed to end is not left behind
ended "SIGTERM" 143

start "terminal closed"
p=$(cat "$work/pid")
t kill-pane -t r
gone_within "$p" 500; check "terminal closed: gone within half a second" $?
kill -KILL "$p" 2>/dev/null

# The program's own end, once the device has been given up: it says so after the run.
start "own end"
key Space
wait_for "$menu"
sleep 3
key Down Down Enter
wait_for "$prompt"
key Enter
wait_for "$environment"
key Enter
ended "own end" 0
kill -KILL "$(cat "$work/pid")" 2>/dev/null
grep -qx "numora: the sound device did not open within 3 s: the run went on without sound" "$work/err"
check "own end: says the run went without sound (stderr: $(cat "$work/err"))" $?

# The window, on SDL's dummy video: it reads its events while the device opens, and ends of a
# signal at once.
window() {  # signal, status
  HOME=$work SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/fifo" "$numora" --window \
    </dev/null >/dev/null 2>"$work/err" &
  p=$!
  sleep 1
  kill -"$1" "$p"
  gone_within "$p" 500; check "window, SIG$1: gone within half a second" $?
  kill -KILL "$p" 2>/dev/null
  wait "$p"
  check "window, SIG$1: status $2" $(($? != $2))
}
window TERM 143
window HUP 129

# The window on an X display that goes away while the device opens, stderr pointed away for the
# device's probe: status 1, and one line on the real stderr.
if command -v Xvfb >/dev/null 2>&1; then
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  i=0
  while ! grep -q '^[0-9]' "$work/display" 2>/dev/null && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
  HOME=$work DISPLAY=:$(head -1 "$work/display") "$numora" --window </dev/null >/dev/null 2>"$work/err" &
  p=$!
  sleep 1
  kill "$xvfb"
  wait "$xvfb"
  gone_within "$p" 2000; check "window, display gone: ends" $?
  kill -KILL "$p" 2>/dev/null
  wait "$p"
  status=$?
  check "window, display gone: status 1 (got $status)" $((status != 1))
  grep -qx "numora: the window's display went away" "$work/err"
  check "window, display gone: says so (stderr: $(cat "$work/err"))" $?
else
  echo "skipped: the window whose display goes away (no Xvfb; Debian package xvfb)"
fi

if [ $fail = 0 ]; then echo "wedged sound: all passed"; else echo "wedged sound: failures"; fi
exit $fail
