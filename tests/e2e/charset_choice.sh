#!/bin/sh
# How the built program chooses between UTF-8 and the terminal's line-drawing set, in an 80x25
# tmux pane (which shows UTF-8 and answers cursor position reports): a locale that says UTF-8 in
# any spelling, no locale, C (the terminal is asked), a Latin-1 locale generated here, and
# --charset by hand. Then a terminal that never answers: the first screen comes within the bound,
# in the line-drawing set. Each run goes through to its end, the shell's character set ASCII again.
#
#   charset_choice.sh NUMORA NUMORA_SCENARIO
set -u
numora=$1 scenario=$2
name=charset pane=c wait_steps=200
. "$(dirname "$0")/tmux_lib.sh"
menu=$(screen_text main-menu) prompt=$(screen_text exit) environment=$(screen_text environment)
farewell=$(screen_text farewell) splash=$(screen_text splash)

# A Latin-1 locale of the test's own, where the C library finds it (LOCPATH).
latin1=""
if localedef -i en_US -f ISO-8859-1 "$work/locales/en_US.ISO-8859-1" >/dev/null 2>&1 ||
  { mkdir -p "$work/locales" && localedef -i en_US -f ISO-8859-1 "$work/locales/en_US.ISO-8859-1" >/dev/null 2>&1; }; then
  latin1="LOCPATH=$work/locales LANG=en_US.ISO-8859-1"
else
  echo "skip a Latin-1 locale: localedef cannot make one here (the locales package's sources are missing)"
fi

# The pane's screen as tmux keeps it: line-drawing cells come between SO and SI.
drawn_with() {
  t capture-pane -e -p -t c > "$work/cells"
  if grep -q "$(printf '\016')" "$work/cells"; then echo line-drawing
  elif grep -q '─' "$work/cells"; then echo utf-8
  else echo neither; fi
}

# A whole run under the environment $2 (env's arguments), its screens drawn as $3.
run_in() {  # name, env's arguments, line-drawing|utf-8, [options]
  next_server
  rm -f "$work/status"
  t -f /dev/null new-session -d -s c -x 80 -y 25 -c "$work" \
    "env $2 $numora --mute ${4:-}; echo \$? > $work/status; echo 'after qqqq'; exec sleep 600"
  t set-option -t c status off
  wait_for "$splash"
  key Space
  wait_for "$menu"; check "$1: the menu" $? || return
  [ "$(drawn_with)" = "$3" ]; check "$1: drawn in $3" $?
  key Down Down Enter
  wait_for "$prompt" && key Enter && wait_for "$environment" && key Enter
  wait_for "after qqqq" && t capture-pane -e -p -t c | grep "after qqqq" | grep -vq "$(printf '\016')"
  check "$1: ends, the shell's text as ASCII" $?
  [ "$(cat "$work/status" 2>/dev/null)" = 0 ]; check "$1: status 0" $?
  on_screen "$(echo "$farewell" | head -c 20)"; check "$1: the farewell" $?
}

run_in "LC_CTYPE=UTF-8" "-u LC_ALL LC_CTYPE=UTF-8 LANG=en_US.UTF-8" utf-8
run_in "LANG=de_DE.utf8@euro, not installed" "-u LC_ALL -u LC_CTYPE LANG=de_DE.utf8@euro" utf-8
run_in "no locale: the terminal is asked" "-u LC_ALL -u LC_CTYPE -u LANG" utf-8
run_in "LC_ALL=C: the terminal is asked" "LC_ALL=C" utf-8
[ -n "$latin1" ] && run_in "a Latin-1 locale" "-u LC_ALL -u LC_CTYPE $latin1" line-drawing
run_in "LC_ALL=C.UTF-8 --charset=ascii" "LC_ALL=C.UTF-8" line-drawing --charset=ascii
run_in "LANG=en_US.ISO-8859-1 --charset=utf-8" "-u LC_ALL -u LC_CTYPE LANG=en_US.ISO-8859-1" utf-8 --charset=utf-8

# A terminal that never answers: the first screen within the bound (and some slack for a busy
# machine), drawn in the line-drawing set.
python3 - "$numora" <<'EOF'
import os, pty, select, sys, time
pid, fd = pty.fork()
if pid == 0:
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANG"}
    env.update(TERM="xterm", LC_ALL="C")
    os.execve(sys.argv[1], [sys.argv[1], "--mute"], env)
out, asked, drawn = b"", None, None
deadline = time.monotonic() + 10
while time.monotonic() < deadline and drawn is None:
    if select.select([fd], [], [], 0.05)[0]:
        try:
            out += os.read(fd, 65536)
        except OSError:
            break
    if asked is None and b"\x1b[6n" in out:
        asked = time.monotonic()
    if asked is not None and b"\x1b(0" in out[out.find(b"\x1b[6n"):]:
        drawn = time.monotonic()
os.kill(pid, 15)
os.waitpid(pid, 0)
ok = asked is not None and drawn is not None and drawn - asked < 0.6
print("%s  a terminal that never answers: the first screen %s after the question, in the line-drawing set" %
      ("ok  " if ok else "FAIL", "%.0f ms" % ((drawn - asked) * 1000) if ok else "not"))
sys.exit(0 if ok else 1)
EOF
check "a terminal that never answers" $? >/dev/null

if [ $fail = 0 ]; then echo "charset choice: all passed"; else echo "charset choice: failures"; fi
exit $fail
