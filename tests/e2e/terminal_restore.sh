#!/bin/sh
# The terminal is given back in every way a run of the built program can end, in an 80x25
# tmux pane: the normal end, each signal sent from outside (at a different screen each), a
# crash signal, signals the program does not use, a stop and fg under bash's job control, a stop
# continued at once, the
# terminal closed under it, stderr closed, a terminal that stops reading, the options that end it
# at once (--version, an unknown one), a terminal that cannot move its cursor, and an empty time of
# day; and no terminal at all.
# Given back means `stty -g` as before the run, and tmux seeing the normal screen, no mouse
# reporting, the cursor shown and autowrap on.
#
#   terminal_restore.sh NUMORA NUMORA_SCENARIO
set -u
numora=$1 scenario=$2
name=restore pane=r wait_steps=300
. "$(dirname "$0")/tmux_lib.sh"
splash=$(screen_text splash) menu=$(screen_text main-menu) about=$(screen_text about)
picks=$(screen_text picks) prompt=$(screen_text exit) environment=$(screen_text environment)
farewell=$(screen_text farewell)

# A fresh tmux server with one pane running $1, in the work directory, no core files.
new_pane() {
  next_server
  rm -f "$work/before" "$work/after" "$work/during" "$work/pid"
  t -f /dev/null new-session -d -s r -x 80 -y 25 -c "$work" "$1"
  t set-option -t r status off
  key "ulimit -c 0; stty -g > $work/before" Enter
}
# The program, its process id in $work/pid; $1: redirections for it.
program() { printf "sh -c 'echo \$\$ > %s/pid; exec \"\$0\" --mute %s' %s" "$work" "${1:-}" "$numora"; }
# Starts the program from a plain shell; the status and modes are noted when it ends. A script,
# not the pane's interactive shell, waits for it: that shell would drop the rest of the line when
# the program dies of SIGINT. $1: redirections for the program.
start() {
  printf '%s\necho "EXIT=$?"\nstty -g > %s/after\necho DO""NE\n' "$(program "${1:-}")" "$work" > "$work/run"
  new_pane sh
  key "sh $work/run" Enter
  wait_for "$splash"
}
to_menu() { key Space; wait_for "$menu"; }
pid() { cat "$work/pid"; }

# The normal end, through the exit prompt and the environmental message.
start
to_menu
[ "$(modes)" = "$taken" ]; check "the running program's modes are seen" $?
key Down Down Enter
wait_for "$prompt"
key Enter
wait_for "$environment"
key Enter
ended "normal end" 0
grep -qF "$farewell" "$work/screen"; check "normal end: farewell" $?

echo "skip fatal error: nothing outside the program can make it fail (it takes no configuration)"

# Each signal at another screen: the tune, the menu, the picks window, the about box, the prompt.
signal_at() {  # signal, status, where
  start
  case $3 in
    splash) ;;
    menu) to_menu ;;
    picks) to_menu; key Down Enter; wait_for "$picks" ;;
    about) to_menu; key Enter; wait_for "$about" ;;
    prompt) to_menu; key Down Down Enter; wait_for "$prompt" ;;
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
# Signals the program has no use for end it as well, the terminal given back first (Linux's
# numbers): SIGUSR1, SIGALRM, SIGPWR, SIGTRAP (a crash's kind), SIGXCPU.
signal_at USR1 138 menu
signal_at ALRM 142 splash
signal_at PWR 158 picks
signal_at TRAP 133 about
signal_at XCPU 152 prompt

# The CPU time process $1 has used, in clock ticks.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# The terminal closed under the running program: it must be gone within a second.
start
to_menu
p=$(pid)
t kill-pane -t r
gone_within "$p" 1000; check "terminal closed: the program is gone within a second" $?

# Standard error closed: the program idles in the menu, and signals still end it.
start "2>&-"
to_menu
p=$(pid)
before=$(cpu_ticks "$p")
sleep 1
[ $(($(cpu_ticks "$p") - before)) -lt 30 ]; check "stderr closed: the menu waits without using the CPU" $?
kill -TERM "$p"
ended "stderr closed, SIGTERM" 143

# A terminal that has stopped reading (tmux itself stopped) while the program writes to it, each
# resize a whole new screen, until its buffer is full: SIGTERM still ends the run at once. What
# the terminal is sent on the way out is best-effort then; its modes are given back.
start
to_menu
p=$(pid)
server=$(t display -p '#{pid}')
kill -STOP "$server"
n=0
while [ $n -lt 60 ]; do kill -WINCH "$p"; sleep 0.02; n=$((n + 1)); done
kill -TERM "$p"
gone_within "$p" 500; check "terminal not reading: SIGTERM ends the run within half a second" $?
kill -CONT "$server"
wait_for DONE; check "terminal not reading: ends" $?
t capture-pane -p -t r > "$work/screen"
grep -q "EXIT=143\$" "$work/screen"; check "terminal not reading: status 143" $?
cmp -s "$work/before" "$work/after"; check "terminal not reading: terminal modes restored" $?

# Stopped from outside and brought back with fg under bash's job control.
new_pane "bash --norc --noprofile -i"
key "$(program)" Enter
wait_for "$splash"
to_menu
kill -TSTP "$(pid)"
wait_for "Stopped"; check "SIGTSTP: the job stops" $?
[ "$(modes)" = "$given_back" ]; check "SIGTSTP: normal screen, no mouse reporting, cursor, autowrap" $?
key "stty -g > $work/during.tmp; mv $work/during.tmp $work/during" Enter
i=0
while [ ! -f "$work/during" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done
cmp -s "$work/before" "$work/during"; check "SIGTSTP: terminal modes restored while stopped" $?
key "fg; echo \"EXIT=\$?\"; stty -g > $work/after; echo DO\"\"NE" Enter
wait_for "$menu"; check "fg: the menu is back" $?
[ "$(modes)" = "$taken" ]; check "fg: the program has the terminal again" $?
key Down Down Enter
wait_for "$prompt"
key Enter
wait_for "$environment"
key Enter
ended "SIGTSTP and fg" 0

# A stop continued within milliseconds, while the terminal is still being given back: the run
# goes on with the terminal taken again, not stopped until another SIGCONT.
start
to_menu
p=$(pid)
for gap in 0.0005 0.002 0.01; do
  kill -TSTP "$p"
  sleep "$gap"
  kill -CONT "$p"
  sleep 0.3
  state=$(sed 's/.*) //' "/proc/$p/stat" | cut -d' ' -f1)
  [ "$state" != T ]; check "SIGTSTP, SIGCONT $gap s later: not left stopped" $?
  [ "$state" = T ] && kill -CONT "$p"
  wait_for "$menu" && [ "$(modes)" = "$taken" ]; check "SIGTSTP, SIGCONT $gap s later: the menu is back" $?
done
kill -TERM "$p"
ended "SIGTSTP, SIGCONT at once, SIGTERM" 143

# Options that end the program before it takes the terminal.
quick_end() {  # option, status, what the program says
  new_pane sh
  key "$numora $1; echo \"EXIT=\$?\"; stty -g > $work/after; echo DO\"\"NE" Enter
  ended "$1" "$2"
  grep -qF "$3" "$work/screen"; check "$1: says \"$3\"" $?
}
quick_end --version 0 "numora (Numora Lite"
quick_end --bogus 2 "Usage: numora"

# Refused before the terminal is taken: a terminal that says it cannot move its cursor, and a
# time of day that is none (set but empty is not "not set").
refused() {  # name, env's arguments, what the program says
  new_pane sh
  key "env $2 $numora --mute; echo \"EXIT=\$?\"; stty -g > $work/after; echo DO\"\"NE" Enter
  ended "$1" 2
  grep -qF "$3" "$work/screen"; check "$1: says \"$3\"" $?
}
refused "TERM=dumb" TERM=dumb "numora: TERM=dumb: numora needs a terminal that can move its cursor"
refused "TERM empty" TERM= "numora: TERM is empty or not set"
refused "TERM not set" "-u TERM" "numora: TERM is empty or not set"
refused "NUMORA_TIME_OF_DAY empty" NUMORA_TIME_OF_DAY= "numora: NUMORA_TIME_OF_DAY must be a time of day"

# Not a terminal.
echo | "$numora" > "$work/out" 2> "$work/err"
[ $? = 2 ] && grep -q "must be a terminal" "$work/err"; check "not a terminal: status 2" $?

if [ $fail = 0 ]; then echo "terminal restore: all passed"; else echo "terminal restore: failures"; fi
exit $fail
