#!/bin/sh
# The program in a real xterm on a virtual X display, driven by xdotool, with screenshots of the
# main menu and the picks window in 16 colours (xterm's own TERM), in 24-bit colour, and in an
# xterm that shows no UTF-8 (a Latin-1 locale: ASCII and the line-drawing set; its menu also as
# docs/screenshots/main-menu-line-drawing.png), for a check by eye. Not part of make test.
#
#   tests/e2e/xterm_screenshot.sh [PROGRAM [DIRECTORY]]   (default: build/numora docs/terminals)
#
# Needs the Debian packages xterm, xvfb, x11-apps (xwd), xdotool and fonts-dejavu-core.
set -u
numora=$(realpath "${1:-build/numora}")
out=${2:-docs/terminals}
here=$(dirname "$0")
mkdir -p "$out"
display=":$((50 + $$ % 200))"
work=$(mktemp -d)
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
term_pid=""
cleanup() { [ -n "$term_pid" ] && kill "$term_pid" 2>/dev/null; kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
export DISPLAY="$display"

# Waits up to ten seconds for a window of that title.
window() {
  i=0
  while [ $i -lt 100 ]; do
    w=$(xdotool search --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}

key() { xdotool key --delay 50 "$@" 2>/dev/null; }

shot() {  # window, file
  xwd -silent -id "$1" > "$work/shot.xwd" && python3 "$here/xwd_to_png.py" "$work/shot.xwd" "$2" && echo "wrote $2"
}

# A name for the files, then the environment the program gets. UTF8=+u8: an xterm without UTF-8.
run() {
  name=$1
  shift
  xterm -T "numora-$name" "${UTF8:--u8}" -fa "DejaVu Sans Mono" -fs 12 -geometry 80x25+0+0 \
    -e env "$@" "$numora" --mute &
  term_pid=$!
  w=$(window "numora-$name") || { echo "no xterm window"; return 1; }
  # Keys go to the focused window through XTEST: xterm ignores keys sent as events.
  xdotool windowfocus --sync "$w" 2>/dev/null
  sleep 3                  # the title screen and the splash
  key space
  sleep 2
  shot "$w" "$out/xterm-$name-menu.png"
  key Down Return
  sleep 1.5
  key ctrl+F5 Right Right Return
  sleep 1
  shot "$w" "$out/xterm-$name-picks.png"
  key Return Down Return
  sleep 1
  key Return
  sleep 1
  key Return
  sleep 1
  kill "$term_pid" 2>/dev/null
  wait "$term_pid" 2>/dev/null
  term_pid=""
}

i=0
until xdotool getmouselocation >/dev/null 2>&1; do
  i=$((i + 1)); [ $i -gt 50 ] && { echo "no X display"; exit 1; }
  sleep 0.1
done
run 16 -u COLORTERM TERM=xterm
run 24bit TERM=xterm-256color COLORTERM=truecolor
if localedef -i en_US -f ISO-8859-1 "$work/locales/en_US.ISO-8859-1" >/dev/null 2>&1 ||
  { mkdir -p "$work/locales" && localedef -i en_US -f ISO-8859-1 "$work/locales/en_US.ISO-8859-1"; }; then
  LOCPATH="$work/locales" LANG=en_US.ISO-8859-1 LC_ALL=en_US.ISO-8859-1 UTF8=+u8 \
    run line-drawing -u COLORTERM TERM=xterm-256color
  cp "$out/xterm-line-drawing-menu.png" "$here/../../docs/screenshots/main-menu-line-drawing.png" &&
    echo "wrote docs/screenshots/main-menu-line-drawing.png"
fi
