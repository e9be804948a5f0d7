#!/bin/sh
# integer_only.sh OBJDUMP LIBRARY: fails, naming each function, on a floating-point instruction in
# the system's code (x87, or SSE's scalar and packed arithmetic and conversions): the DOS build
# runs on a 386SX with no coprocessor, and every machine must compute the same whole numbers.
objdump=$1 library=$2
listing=$("$objdump" -d --no-show-raw-insn "$library") || { echo "$objdump cannot read $library"; exit 1; }
found=$(printf '%s\n' "$listing" | awk '
  /^[0-9a-f]+ <.*>:$/ { name = substr($2, 2, length($2) - 3); next }
  /^ +[0-9a-f]+:\t/ {
    split($0, parts, "\t"); split(parts[2], words, " "); op = words[1]
    if (op ~ /^(f[a-z0-9]*|wait|cvt[a-z0-9]*|u?comis[sd]|(add|sub|mul|div|sqrt|min|max|round)[sp][sd])$/)
      print "  " name " (" op ")"
  }' | sort -u)
if [ -n "$found" ]; then
  echo "Floating point in $library:"
  printf '%s\n' "$found"
  exit 1
fi
echo "No floating-point instruction in $library"
