#!/bin/sh
# NUMORA.EXE's own checks, beside the linker script's (numora.ld): the file under 100 KB, and no
# x87 instruction anywhere in it, so that it runs on a 386SX or 486SX without a coprocessor.
#   check_image.sh ELF EXE OBJDUMP
set -eu
elf=$1 exe=$2 objdump=$3
size=$(wc -c < "$exe")
fail=0
[ "$size" -lt 102400 ] || { echo "NUMORA.EXE: $size bytes, not under 100 KB" >&2; fail=1; }
x87() { "$objdump" -d -m "$1" -j "$2" "$elf" | awk -F'\t' 'NF >= 3 && $3 ~ /^f[a-z0-9]+/' ; }
floating=$( { x87 i8086 .start; x87 i386 .text; } | sort -u -t'	' -k3,3 )
[ -z "$floating" ] || { echo "NUMORA.EXE: $(echo "$floating" | wc -l) kinds of x87 instruction (it must run without a coprocessor), for example:" >&2; echo "$floating" | head -5 >&2; fail=1; }
[ $fail = 0 ] || { rm -f "$exe"; exit 1; }
symbol() { printf "%d" "0x$(nm "$elf" | awk -v name="$1" '$3 == name { print $1 }')"; }
echo "NUMORA.EXE: $size bytes; image to $(symbol __image_end) bytes in memory"
