#!/usr/bin/env bash
# scripts/release refuses, in one line and before it builds anything, a tree with
# uncommitted changes and a version that NEWS.md has no entry for.
# Usage: check_refusals.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1
repo=$2/repo
rm -rf "$2"
mkdir -p "$2"
git clone -q "$source_dir" "$repo"
# The release script of the tree under test, committed in the clone.
cp "$source_dir/scripts/release" "$repo/scripts/release"
cp "$source_dir/NEWS.md" "$repo/NEWS.md"
# A release that went ahead would stop at its first step.
printf '#!/bin/sh\necho "release went ahead"\nexit 1\n' >"$repo/scripts/bootstrap"
commit() { git -C "$repo" add -A && git -C "$repo" -c user.name=test -c user.email=test@invalid commit -q -a --allow-empty -m "$1"; }
commit "release script under test"

fail() { echo "FAIL: $*" >&2; exit 1; }
# expect_refusal CASE PATTERN: the release stops with one line that matches PATTERN.
expect_refusal() {
  local out
  if out=$("$repo/scripts/release" 2>&1); then fail "$1: release went ahead"; fi
  [ "$(wc -l <<<"$out")" -eq 1 ] || fail "$1: more than one line: $out"
  grep -q "$2" <<<"$out" || fail "$1: '$out' does not say '$2'"
  [ ! -e "$repo/dist" ] || fail "$1: dist/ written"
}

echo "changed" >>"$repo/README.md"
expect_refusal "a changed file" "uncommitted changes"
git -C "$repo" checkout -q README.md

touch "$repo/notes.txt"
expect_refusal "a new file" "uncommitted changes"
rm "$repo/notes.txt"

# A version with no entry of its own, where a longer version number begins the same way.
sed -i 's/^project(tolvi-math VERSION [0-9.]*/project(tolvi-math VERSION 9.9.9/' "$repo/CMakeLists.txt"
printf '# News\n\n## 9.9.90\n\n- later\n' >"$repo/NEWS.md"
commit "version 9.9.9 without news"
expect_refusal "no news for the version" 'NEWS.md has no entry "## 9.9.9"'

git -C "$repo" rm -q NEWS.md
commit "no news at all"
expect_refusal "no NEWS.md" 'NEWS.md has no entry "## 9.9.9"'
echo "release refuses each unready tree in one line"
