#!/usr/bin/env bash
# Installs the built program into a scratch prefix as a user's package manager would, checks
# the desktop files with the desktop's own validators, runs the installed ztv on the installed
# data, then builds the Debian package, compares its contents with the installation and has
# lintian check it as a distribution would.
set -euo pipefail
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/usr
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" > /dev/null
id=org.zentavo.zentavo
for f in bin/zentavo bin/ztv share/zentavo/TIMEZONE.INF share/zentavo/CITY.INF \
         share/zentavo/FLAG.ZIP share/zentavo/WorldMap/Cities.shp share/zentavo/help/index.html \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/man/man1/ztv.1.gz \
         share/man/man1/zentavo.1.gz share/doc/zentavo/copyright share/doc/zentavo/changelog.gz; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
for s in 16 24 32 48 64 128 256; do
  [ -e "$prefix/share/icons/hicolor/${s}x${s}/apps/$id.png" ] || fail "missing ${s}px icon"
done
[ -e "$prefix/share/zentavo/CMakeLists.txt" ] && fail "build file installed"
for program in zentavo ztv; do
  readelf -S "$prefix/bin/$program" | grep -q '\.comment' && fail "$program keeps its .comment section"
done
# The copyright file is machine-readable and names every licence of the data.
head -n1 "$prefix/share/doc/zentavo/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright format"
for licence in public-domain CC-BY-4.0 MIT ISC LGPL-2.1; do
  grep -q "$licence" "$prefix/share/doc/zentavo/copyright" || fail "copyright lacks $licence"
done
# One licence for the program's own code, the same wherever it is named.
grep -qx 'License: GPL-3+' "$prefix/share/doc/zentavo/copyright" || fail "copyright: program licence"
grep -q '/usr/share/common-licenses/GPL-3' "$prefix/share/doc/zentavo/copyright" ||
  fail "copyright: GPL text"
grep -qi 'proprietary\|all rights reserved' "$prefix/share/doc/zentavo/copyright" &&
  fail "copyright still says proprietary"
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
  "$prefix/share/metainfo/$id.metainfo.xml" || fail "metainfo licence"
grep -q 'GPL-3.0-or-later' "$source/README.md" || fail "README licence"
grep -q 'GNU GENERAL PUBLIC LICENSE' "$source/LICENSE" && grep -q 'Version 3, 29 June 2007' \
  "$source/LICENSE" || fail "LICENSE is not the GPL version 3"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
grep -q '^Categories=Utility;Clock;$' "$prefix/share/applications/$id.desktop" || fail "categories"
grep -q '^Keywords=time zone;world clock;' "$prefix/share/applications/$id.desktop" || fail "keywords"
appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$id.metainfo.xml" \
  > "$scratch/as.log" 2>&1 || { cat "$scratch/as.log"; fail "metainfo"; }
for page in ztv zentavo; do
  gzip -t "$prefix/share/man/man1/$page.1.gz" || fail "$page.1.gz is not gzip"
  warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1.gz" 2>&1 > /dev/null)
  [ -z "$warnings" ] || fail "manual page $page: $warnings"
done

# The installed ztv reads the installed tables, never writes beside them, and seeds nothing.
export HOME=$scratch/home XDG_DATA_HOME=$scratch/home/data
out=$("$prefix/bin/ztv" local --gmt 2027-07-01T12:00:00 Denmark)
[ "$(cut -f2 <<< "$out")" = "2027-07-01T14:00:00" ] || fail "installed ztv: $out"
[ -e "$XDG_DATA_HOME/Zentavo" ] && fail "ztv seeded a user folder"

# The Debian package holds the same files.
(cd "$build" && cpack -G DEB > "$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$build"/zentavo_*.deb | head -n1)
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "dependencies: $(dpkg-deb -f "$deb" Depends)"
[ "$(dpkg-deb -f "$deb" Recommends)" = tzdata ] || fail "recommends: $(dpkg-deb -f "$deb" Recommends)"
# The package ships programs, no shared library: no ldconfig trigger.
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -q triggers && fail "ldconfig trigger in the package"
lintian --fail-on error,warning --suppress-tags-from-file /dev/null "$deb" > "$scratch/lintian.log" 2>&1 ||
  { cat "$scratch/lintian.log"; fail "lintian"; }
(cd "$scratch" && find usr -type f -o -type l | sort) > "$scratch/installed.txt"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's#^\./##' | sort > "$scratch/packaged.txt"
diff "$scratch/installed.txt" "$scratch/packaged.txt" || fail "package contents differ"
rm -f "$deb"
echo "install, validators, installed ztv, package and lintian: 1 passed, 0 failed"
