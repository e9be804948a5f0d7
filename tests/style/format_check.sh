#!/bin/sh
# Every C++ file of ours as `make format` leaves it: names the files that are not.
cd "$1" || exit 1
command -v clang-format >/dev/null 2>&1 || { echo "clang-format is not installed: the format is not checked"; exit 77; }
off=$(git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | sed -n 's/^\([^:]*\.\(cpp\|h\)\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u)
[ -z "$off" ] && exit 0
echo "Not in the house format (make format puts them right):"
echo "$off" | sed 's/^/  /'
exit 1
