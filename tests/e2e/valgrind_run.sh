#!/bin/sh
# Runs the built program under valgrind in an 80x25 tmux pane through every screen, by keys and
# clicks, with a resize on the way and the sound written to a WAV file: it must end with status 0
# and valgrind must find no error and no definite leak. Then once more, ended by SIGTERM in the
# main menu, which unwinds the program from its wait: no definite leak either. Arguments: the
# program, numora_scenario, and "sanitized" for a sanitizer build, which valgrind cannot run
# (status 77: skipped).
set -u
numora=$1
build=${3:-plain}
if [ "$build" = sanitized ] || ldd "$numora" 2>/dev/null | grep -q 'libasan\|libubsan' ||
   grep -q __asan_init "$numora" 2>/dev/null; then
  echo "skipped: a sanitizer build, which valgrind cannot run"
  exit 77
fi
command -v valgrind >/dev/null || { echo "skipped: no valgrind"; exit 77; }

# valgrind makes everything slow: waits of up to a minute.
scenario=$2 name=valgrind pane=vg wait_steps=1200 click_hold=0.1
. "$(dirname "$0")/tmux_lib.sh"

start() {  # log file, extra arguments for numora
  next_server
  t -f /dev/null new-session -d -s vg -x 80 -y 25 -c "$work" "sh"
  t set-option -t vg status off
  t send-keys -t vg "sh -c 'echo \$\$ > $work/pid; exec valgrind --error-exitcode=99 --leak-check=full \
--errors-for-leak-kinds=definite --log-file=$1 $numora --mute $2'; echo \"EXIT=\$?\"; echo DO\"\"NE" Enter
}
start "$work/valgrind.log" "--wav $work/tune.wav"

# The mixed run, with a resize in the main menu on the way.
at_step() {
  [ "$1" = menu ] || return 0
  t resize-window -t vg -x 100 -y 30
  sleep 1
  t resize-window -t vg -x 80 -y 25
  sleep 1
}
run_steps mixed
wait_for DONE; check "program ends" $?
t capture-pane -p -t vg > "$work/screen"
grep -q "EXIT=0" "$work/screen"; check "exit status 0 (99: valgrind found errors)" $?
grep -q "ERROR SUMMARY: 0 errors" "$work/valgrind.log"; check "valgrind: no errors" $?
[ "$(wc -c < "$work/tune.wav")" -gt 10000 ]; check "the tune written to the WAV file" $?
grep -E "in use at exit|definitely lost|ERROR SUMMARY" "$work/valgrind.log" | sed 's/^==[0-9]*== */valgrind: /'

start "$work/signal.log" ""
shows "$(screen_text splash)" "splash screen (signal run)"
key Space
shows "$(screen_text main-menu)" "main menu (signal run)"
kill -TERM "$(cat "$work/pid")"
wait_for DONE; check "SIGTERM: program ends" $?
t capture-pane -p -t vg > "$work/signal-screen"
grep -q "EXIT=143" "$work/signal-screen"; check "SIGTERM: status 143" $?
grep -q "ERROR SUMMARY: 0 errors" "$work/signal.log"; check "SIGTERM: valgrind finds no errors, no definite leak" $?
grep -E "definitely lost|ERROR SUMMARY" "$work/signal.log" | sed 's/^==[0-9]*== */valgrind (SIGTERM): /'
if [ $fail != 0 ]; then
  echo "--- screen"; cat "$work/screen"
  echo "--- valgrind"; cat "$work/valgrind.log" "$work/signal.log" 2>/dev/null
fi
if [ $fail = 0 ]; then echo "valgrind run: all passed"; else echo "valgrind run: failures"; fi
exit $fail
