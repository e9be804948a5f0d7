#!/bin/sh
# --pick from the built program, without a terminal: the lines a time of day gives, and the
# counts it refuses as usage errors.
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
for bad in --pick=0 --pick=1001 --pick=x; do
  "$numora" "$bad" </dev/null >/dev/null 2>&1
  check "$bad: status 2" $(($? != 2))
done
NUMORA_TIME_OF_DAY=25:00:00 "$numora" --pick </dev/null >/dev/null 2>&1
check "--pick with a bad NUMORA_TIME_OF_DAY: status 2" $(($? != 2))
exit $fail
