#!/bin/sh
# --pick from the built program, without a terminal: the lines a time of day gives, the counts
# and combinations it refuses as usage errors, and output that cannot be written (a full disk, a
# file-size limit, a pipe whose reader has gone, a closed standard output) said so with status 2,
# for --help and --version too, which print their text whatever else is given.
#
#   pick.sh NUMORA
numora=$1 fail=0
check() {  # name, condition result
  if [ "$2" = 0 ]; then echo "ok   $1"; else echo "FAIL $1"; fail=1; fi
}
out=$(NUMORA_TIME_OF_DAY=13:07:42.56 "$numora" --pick=2 </dev/null 2>&1)
check "--pick=2: status 0" $?
[ "$out" = "24 26 31 33 36 46
4 5 18 41 45 46" ]
check "--pick=2: the two lines of 13:07:42.56 (got: $out)" $?
for bad in --pick=0 --pick=1001 --pick=x "--pick --wav x.wav" "--pick --window" "--pick --font=f.psf" \
  "--mute --pick=2"; do
  # shellcheck disable=SC2086 # each case is its words
  "$numora" $bad </dev/null >/dev/null 2>&1
  check "$bad: status 2" $(($? != 2))
done
[ "$(NUMORA_TIME_OF_DAY=13:07:42.56 "$numora" --pick=00002 </dev/null 2>/dev/null)" = "$out" ]
check "--pick=00002: leading zeros are taken" $?

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# $2 runs the program with sh, its status left in $work/status; it must be 2, with the one line.
cut_short() {  # name, command, what could not be written[, why]
  rm -f "$work/status"
  sh -c "$2" 2>"$work/err"
  status=$(cat "$work/status" 2>/dev/null)
  [ "$status" = 2 ] && grep -qxF "numora: cannot write $3 to the standard output${4:-}" "$work/err"
  check "$1: status 2 and says so (status $status: $(cat "$work/err"))" $?
}
cut_short "--pick=1000 beyond ulimit -f 1" \
  "ulimit -f 1; '$numora' --pick=1000 > '$work/picks'; echo \$? > '$work/status'" "the picks"
cut_short "--pick=1000 into /dev/full" "'$numora' --pick=1000 > /dev/full; echo \$? > '$work/status'" "the picks"
cut_short "--help into /dev/full" "'$numora' --help > /dev/full; echo \$? > '$work/status'" "the help"
cut_short "--version into /dev/full" "'$numora' --version > /dev/full; echo \$? > '$work/status'" "the version"
# Into a pipe whose reader has gone before the first write.
cut_short "--pick=1000 into a closed pipe" \
  "{ sleep 0.3; '$numora' --pick=1000; echo \$? > '$work/status'; } | true" "the picks"
# A closed standard output: nothing can be written.
for what in "--pick:the picks" "--help:the help" "--version:the version"; do
  cut_short "${what%%:*} with the standard output closed" \
    "'$numora' ${what%%:*} >&-; echo \$? > '$work/status'" "${what#*:}" " (it is closed)"
done
for given in "--help --bogus" "--bogus --help" "--help --pick=0" "--version --scale"; do
  # shellcheck disable=SC2086 # each case is its words
  "$numora" $given </dev/null >"$work/out" 2>"$work/err"
  status=$?
  [ $status = 0 ] && [ -s "$work/out" ] && [ ! -s "$work/err" ]
  check "$given: prints its text, status 0 (status $status: $(cat "$work/err"))" $?
done
exit $fail
