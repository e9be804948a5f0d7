# What the tmux scripts share. Before sourcing, set `name` (for the tmux socket), `pane` (the
# session the program runs in) and `wait_steps` (how many 50 ms looks wait_for takes at most).
run=0
sock="numora-$name-$$-0"
work=$(mktemp -d)
fail=0
t() { tmux -L "$sock" "$@"; }
cleanup() { t kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

check() {  # name, condition result
  if [ "$2" = 0 ]; then echo "ok   $1"; else echo "FAIL $1"; fail=1; fi
}

# A tmux server of its own for the next run, so that no old one is still going away.
next_server() {
  t kill-server 2>/dev/null
  run=$((run + 1))
  sock="numora-$name-$$-$run"
}

# Waits until the pane shows the text, or the wait_steps have passed.
wait_for() {
  i=0
  while [ $i -lt "$wait_steps" ]; do
    t capture-pane -p -t "$pane" 2>/dev/null | grep -qF -- "$1" && return 0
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
