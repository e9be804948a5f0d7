#!/bin/sh
# NUMORA.EXE's limits: code and data within a 64 KB segment each, the file under 100 KB, and
# no string instruction without 32-bit addresses (wrong as soon as a buffer lies past 64 KB).
#   check_image.sh ELF EXE OBJDUMP
set -eu
elf=$1 exe=$2 objdump=$3
symbol() { printf "%d" "0x$(nm "$elf" | awk -v name="$1" '$3 == name { print $1 }')"; }
code=$(symbol __code_bytes) data=$(symbol __data_bytes) bss_end=$(symbol __bss_end)
size=$(wc -c < "$exe")
fail=0
[ "$code" -le 65536 ] || { echo "NUMORA.EXE: code of $code bytes is past 64 KB" >&2; fail=1; }
# The stack needs room between the bss and the segment's top.
[ "$bss_end" -le 49152 ] || { echo "NUMORA.EXE: data and bss of $bss_end bytes leave too little stack" >&2; fail=1; }
[ "$size" -lt 102400 ] || { echo "NUMORA.EXE: $size bytes, not under 100 KB" >&2; fail=1; }
bad=$("$objdump" -d -m i8086 -j .text "$elf" | grep -E '\s(rep[a-z]* )?(movs|stos|lods|scas|cmps|ins|outs)[bwdl]?\b' | grep -v '%e[sd]i' || true)
[ -z "$bad" ] || { echo "NUMORA.EXE: string instructions with 16-bit addresses:" >&2; echo "$bad" >&2; fail=1; }
[ $fail = 0 ] || { rm -f "$exe"; exit 1; }
echo "NUMORA.EXE: $size bytes; code $code bytes ($((65536 - code)) of 64 KB left), data $data, bss to $bss_end"
