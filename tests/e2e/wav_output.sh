#!/bin/sh
# --wav in an 80x25 tmux pane: a file that cannot be written stops the run at once with one line
# and status 2; a pipe gets a stream it can read as it comes; a write that fails during the run
# (a file-size limit) stops the recording, leaves the file valid, and is said after the terminal
# is given back, with status 3; a pipe whose reader stops reading never freezes the screen (the
# recording is dropped, as a write that fails) and SIGTERM still ends the run.
#
#   wav_output.sh NUMORA NUMORA_SCENARIO
set -u
numora=$1 scenario=$2
name=wav pane=w wait_steps=300
. "$(dirname "$0")/tmux_lib.sh"
splash=$(screen_text splash) menu=$(screen_text main-menu) prompt=$(screen_text exit)
environment=$(screen_text environment) farewell=$(screen_text farewell)

# A fresh tmux server with bash in the pane, in the work directory.
new_pane() {
  next_server
  t -f /dev/null new-session -d -s w -x 80 -y 25 -c "$work" "bash --norc --noprofile"
  t set-option -t w status off
}
# Runs the command line $1 in the pane, then notes its status.
run_line() { key "$1; echo \"EXIT=\$?\"; echo DO\"\"NE" Enter; }
# The run from the splash (after its tune has played a while) through the exit prompt.
to_the_end() {
  wait_for "$splash" && sleep 1.5 && key Space && wait_for "$menu" && key Down Down Enter &&
    wait_for "$prompt" && key Enter && wait_for "$environment" && key Enter
}
ended_with() {  # name, status
  wait_for DONE; check "$1: ends" $?
  t capture-pane -p -J -t w > "$work/screen"
  grep -q "EXIT=$2\$" "$work/screen"; check "$1: status $2" $?
}
# What a WAV file's header says against its length: "riff data bytes".
wav_sizes() {
  python3 -c 'import struct, sys
b = open(sys.argv[1], "rb").read()
if len(b) < 44: sys.exit(print("short", 0, len(b), "silence"))
ok = b[0:4] == b"RIFF" and b[8:16] == b"WAVEfmt " and b[36:40] == b"data"
riff, data = struct.unpack("<I", b[4:8])[0], struct.unpack("<I", b[40:44])[0]
loud = any(struct.unpack("<%dh" % ((len(b) - 44) // 2), b[44:44 + (len(b) - 44) // 2 * 2]))
print(riff if ok else "bad", data, len(b), "sound" if loud else "silence")' "$1"
}

# Files that cannot be written: refused before the terminal is taken.
for file in /dev/full /proc/version; do
  new_pane
  run_line "$numora --mute --wav $file 2> $work/err"
  ended_with "--wav $file" 2
  [ "$(wc -l < "$work/err")" = 1 ] && grep -q "^numora: cannot write '$file': " "$work/err"
  check "--wav $file: one line says so" $?
done

# A pipe: the stream says the largest sizes and holds the sound.
new_pane
run_line "$numora --mute --wav >(cat > $work/piped.wav); wait \$!"
to_the_end
ended_with "--wav to a pipe" 0
set -- $(wav_sizes "$work/piped.wav")
[ "$1" = 4294967294 ] && [ "$2" = 4294967258 ] && [ $(($3 % 2)) = 0 ] && [ "$3" -gt 88200 ] && [ "$4" = sound ]
check "--wav to a pipe: a stream of $3 bytes with the largest sizes ($*)" $?

# A file-size limit, with SIGXFSZ ignored so that the write fails with EFBIG.
new_pane
run_line "(trap '' XFSZ; ulimit -f 64; exec $numora --mute --wav $work/limited.wav)"
to_the_end
ended_with "--wav past a file-size limit" 3
grep -qF "$farewell" "$work/screen" &&
  grep -q "^numora: the recording to '$work/limited.wav' stopped after 0:00:00.7 of sound: File too large\$" "$work/screen"
check "--wav past a file-size limit: said after the farewell, in the normal screen" $?
set -- $(wav_sizes "$work/limited.wav")
[ "$1" = $((65536 - 8)) ] && [ "$2" = $((65536 - 44)) ] && [ "$3" = 65536 ] && [ "$4" = sound ]
check "--wav past a file-size limit: the file is valid up to the limit ($*)" $?

# A pipe whose reader never reads (sleep): the screen goes on past the moment its 64 KB are full,
# the recording is dropped once the reader is 2 s behind, and said so at the end.
new_pane
run_line "$numora --mute --wav >(exec sleep 60) 2> $work/err"
wait_for "$splash"
sleep 4
key Space
wait_for "$menu"; check "--wav to a pipe nobody reads: the screen goes on" $?
key Down Down Enter && wait_for "$prompt" && key Enter && wait_for "$environment" && key Enter
ended_with "--wav to a pipe nobody reads" 3
grep -q "^numora: the recording to '/dev/fd/[0-9]*' stopped after 0:00:02.[0-9] of sound: its reader fell more than 2 s of sound behind\$" "$work/err"
check "--wav to a pipe nobody reads: said at the end ($(cat "$work/err"))" $?

# SIGTERM once the pipe is full, before the recording is given up.
new_pane
run_line "bash -c 'echo \$\$ > $work/pid; exec $numora --mute --wav >(exec sleep 60)'"
wait_for "$splash"
sleep 1.5
kill -TERM "$(cat "$work/pid")"
ended_with "--wav to a pipe nobody reads, SIGTERM" 143

if [ $fail = 0 ]; then echo "wav output: all passed"; else echo "wav output: failures"; fi
exit $fail
