#!/usr/bin/env bash
# Installs the built program into a scratch prefix as a user's package manager would, checks
# the desktop files with the desktop's own validators, runs the installed ztv on the installed
# data, then builds the Debian package and compares its contents with the installation.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/usr
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" > /dev/null
id=org.zentavo.Zentavo
for f in bin/zentavo bin/ztv share/zentavo/TIMEZONE.INF share/zentavo/CITY.INF \
         share/zentavo/FLAG.ZIP share/zentavo/WorldMap/Cities.shp share/zentavo/help/index.html \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/man/man1/ztv.1; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
for s in 16 24 32 48 64 128 256; do
  [ -e "$prefix/share/icons/hicolor/${s}x${s}/apps/$id.png" ] || fail "missing ${s}px icon"
done
[ -e "$prefix/share/zentavo/CMakeLists.txt" ] && fail "build file installed"
# The program's online windows lie in its library folder, where it looks for them.
ls "$prefix"/lib*/zentavo/zentavo-online.so > /dev/null 2>&1 || fail "missing the online module"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
grep -q '^Categories=Utility;Clock;$' "$prefix/share/applications/$id.desktop" || fail "categories"
grep -q '^Keywords=time zone;world clock;' "$prefix/share/applications/$id.desktop" || fail "keywords"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" > "$scratch/as.log" 2>&1 \
  || { cat "$scratch/as.log"; fail "metainfo"; }
warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/ztv.1" 2>&1 > /dev/null)
[ -z "$warnings" ] || fail "manual page: $warnings"

# The installed ztv reads the installed tables, never writes beside them, and seeds nothing.
export HOME=$scratch/home XDG_DATA_HOME=$scratch/home/data
out=$("$prefix/bin/ztv" local --gmt 2027-07-01T12:00:00 Denmark)
[ "$(cut -f2 <<< "$out")" = "2027-07-01T14:00:00" ] || fail "installed ztv: $out"
[ -e "$XDG_DATA_HOME/Zentavo" ] && fail "ztv seeded a user folder"

# The Debian package holds the same files.
(cd "$build" && cpack -G DEB > "$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$build"/zentavo_*.deb | head -n1)
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "dependencies: $(dpkg-deb -f "$deb" Depends)"
(cd "$scratch" && find usr -type f -o -type l | sort) > "$scratch/installed.txt"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's#^\./##' | sort > "$scratch/packaged.txt"
diff "$scratch/installed.txt" "$scratch/packaged.txt" || fail "package contents differ"
rm -f "$deb"
echo "install, validators, installed ztv and package: 1 passed, 0 failed"
