#!/bin/sh
# The window host on a virtual X display of its own, with no window manager: its window against
# the headless PC's pictures, keys and clicks as real X input (XTEST), a close as a window manager
# asks for it, and a missing font.
#
#   window_run.sh NUMORA WINDOW_CHECK X11_CLOSE NUMORA_SCENARIO   (77: no Xvfb or xdotool)
set -u
numora=$1 checker=$2 closer=$3 scenario=$4
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null 2>&1 || { echo "skipped: no $tool (Debian packages xvfb, xdotool)"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/numora-window.XXXXXX")
fail=0 pid="" xvfb="" run=""
# A non-default clock, so that picks seeded from the headless PC's noon could not pass.
time_of_day=21:07:53

stop_program() {
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null
  i=0
  while kill -0 "$pid" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
  kill -9 "$pid" 2>/dev/null
  pid=""
}
cleanup() {
  stop_program
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  if [ $fail = 0 ]; then rm -rf "$work"; else echo "# captures and output kept in $work"; fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

check() {  # name, condition result; answers it
  if [ "$2" = 0 ]; then echo "ok - $1"; else echo "not ok - $1"; fail=1; return 1; fi
}
note() { sed 's/^/# /' "$@"; }

# Xvfb picks a free display itself and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
i=0
while ! grep -q '^[0-9]' "$work/display" 2>/dev/null && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
grep -q '^[0-9]' "$work/display" || { check "Xvfb starts" 1; note "$work/xvfb.log"; exit 1; }
DISPLAY=:$(head -1 "$work/display")
export DISPLAY

# In the sanitized build the leak check is left out of the program's runs: the GL driver and
# D-Bus leave blocks behind at exit that the checker cannot name (the driver is unloaded by then),
# so no suppression can single them out. The address checks stay on.
no_leak_check="ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

start() {  # run name, then for env: variables and the program's arguments
  run=$1
  shift
  (env "$no_leak_check" "$@" </dev/null >"$work/$run.out" 2>"$work/$run.err" &
   echo $! >"$work/$run.pid"
   wait $!
   echo $? >"$work/$run.status") 2>/dev/null &
  i=0
  while [ ! -s "$work/$run.pid" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
  pid=$(cat "$work/$run.pid")
}
ended() { [ -s "$work/$run.status" ]; }

# Waits up to `seconds` for the program to end; then its status is in $status.
ends() {
  i=0
  while ! ended && [ $i -lt $(($1 * 10)) ]; do sleep 0.1; i=$((i + 1)); done
  ended || { status=timeout; return 1; }
  status=$(cat "$work/$run.status")
  pid=""
}

# The program's window once it is mapped, in $wid; given the keyboard's focus.
window_up() {
  i=0
  while [ $i -lt 300 ]; do
    wid=$(xdotool search --onlyvisible --name '^Numora Lite$' 2>/dev/null | head -1)
    [ -n "$wid" ] && { xdotool windowfocus --sync "$wid" 2>/dev/null; return 0; }
    ended && break
    sleep 0.1
    i=$((i + 1))
  done
  check "$run: a window titled \"Numora Lite\" appears" 1
  note "$work/$run.err"
  return 1
}

# Captures the window until it shows the headless PC's screen (checker options after the name).
# The check is named by $label when set.
shows() {
  shot=$1 name="$run: ${label:-$1 screen}" label=""
  shift
  dump="$work/$run-$shot.xwd"
  deadline=$(($(date +%s) + 30))
  while :; do
    if xwd -silent -id "$wid" -out "$dump" 2>"$work/xwd.err" &&
       "$checker" --shot "$shot" "$@" "$dump" >"$work/$run-$shot.log" 2>&1; then
      check "$name" 0
      return 0
    fi
    { ended || [ "$(date +%s)" -ge "$deadline" ]; } && break
    sleep 0.1
  done
  check "$name" 1
  note "$work/xwd.err" "$work/$run-$shot.log"
  return 1
}

key() { xdotool key --delay 100 "$@"; }

# A click on the middle of a text of the headless PC's screen, held as a person would.
click_on() {  # screen, text, scale
  at=$("$checker" --where "$1" --scale "$3" "$2") || return 1
  xdotool mousemove --window "$wid" $at mousedown 1 sleep 0.1 mouseup 1
}

# How the program ends after the environmental message: status 0 and the farewell.
farewell() {
  ends 30
  check "$run: exit status 0 (got $status)" "$([ "$status" = 0 ]; echo $?)"
  grep -qF "$("$scenario" text farewell)" "$work/$run.out"
  check "$run: the farewell on standard output" $?
}

# Every screen by the keyboard at scale 2, on a clock set by the environment: the whole run's
# steps without the move, each screen against its shot. The menu after the picks window has its
# highlight on Pick 'Em, which no shot shows: that step is not looked at.
keyboard_run() {
  start keyboard NUMORA_TIME_OF_DAY=$time_of_day "$numora" --window --no-mouse --mute --scale=2
  window_up || return
  set -- --scale 2 --time-of-day $time_of_day
  "$scenario" steps keys-no-move >"$work/steps" || { check "keyboard: the steps" 1; return; }
  while IFS='|' read -r step compared screen text row column gone inputs <&3; do
    [ "$screen" = farewell ] && break
    if [ "$step" != "menu after picks" ]; then
      label="$step ($screen screen)"
      shows "$screen" "$@" || return
    fi
    for input in $inputs; do
      case $input in
        Enter) key Return ;;
        Space) key space ;;
        *) key "$input" ;;
      esac
    done
  done 3<"$work/steps"
  farewell
}

# The menu, the exit prompt and the environmental message by clicks at scale 1. The pointer
# stands on one cell of the screens, which the headless PC has no mouse to show.
mouse_run() {
  start mouse "$numora" --window --mute --scale=1
  window_up || return
  set -- --scale 1 --allow-cells 1
  shows splash "$@" || return
  key Return
  shows main-menu "$@" || return
  click_on main-menu Quit 1
  shows exit "$@" || return
  click_on exit "  Exit  " 1
  shows environment "$@" || return
  click_on environment OK 1
  farewell
}

# Closed by the window manager's request: ends like a power-off, without a word. Without --scale
# the window is the largest whole size that fits the 1600x1000 desktop.
close_run() {
  start close "$numora" --window --mute
  window_up || return
  shows splash --scale 2 --allow-cells 1 || return
  "$closer" "$wid" 2>"$work/closer.err"
  check "close: the window takes WM_DELETE_WINDOW" $? || note "$work/closer.err"
  ends 10
  check "close: exit status 0 within 10 s (got $status)" "$([ "$status" = 0 ]; echo $?)"
  [ ! -s "$work/close.out" ] && [ ! -s "$work/close.err" ]
  check "close: nothing on standard output or error" $? || note "$work/close.out" "$work/close.err"
}

font_run() {
  start font "$numora" --window --mute --font=/nonexistent/numora-font.psf.gz
  ends 30
  check "missing font: exit status 2 (got $status)" "$([ "$status" = 2 ]; echo $?)"
  [ "$(wc -l <"$work/font.err")" = 1 ] && grep -q "/nonexistent/numora-font.psf.gz" "$work/font.err"
  check "missing font: one line on standard error naming the file" $? || note "$work/font.err"
}

for part in keyboard_run mouse_run close_run font_run; do
  $part
  stop_program
done
exit $fail
