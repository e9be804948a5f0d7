# What the tmux scripts share. Before sourcing, set `name` (for the tmux socket), `pane` (the
# session the program runs in), `wait_steps` (how many 50 ms looks a wait takes at most) and
# `scenario` (numora_scenario, which prints the whole run's steps and screen texts).
run=0
sock="numora-$name-$$-0"
work=$(mktemp -d)
fail=0
# tmux's sockets, and what the sound libraries keep (PulseAudio's runtime and configuration
# folders), in the test's own folder, which goes with it; tmux's in /tmp where the folder's path
# is too long for a socket's.
scratch_tmux=$work
[ ${#work} -le 60 ] || scratch_tmux=$(mktemp -d /tmp/numora-tmux.XXXXXX)
mkdir -m 700 "$work/.runtime"
export TMUX_TMPDIR="$scratch_tmux" XDG_RUNTIME_DIR="$work/.runtime" XDG_CONFIG_HOME="$work/.config"
# The panes' interactive shells keep their history there too, and the script's programs their
# temporary files (lintian's, in the package's test).
export HISTFILE="$work/.bash_history" TMPDIR="$work"
t() { tmux -L "$sock" "$@"; }
cleanup() { t kill-server 2>/dev/null; rm -rf "$work" "$scratch_tmux"; }
trap cleanup EXIT

check() {  # name, condition result; answers it
  if [ "$2" = 0 ]; then echo "ok   $1"; else echo "FAIL $1"; fail=1; return 1; fi
}

# A tmux server of its own for the next run, so that no old one is still going away.
next_server() {
  t kill-server 2>/dev/null
  run=$((run + 1))
  sock="numora-$name-$$-$run"
}

# The pane's alternate screen; mouse modes 1000, 1002, 1003, 1006 (tmux keeps one of the first
# three); cursor shown; autowrap. As a program that took the terminal and as one that gave it back.
modes() { t display -p -t "$pane" '#{alternate_on} #{mouse_standard_flag}#{mouse_button_flag}#{mouse_any_flag}#{mouse_sgr_flag} #{cursor_flag}#{wrap_flag}'; }
taken="1 0011 00"
given_back="0 0000 11"

# The run in the pane, started by a script that writes the terminal's modes to $work/before and
# $work/after around it, then EXIT=status and DONE, has ended with status $2: the terminal as it was.
ended() {  # name, status
  wait_for DONE; check "$1: ends" $?
  t capture-pane -p -t "$pane" > "$work/screen"
  grep -q "EXIT=$2\$" "$work/screen"; check "$1: status $2" $?
  cmp -s "$work/before" "$work/after"; check "$1: terminal modes restored" $?
  [ "$(modes)" = "$given_back" ]; check "$1: normal screen, no mouse reporting, cursor, autowrap" $?
}

# The text that tells a screen of the whole run.
screen_text() { "$scenario" text "$1"; }

# Whether the pane shows the text; at that row and column (1-based) when they are not 0.
on_screen() {  # text [row column]
  if [ "${2:-0}" = 0 ]; then
    t capture-pane -p -t "$pane" 2>/dev/null | grep -qF -- "$1"
  else
    t capture-pane -p -t "$pane" 2>/dev/null | sed -n "$2p" |
      grep -q "^.\{$(($3 - 1))\}$(printf '%s' "$1" | sed 's/[][\.*^$]/\\&/g')"
  fi
}

# Waits until the pane shows the text, or the wait_steps have passed.
wait_for() {  # text [row column]
  i=0
  while [ $i -lt "$wait_steps" ]; do
    on_screen "$@" && return 0
    sleep 0.05
    i=$((i + 1))
  done
  return 1
}
# Waits until the text has gone from the pane.
wait_gone() {
  i=0
  while [ $i -lt "$wait_steps" ]; do
    on_screen "$1" || return 0
    sleep 0.05
    i=$((i + 1))
  done
  return 1
}
shows() { wait_for "$1"; check "$2" $?; }

key() { t send-keys -t "$pane" "$@"; }
click() {  # column row, 1-based, as an SGR mouse report
  t send-keys -t "$pane" -l "$(printf '\033[<0;%d;%dM' "$1" "$2")"
  sleep "${click_hold:-0.05}"
  t send-keys -t "$pane" -l "$(printf '\033[<0;%d;%dm' "$1" "$2")"
}

# A variant of the whole run in the pane: for each step its screen is checked (and the one it
# waits out gone), then at_step is called with the step's name when the script has one, and the
# step's inputs are sent. Stops at the first step whose screen does not come.
run_steps() {  # variant
  "$scenario" steps "$1" > "$work/steps" || { check "the steps of $1" 1; return 1; }
  while IFS='|' read -r step compared screen text row column gone inputs <&3; do
    wait_for "$text" "$row" "$column" && { [ -z "$gone" ] || wait_gone "$gone"; }
    check "$step ($screen)" $? || return 1
    if command -v at_step >/dev/null; then at_step "$step"; fi
    for input in $inputs; do
      case $input in
        click:*) input=${input#click:}; click "${input%,*}" "${input#*,}" ;;
        Ctrl+F5) key C-F5 ;;
        Esc) key Escape ;;
        *) key "$input" ;;
      esac
    done
  done 3< "$work/steps"
}

# Whether process $1 is gone (or a zombie) within $2 ms, looked at every 10 ms.
gone_within() {
  i=0
  while [ $((i * 10)) -lt "$2" ] && [ -d "/proc/$1" ] && ! grep -q '^[0-9]* (.*) Z' "/proc/$1/stat" 2>/dev/null; do
    sleep 0.01
    i=$((i + 1))
  done
  [ $((i * 10)) -lt "$2" ]
}
