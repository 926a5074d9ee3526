#!/usr/bin/env bash
# The desktop files and manual pages as a package checker reads them: the
# desktop entry and the AppStream metadata pass their validators with nothing
# to report, each manual page formats without a warning, and the version the
# changelog and the metadata name is the project's.
#   packaging_validation_test.sh PACKAGING_DIR VERSION MAN_PAGE...
# Exits 77 (skipped) when a validator is not installed, after running the
# checks it can.
set -euo pipefail

packaging="$1"
version="$2"
shift 2
desktop="$packaging/org.kesto.Kesto.desktop"
metainfo="$packaging/org.kesto.Kesto.metainfo.xml"
changelog="$packaging/debian/changelog"

failures=0
missing=()
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

if command -v desktop-file-validate >/dev/null; then
  # It prints hints and warnings but exits 0 for them: any output counts.
  report="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop-file-validate: exit $?"
  [ -z "$report" ] || fail "desktop-file-validate: $report"
else
  missing+=(desktop-file-validate)
fi

if command -v appstreamcli >/dev/null; then
  # --strict fails on every issue above pedantic (information, warning,
  # error); --no-net leaves the screenshot addresses unfetched.
  appstreamcli validate --no-net --strict "$metainfo" >&2 || fail "appstreamcli validate"
else
  missing+=(appstreamcli)
fi

# The manual pages, the way lintian formats them: a warning is any line on
# standard error. Without man-db, groff itself with the same warnings.
for page in "$@"; do
  if command -v man >/dev/null; then
    warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
      man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)" || fail "man: $page: exit $?"
  elif command -v groff >/dev/null; then
    warnings="$(groff -k -man -Tutf8 -ww -z "$page" 2>&1)" || fail "groff: $page: exit $?"
  else
    missing+=(groff)
    break
  fi
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  # The page's name line is what whatis and apropos read.
  grep -q '^\.SH NAME' "$page" || fail "$(basename "$page"): no NAME section"
done

# What the package says of itself agrees with the project.
changelog_version="$(sed -n '1s/^kesto (\([^)]*\)).*/\1/p' "$changelog")"
[ "$changelog_version" = "$version" ] ||
  fail "the changelog's latest entry is $changelog_version, the project is $version"
grep -q "<release version=\"$version\"" "$metainfo" ||
  fail "the metadata has no release $version"
grep -q '<launchable type="desktop-id">org.kesto.Kesto.desktop</launchable>' "$metainfo" ||
  fail "the metadata does not launch the desktop entry"

if [ "$failures" -gt 0 ]; then
  exit 1
fi
if [ "${#missing[@]}" -gt 0 ]; then
  echo "skipped: ${missing[*]} not installed (scripts/setup installs them)"
  exit 77
fi
echo "packaging files valid"
