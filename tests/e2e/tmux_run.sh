#!/bin/sh
# Runs the built program in an 80x25 tmux pane as a person would, and checks what the
# terminal shows and that it is given back intact.
set -u
numora=$1
run=0
sock="numora-e2e-$$-0"
work=$(mktemp -d)
fail=0
t() { tmux -L "$sock" "$@"; }
cleanup() { t kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

check() {  # name, condition result
  if [ "$2" = 0 ]; then echo "ok   $1"; else echo "FAIL $1"; fail=1; fi
}

# Waits until the pane shows the text, or about five seconds have passed.
wait_for() {
  i=0
  while [ $i -lt 100 ]; do
    t capture-pane -p -t e2e | grep -qF -- "$1" && return 0
    sleep 0.05
    i=$((i + 1))
  done
  return 1
}

start() {  # extra arguments for numora
  t kill-server 2>/dev/null
  run=$((run + 1))
  sock="numora-e2e-$$-$run"
  t -f /dev/null new-session -d -s e2e -x 80 -y 25 "sh"
  t set-option -t e2e status off
  t send-keys -t e2e "stty -g > $work/before; $numora $* ; echo \"EXIT=\$?\"; stty -g > $work/after; echo DO\"\"NE" Enter
}

# A normal end: the farewell stays on the normal screen, the terminal as it was.
start
wait_for DONE; check "program ends by itself" $?
t capture-pane -p -t e2e > "$work/screen"
grep -q "Hey, thanks for using Numora Lite, Megabloom Edition v1.0." "$work/screen"; check "farewell stays" $?
grep -q "EXIT=0" "$work/screen"; check "exit status 0" $?
cmp -s "$work/before" "$work/after"; check "terminal modes restored" $?

# Options.
start --version
wait_for DONE; grep -q "numora (Numora Lite" "$(t capture-pane -p -t e2e > "$work/v"; echo "$work/v")"; check "--version" $?
start --bogus
wait_for DONE; t capture-pane -p -t e2e > "$work/u"
grep -q "EXIT=2" "$work/u" && grep -q "Usage: numora" "$work/u"; check "unknown option: usage and status 2" $?

# Not a terminal.
echo | "$numora" > "$work/out" 2> "$work/err"
[ $? = 2 ] && grep -q "must be a terminal" "$work/err"; check "not a terminal: status 2" $?

if [ $fail = 0 ]; then echo "e2e: all passed"; else echo "e2e: failures"; fi
exit $fail
