#!/usr/bin/env bash
# The .deb carries the program with dependencies worked out from the binary, plus the
# font, window-system plugin and sound server it needs at run time, and its licence.
set -euo pipefail
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
deb=$(ls "$out"/*.deb)

fail() { echo "FAIL: $*" >&2; exit 1; }
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tolvi-math ] || fail "package name"
[ "$(field Version)" = "$VERSION" ] || fail "version $(field Version), not $VERSION"
[ "$(field Section)" = education ] || fail "section $(field Section)"
depends=$(field Depends)
for need in libqt6widgets6 libpulse0 libjpeg62-turbo libc6 fonts-arphic-uming qt6-qpa-plugins; do
  grep -q "$need" <<<"$depends" || fail "Depends lacks $need: $depends"
done
grep -q pulseaudio <<<"$(field Recommends)" || fail "Recommends lacks a sound server"
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/tolvi-math ./usr/share/applications/$APP_ID.desktop \
         ./usr/share/metainfo/$APP_ID.metainfo.xml \
         ./usr/share/icons/hicolor/32x32/apps/$APP_ID.png \
         ./usr/share/icons/hicolor/scalable/apps/$APP_ID.svg \
         ./usr/share/doc/tolvi-math/copyright; do
  grep -qx "$f" <<<"$files" || fail "package lacks $f"
done
packed() { dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "$1"; }
grep -qx "License: GPL-3.0-or-later" <<<"$(packed ./usr/share/doc/tolvi-math/copyright)" || fail "copyright licence"
if [ -z "$SCREENSHOT_URL" ]; then
  ! grep -qE "https?://" <<<"$(packed ./usr/share/metainfo/$APP_ID.metainfo.xml)" || fail "a web address in the metainfo"
fi
echo "package $(basename "$deb") is complete"
