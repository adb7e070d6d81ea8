#!/usr/bin/env bash
# A staged install puts every file where desktops and software centres look for it, and
# names the program as the program names itself (APP_ID, APP_NAME from the build).
set -euo pipefail
build=$1
stage=$2
id=$APP_ID
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
has_line() { grep -qxF -- "$1" "$2" || fail "$2 lacks the line $1"; }

[ -x "$stage/usr/bin/tolvi-math" ] || fail "no executable in bin/"

entry=$stage/usr/share/applications/$id.desktop
desktop-file-validate "$entry" || fail "desktop entry rejected"
has_line "Categories=Education;Math;" "$entry"
has_line "Name=$APP_NAME" "$entry"
has_line "Icon=$id" "$entry"
# The window's X11 class is the application name.
has_line "StartupWMClass=$APP_NAME" "$entry"

for icon in 32x32/apps/$id.png scalable/apps/$id.svg; do
  [ -f "$stage/usr/share/icons/hicolor/$icon" ] || fail "missing icon $icon"
done
for size in 16 22 24 32 36 48 64 72 96 128 192 256 512; do
  identify -format '%wx%h' "$stage/usr/share/icons/hicolor/${size}x$size/apps/$id.png" |
    grep -qx "${size}x$size" || fail "${size}x$size icon missing or of another size"
done

copyright=$stage/usr/share/doc/tolvi-math/copyright
[ -f "$copyright" ] || fail "no copyright file"
has_line "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$copyright"
has_line "License: GPL-3.0-or-later" "$copyright"

# A metainfo file that software centres accept, for this program, under its licence.
check_metainfo() {
  local file=$1
  appstreamcli validate --no-net --explain "$file" >/dev/null || {
    appstreamcli validate --no-net --explain "$file" >&2; fail "metainfo rejected: $file"; }
  grep -qF "<id>$id</id>" "$file" || fail "metainfo id in $file"
  grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$file" || fail "launchable in $file"
  grep -qF "<name>$APP_NAME</name>" "$file" || fail "name in $file"
  grep -qF "<project_license>GPL-3.0-or-later</project_license>" "$file" || fail "licence in $file"
}
# Without a screenshot address the screenshot is left out, and no web address stands in.
check_without_screenshot() {
  check_metainfo "$1"
  ! grep -q "<screenshots>" "$1" || fail "a screenshot without an address in $1"
  ! grep -qE "https?://" "$1" || fail "a web address in $1"
}
check_with_screenshot() {
  check_metainfo "$1"
  grep -qF "<image>${2//&/&amp;}</image>" "$1" || fail "screenshot address in $1"
}

installed=$stage/usr/share/metainfo/$id.metainfo.xml
if [ -z "$SCREENSHOT_URL" ]; then
  check_without_screenshot "$installed"
else
  check_with_screenshot "$installed" "$SCREENSHOT_URL"
fi
check_without_screenshot "$METAINFO_VARIANTS/without-screenshot.metainfo.xml"
check_with_screenshot "$METAINFO_VARIANTS/with-screenshot.metainfo.xml" "$SHOT_URL"
echo "staged install is complete"
