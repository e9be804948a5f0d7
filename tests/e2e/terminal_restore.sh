#!/bin/sh
# The terminal is given back in every way a run of the built program can end, in an 80x25
# tmux pane: the normal end, each signal sent from outside (at a different screen each), a
# crash signal, a stop and fg under bash's job control, and the terminal closed under it.
# Given back means `stty -g` as before the run, and tmux seeing the normal screen, no mouse
# reporting, the cursor shown and autowrap on.
set -u
numora=$1
name=restore pane=r wait_steps=300
. "$(dirname "$0")/tmux_lib.sh"

# Alternate screen; mouse modes 1000, 1002, 1003, 1006 (tmux keeps one of the first three);
# cursor shown; autowrap.
modes() { t display -p -t r '#{alternate_on} #{mouse_standard_flag}#{mouse_button_flag}#{mouse_any_flag}#{mouse_sgr_flag} #{cursor_flag}#{wrap_flag}'; }
taken="1 0011 00"
given_back="0 0000 11"

# A fresh tmux server with one pane running $1, in the work directory, no core files.
new_pane() {
  next_server
  rm -f "$work/before" "$work/after" "$work/during" "$work/pid"
  t -f /dev/null new-session -d -s r -x 80 -y 25 -c "$work" "$1"
  t set-option -t r status off
  key "ulimit -c 0; stty -g > $work/before" Enter
}
# The program, its process id in $work/pid.
program() { printf "sh -c 'echo \$\$ > %s/pid; exec \"\$0\" --mute' %s" "$work" "$numora"; }
# A script, not the pane's interactive shell, waits for it: that shell would drop the rest of
# the line when the program dies of SIGINT.
printf '%s\necho "EXIT=$?"\nstty -g > %s/after\necho DO""NE\n' "$(program)" "$work" > "$work/run"
# Starts the program from a plain shell; the status and modes are noted when it ends.
start() {
  new_pane sh
  key "sh $work/run" Enter
  wait_for "Home of ZiduroDevi"
}
to_menu() { key Space; wait_for " Main Menu "; }
pid() { cat "$work/pid"; }

# The run has ended with status $2: the terminal as it was.
ended() {  # name, status
  wait_for DONE; check "$1: ends" $?
  t capture-pane -p -t r > "$work/screen"
  grep -q "EXIT=$2\$" "$work/screen"; check "$1: status $2" $?
  cmp -s "$work/before" "$work/after"; check "$1: terminal modes restored" $?
  [ "$(modes)" = "$given_back" ]; check "$1: normal screen, no mouse reporting, cursor, autowrap" $?
}

# The normal end, through the exit prompt and the environmental message.
start
to_menu
[ "$(modes)" = "$taken" ]; check "the running program's modes are seen" $?
key Down Down Enter
wait_for "Are you sure you want to exit?"
key Enter
wait_for " Save the Quorvas "
key Enter
ended "normal end" 0
grep -q "Hey, thanks for using" "$work/screen"; check "normal end: farewell" $?

echo "skip fatal error: nothing outside the program can make it fail (it takes no configuration)"

# Each signal at another screen: the tune, the menu, the picks window, the about box, the prompt.
signal_at() {  # signal, status, where
  start
  case $3 in
    splash) ;;
    menu) to_menu ;;
    picks) to_menu; key Down Enter; wait_for " Your Lottery Numbers " ;;
    about) to_menu; key Enter; wait_for " About Numora " ;;
    prompt) to_menu; key Down Down Enter; wait_for "Are you sure you want to exit?" ;;
  esac
  [ "$(modes)" = "$taken" ]; check "SIG$1 at the $3: the program has the terminal" $?
  kill -"$1" "$(pid)"
  ended "SIG$1 at the $3" "$2"
}
signal_at HUP 129 splash
signal_at TERM 143 menu
signal_at INT 130 picks
signal_at QUIT 131 about
signal_at SEGV 139 prompt

# The terminal closed under the running program: it must be gone within a second.
start
to_menu
p=$(pid)
t kill-pane -t r
i=0
while [ $i -lt 20 ] && [ -d "/proc/$p" ] && ! grep -q '^[0-9]* (.*) Z' "/proc/$p/stat" 2>/dev/null; do
  sleep 0.05
  i=$((i + 1))
done
[ $i -lt 20 ]; check "terminal closed: the program is gone within a second" $?

# Stopped from outside and brought back with fg under bash's job control.
new_pane "bash --norc --noprofile -i"
key "$(program)" Enter
wait_for "Home of ZiduroDevi"
to_menu
kill -TSTP "$(pid)"
wait_for "Stopped"; check "SIGTSTP: the job stops" $?
[ "$(modes)" = "$given_back" ]; check "SIGTSTP: normal screen, no mouse reporting, cursor, autowrap" $?
key "stty -g > $work/during.tmp; mv $work/during.tmp $work/during" Enter
i=0
while [ ! -f "$work/during" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done
cmp -s "$work/before" "$work/during"; check "SIGTSTP: terminal modes restored while stopped" $?
key "fg; echo \"EXIT=\$?\"; stty -g > $work/after; echo DO\"\"NE" Enter
wait_for " Main Menu "; check "fg: the menu is back" $?
[ "$(modes)" = "$taken" ]; check "fg: the program has the terminal again" $?
key Down Down Enter
wait_for "Are you sure you want to exit?"
key Enter
wait_for " Save the Quorvas "
key Enter
ended "SIGTSTP and fg" 0

if [ $fail = 0 ]; then echo "terminal restore: all passed"; else echo "terminal restore: failures"; fi
exit $fail
