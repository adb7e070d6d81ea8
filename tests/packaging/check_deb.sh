#!/usr/bin/env bash
# The .deb carries the program with dependencies worked out from the binary, plus the
# font, window-system plugin and sound server it needs at run time.
set -euo pipefail
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
deb=$(ls "$out"/*.deb)

fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(dpkg-deb -f "$deb" Package)" = tolvi-math ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6widgets6 libpulse0 libjpeg62-turbo libc6 fonts-arphic-uming qt6-qpa-plugins; do
  grep -q "$need" <<<"$depends" || fail "Depends lacks $need: $depends"
done
grep -q pulseaudio <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "Recommends lacks a sound server"
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/tolvi-math ./usr/share/applications/org.tolvi.TolviMath.desktop \
         ./usr/share/metainfo/org.tolvi.TolviMath.metainfo.xml \
         ./usr/share/icons/hicolor/32x32/apps/org.tolvi.TolviMath.png \
         ./usr/share/icons/hicolor/scalable/apps/org.tolvi.TolviMath.svg; do
  grep -qx "$f" <<<"$files" || fail "package lacks $f"
done
echo "package $(basename "$deb") is complete"
