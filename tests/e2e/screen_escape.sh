#!/bin/sh
# Esc inside GNU screen with the mouse on, in an 80x25 tmux pane running screen. While screen
# parses mouse reports itself, it holds a lone Esc back until the next byte comes: Esc would not
# close a box until another key, and Esc then an arrow would arrive as Alt+arrow. Inside screen
# the program asks the terminal outside it for the mouse, through screen: Esc comes at once, an
# arrow after it is an arrow, and clicks still reach the program.
#
#   screen_escape.sh NUMORA NUMORA_SCENARIO
set -u
numora=$1 scenario=$2
name=screen pane=s wait_steps=100
. "$(dirname "$0")/tmux_lib.sh"
command -v screen >/dev/null || { echo "GNU screen is not installed: Esc inside it is not tried"; exit 77; }
menu=$(screen_text main-menu) about=$(screen_text about) picks=$(screen_text picks) prompt=$(screen_text exit)

printf 'startup_message off\naltscreen on\ndefutf8 on\n' > "$work/screenrc"
# screen's own server sockets, in the test's own place; its server, which outlives the tmux
# pane it was started in, ended with the test.
export SCREENDIR="$work/screens"
mkdir -m 700 "$SCREENDIR"
trap 'screen -S "numora-screen-$$" -X quit >/dev/null 2>&1; cleanup' EXIT
t -f /dev/null new-session -d -s s -x 80 -y 25 -c "$work" \
  "TERM=xterm-256color screen -c $work/screenrc -S numora-screen-$$ sh -c '$numora --mute; echo EXIT=\$?; exec sleep 600'"
t set-option -t s status off
wait_for "$(screen_text splash)"
key Space
wait_for "$menu"; check "the menu inside screen" $? || exit 1

# Each box closes on Esc alone: no other key follows within the wait.
closes_on_esc() {  # name, keys that open it, its text
  key $2
  wait_for "$3" || { check "$1 opens" 1; return; }
  key Escape
  wait_gone "$3"; check "Esc alone closes the $1" $?
}
closes_on_esc "about box" Enter "$about"
closes_on_esc "picks window" "Down Enter" "$picks"
closes_on_esc "exit prompt" "Down Enter" "$prompt"

# Esc, then an arrow: the box closes and the arrow moves the menu's bar from the last item to the
# one above, whose Enter opens the picks window. (Within screen's maptimeout, 300 ms unless its
# configuration says otherwise, screen sends an Esc and the key after it together, as Alt+key.)
key Enter
wait_for "$prompt"
key Escape
sleep 0.5
key Up
wait_gone "$prompt"; check "Esc then an arrow: Esc closes the prompt" $?
key Enter
wait_for "$picks"; check "Esc then an arrow: the arrow moves the menu's bar" $?
key Escape
wait_gone "$picks"

# A click reaches the program through screen: on the menu's first item, the about box.
mouse=$(t display -p -t s '#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag}')
case $mouse in *1) true ;; *) false ;; esac; check "mouse reporting asked of the terminal outside screen" $?
row=$(t capture-pane -p -t s | grep -n "About" | head -1 | cut -d: -f1)
column=$(t capture-pane -p -t s | sed -n "${row}p" | sed 's/About.*//' | wc -m)
click "$column" "$row"
wait_for "$about"; check "a click inside screen opens the about box" $?
key Escape
wait_gone "$about"

# The end: mouse reporting off again outside screen.
key Down Down Enter
wait_for "$prompt" && key Enter && wait_for "$(screen_text environment)" && key Enter
wait_for "EXIT=0"; check "the run ends inside screen" $?
[ "$(t display -p -t s '#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag}')" = 0000 ]
check "mouse reporting off outside screen" $?

if [ $fail = 0 ]; then echo "screen escape: all passed"; else echo "screen escape: failures"; fi
exit $fail
