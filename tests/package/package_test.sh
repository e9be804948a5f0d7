#!/bin/sh
# The Debian package as a user gets it. Built from this build: lintian finds no error and no
# warning, the desktop entry and the AppStream data validate, the icons have their sizes. Then
# installed with apt into a clean root of the host's Debian release (debootstrap, minbase),
# which has no console-data, and run from there: picks from the command line, the whole run in
# a terminal (tmux), and the whole run in a window, each screen against the headless PC's
# picture (tests/e2e/window_run.sh, through chroot).
#
#   package_test.sh BUILD_DIR NUMORA NUMORA_SCENARIO WINDOW_CHECK X11_CLOSE
#   (77: not root, or chroot not allowed, which debootstrap needs)
set -u
build=$1 numora=$2 scenario=$3 checker=$4 closer=$5
e2e=$(cd "$(dirname "$0")/../e2e" && pwd)
[ "$(id -u)" = 0 ] || { echo "skipped: debootstrap and chroot need root"; exit 77; }
chroot / true 2>/dev/null || { echo "skipped: chroot is not allowed here"; exit 77; }
for tool in cpack dpkg-deb lintian desktop-file-validate appstreamcli debootstrap file tmux; do
  command -v $tool >/dev/null || { echo "FAIL no $tool (make deps installs it)"; exit 1; }
done

pkg=$build/package-test
root=$pkg/root
rm -rf "$root" "$pkg/deb" "$pkg/files"
mkdir -p "$pkg/cache" "$pkg/deb"

name=package pane=p wait_steps=200
. "$e2e/tmux_lib.sh"
# The root is kept for a look when something failed; the downloaded packages always, for the next run.
cleanup() {
  t kill-server 2>/dev/null
  rm -rf "$work"
  if [ $fail = 0 ]; then rm -rf "$root" "$pkg/files"; else echo "# the root is kept in $root"; fi
}
fatal() { check "$1" 1; [ -n "${2:-}" ] && sed 's/^/# /' "$2"; exit 1; }

# Where the time goes.
started=$(date +%s%N) last=$started
took() { now=$(date +%s%N); echo "time $1: $(((now - last) / 1000000)) ms"; last=$now; }

# The package and what is in it.
(cd "$build" && cpack -G DEB -B "$pkg/deb") >"$pkg/cpack.log" 2>&1 || fatal "cpack builds the package" "$pkg/cpack.log"
deb=$(ls "$pkg"/deb/numora_*.deb)
took "cpack"
lintian --fail-on error,warning "$deb" >"$pkg/lintian.log" 2>&1
check "lintian: no errors, no warnings" $?
grep -v 'running with root privileges' "$pkg/lintian.log" | sed 's/^/# lintian: /'
took "lintian"
dpkg-deb -x "$deb" "$pkg/files"
desktop-file-validate "$pkg/files/usr/share/applications/numora.desktop" >"$pkg/desktop.log" 2>&1
check "desktop-file-validate numora.desktop" $? || sed 's/^/# /' "$pkg/desktop.log"
grep -qx 'Exec=numora --window' "$pkg/files/usr/share/applications/numora.desktop"
check "the desktop entry starts numora --window" $?
appstreamcli validate --no-net "$pkg"/files/usr/share/metainfo/*.metainfo.xml >"$pkg/appstream.log" 2>&1
check "appstreamcli validate --no-net" $? || sed 's/^/# /' "$pkg/appstream.log"
for side in 32 48 64 128 256; do
  file "$pkg/files/usr/share/icons/hicolor/${side}x$side/apps/numora.png" | grep -q "PNG image data, $side x $side,"
  check "the ${side}x$side icon" $?
done
took "desktop entry, AppStream data, icons"

# A clean root of the host's release, from the archive the host's apt uses.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(IDENTIFIER)' 2>/dev/null |
         awk -v c="$codename" '$2 == c && $3 == "Packages" { print $1; exit }')
if [ -z "$mirror" ]; then  # no lists downloaded yet: the sources themselves, one-line or deb822
  mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
           awk -v c="$codename" '$1 == "deb" { sub(/^deb +(\[[^]]*\] +)?/, ""); if ($2 == c) { print $1; exit } }')
fi
if [ -z "$mirror" ]; then
  mirror=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk -v c="$codename" '
    function done_stanza() { if (deb && (" " suites " ") ~ (" " c " ")) { print uri; exit } deb = 0; suites = ""; uri = "" }
    /^[ \t]*$/ { done_stanza(); next }
    $1 == "Types:" { deb = (" " $0 " ") ~ / deb / }
    $1 == "URIs:" { uri = $2 }
    $1 == "Suites:" { $1 = ""; suites = $0 }
    END { done_stanza() }')
fi
[ -n "$mirror" ] || fatal "the host's apt names an archive for $codename"
debootstrap --variant=minbase --cache-dir="$pkg/cache" "$codename" "$root" "$mirror" >"$pkg/debootstrap.log" 2>&1 ||
  fatal "debootstrap --variant=minbase $codename" "$pkg/debootstrap.log"
took "debootstrap"

cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
{ in_root apt-get update -q && in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    --no-install-recommends "/tmp/$(basename "$deb")"; } >"$pkg/apt.log" 2>&1
check "apt installs the package in the clean root" $? || { sed 's/^/# /' "$pkg/apt.log"; exit 1; }
took "apt-get install"
! in_root dpkg-query -W console-data >/dev/null 2>&1 && [ ! -e "$root/usr/share/consolefonts" ]
check "the clean root has no console-data" $?

# Picks from the installed program: the build's at a time of day, and six numbers from the clock.
want=$(NUMORA_TIME_OF_DAY=13:07:42.56 "$numora" --pick=3 </dev/null)
got=$(in_root NUMORA_TIME_OF_DAY=13:07:42.56 /usr/games/numora --pick=3 </dev/null 2>&1)
[ "$got" = "$want" ]
check "installed numora --pick=3 at 13:07:42.56: the build's three lines (got: $got)" $?
got=$(in_root /usr/games/numora --pick </dev/null 2>&1)
echo "$got" | awk 'NR > 1 || NF != 6 { bad = 1 }
  { for (i = 1; i <= NF; i++) if ($i !~ /^[0-9]+$/ || $i < 1 || $i > 49 || (i > 1 && $i <= $(i - 1))) bad = 1 }
  END { exit bad || NR != 1 }'
check "installed numora --pick: six ascending numbers from 1 to 49 (got: $got)" $?
took "--pick"

# The whole run by the keyboard in an 80x25 tmux pane, the installed program in the root.
next_server
t -f /dev/null new-session -d -s p -x 80 -y 25 -c "$work" sh
t set-option -t p status off
key "chroot $root env -i TERM=xterm-256color LANG=C.UTF-8 /usr/games/numora --mute; echo \"EXIT=\$?\"; echo DO\"\"NE" Enter
run_steps keys
wait_for DONE
check "terminal run: ends" $?
t capture-pane -p -t p >"$work/screen"
grep -q "EXIT=0" "$work/screen"
check "terminal run: exit status 0" $? || sed 's/^/# /' "$work/screen"
t kill-server 2>/dev/null
took "terminal run"

# So far without the recommended SDL2: the terminal ran silent. The window needs it.
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends libsdl2-2.0-0 \
  >"$pkg/apt-sdl.log" 2>&1
check "apt installs the recommended SDL2 in the root" $? || sed 's/^/# /' "$pkg/apt-sdl.log"
took "apt-get install libsdl2-2.0-0"

# The window, through chroot: its own font, since the root has none.
printf '#!/bin/sh\nexec chroot "%s" /usr/games/numora "$@"\n' "$root" >"$pkg/numora-in-root"
chmod +x "$pkg/numora-in-root"
sh "$e2e/window_run.sh" "$pkg/numora-in-root" "$checker" "$closer" "$scenario" >"$pkg/window.log" 2>&1
status=$?
sed 's/^/# window: /' "$pkg/window.log"
check "window run of the installed program (window_run.sh)" "$([ $status = 0 ]; echo $?)"
took "window run"

last=$started
took "package test"
exit $fail
