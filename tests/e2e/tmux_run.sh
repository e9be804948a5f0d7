#!/bin/sh
# Runs the built program in an 80x25 tmux pane as a person would, and checks what the
# terminal shows and that it is given back intact.
set -u
numora=$1
name=e2e pane=e2e wait_steps=200
. "$(dirname "$0")/tmux_lib.sh"

start() {  # extra arguments for numora
  next_server
  t -f /dev/null new-session -d -s e2e -x 80 -y 25 "sh"
  t set-option -t e2e status off
  t send-keys -t e2e "stty -g > $work/before; $numora $* ; echo \"EXIT=\$?\"; stty -g > $work/after; echo DO\"\"NE" Enter
}

# Every screen by the keyboard, the picks window moved with Ctrl+F5 and the arrows.
start --mute
shows "Home of ZiduroDevi" "splash screen"
key Space
shows " Main Menu " "main menu"
key Enter
shows " About Numora " "about box"
key Enter
key Down Enter
shows " Your Lottery Numbers " "picks window"
t capture-pane -p -t e2e | grep -q "^.\{14\}┌─\[■\]" ; check "picks window at column 15" $?
key C-F5 Right Right Enter
sleep 0.3
t capture-pane -p -t e2e | grep -q "^.\{16\}┌─\[■\]" ; check "picks window moved two columns" $?
key Enter Down Enter
shows "Are you sure you want to exit?" "exit prompt"
key Enter
shows " Save the Quorvas " "environmental message"
key Enter
wait_for DONE; check "program ends" $?
t capture-pane -p -t e2e > "$work/screen"
grep -q "Hey, thanks for using Numora Lite, Megabloom Edition v1.0." "$work/screen"; check "farewell stays" $?
grep -q "EXIT=0" "$work/screen"; check "exit status 0" $?
cmp -s "$work/before" "$work/after"; check "terminal modes restored" $?

# The same by the mouse.
start --mute
shows "Home of ZiduroDevi" "splash screen (mouse run)"
key Space
shows " Main Menu " "main menu (mouse run)"
click 36 6
shows " About Numora " "about box by a click"
click 38 16
sleep 0.3
click 36 8
shows " Your Lottery Numbers " "picks window by a click"
click 18 10
sleep 0.3
click 36 10
shows "Are you sure you want to exit?" "exit prompt by a click"
click 30 13
shows " Save the Quorvas " "environmental message (mouse run)"
click 38 19
wait_for DONE; check "program ends (mouse run)" $?
t capture-pane -p -t e2e > "$work/screen"
grep -q "EXIT=0" "$work/screen" && grep -q "Hey, thanks" "$work/screen"; check "farewell and status 0 (mouse run)" $?
cmp -s "$work/before" "$work/after"; check "terminal modes restored (mouse run)" $?

# SIGTERM in the main menu: the terminal is given back and the status tells the signal.
start --mute
shows "Home of ZiduroDevi" "splash screen (signal run)"
key Space
shows " Main Menu " "main menu (signal run)"
pkill -TERM -f "^$numora --mute" ; check "signal sent" $?
wait_for DONE; t capture-pane -p -t e2e > "$work/screen"
grep -q "EXIT=143" "$work/screen"; check "SIGTERM: status 143" $?
cmp -s "$work/before" "$work/after"; check "SIGTERM: terminal modes restored" $?
t display -p -t e2e '#{alternate_on}' | grep -q 0; check "SIGTERM: alternate screen left" $?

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
