#!/usr/bin/env bash
# A staged install puts every file where desktops and software centres look for it.
set -euo pipefail
build=$1
stage=$2
id=org.tolvi.TolviMath
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$stage/usr/bin/tolvi-math" ] || fail "no executable in bin/"
desktop-file-validate "$stage/usr/share/applications/$id.desktop" || fail "desktop entry rejected"
grep -qx "Categories=Education;Math;" "$stage/usr/share/applications/$id.desktop" || fail "categories"
grep -qx "Icon=$id" "$stage/usr/share/applications/$id.desktop" || fail "icon name"
appstreamcli validate --no-net --explain "$stage/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo rejected"
for icon in 32x32/apps/$id.png scalable/apps/$id.svg; do
  [ -f "$stage/usr/share/icons/hicolor/$icon" ] || fail "missing icon $icon"
done
identify -format '%wx%h' "$stage/usr/share/icons/hicolor/32x32/apps/$id.png" | grep -qx 32x32 || fail "32x32 icon size"
echo "staged install is complete"
