#!/bin/sh
# The built program under bash's own job control in an 80x25 tmux pane: stopped from outside
# (SIGTSTP, which it sees, and SIGSTOP, which it cannot), sent on with `bg`, brought back with
# `fg` (which sends no SIGCONT to a job that is running). In the background it leaves the
# terminal to the shell; back in the foreground it takes it again: raw modes (typed keys reach it
# and do not echo), the alternate screen, mouse reporting, the screen drawn anew.
#
#   job_control.sh NUMORA NUMORA_SCENARIO
set -u
numora=$1 scenario=$2
name=jobs pane=j wait_steps=300
. "$(dirname "$0")/tmux_lib.sh"
menu=$(screen_text main-menu) prompt=$(screen_text exit) environment=$(screen_text environment)

modes() { t display -p -t j '#{alternate_on} #{mouse_any_flag}#{mouse_sgr_flag} #{cursor_flag}'; }
taken="1 11 0"
given_back="0 00 1"
# The pane's terminal modes as seen from outside: raw while the program has it.
raw() { stty -F "$(t display -p -t j '#{pane_tty}')" -a | grep -q -- '-icanon.*-echo '; }
state() { sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f1; }

for stop in TSTP STOP; do
  next_server
  rm -f "$work/pid" "$work/before" "$work/after"
  t -f /dev/null new-session -d -s j -x 80 -y 25 -c "$work" "bash --norc --noprofile -i"
  t set-option -t j status off
  key "set -m; PS1='$ '; stty -g > $work/before" Enter
  key "sh -c 'echo \$\$ > $work/pid; exec \"\$0\" --mute' $numora" Enter
  wait_for "$(screen_text splash)"
  key Space
  wait_for "$menu"; check "SIG$stop: the menu" $? || continue
  p=$(cat "$work/pid")
  kill -"$stop" "$p"
  wait_for "Stopped"; check "SIG$stop: the job stops" $?
  key "bg" Enter
  i=0
  while [ "$(state "$p")" = T ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
  [ "$(state "$p")" != T ]; check "SIG$stop, bg: the job runs" $?
  sleep 0.3
  [ "$(modes)" = "$given_back" ]; check "SIG$stop, bg: the shell has the terminal" $?
  # The shell works while the job runs behind it.
  key "echo shell-is-here" Enter
  wait_for "shell-is-here"; check "SIG$stop, bg: the shell reads its input" $?
  key "fg" Enter
  wait_for "$menu"; check "SIG$stop, bg, fg: the menu is drawn again" $?
  [ "$(modes)" = "$taken" ] && raw; check "SIG$stop, bg, fg: raw, alternate screen, mouse reporting" $?
  key Down Down Enter
  wait_for "$prompt"; check "SIG$stop, bg, fg: keys reach the program" $?
  ! on_screen "^[[B"; check "SIG$stop, bg, fg: keys do not echo" $?
  key Enter
  wait_for "$environment"
  key Enter
  i=0
  while [ -d "/proc/$p" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done
  [ ! -d "/proc/$p" ]; check "SIG$stop, bg, fg: the run ends" $?
  key "stty -g > $work/after" Enter
  i=0
  while [ ! -s "$work/after" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
  cmp -s "$work/before" "$work/after"; check "SIG$stop, bg, fg: terminal modes as before" $?
  [ "$(modes)" = "$given_back" ]; check "SIG$stop, bg, fg: normal screen, no mouse reporting" $?
done

if [ $fail = 0 ]; then echo "job control: all passed"; else echo "job control: failures"; fi
exit $fail
