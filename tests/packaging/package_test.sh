#!/bin/sh
# The Debian package that scripts/package.sh built, checked without installing it: its control
# fields, every file it must hold, no maintainer scripts, lintian without an error or a warning,
# and the desktop entry, AppStream metadata, manual pages and icons as installed.
# Usage: package_test.sh PACKAGE.deb
set -u
deb=$1
# The version the project keeps in its top CMakeLists.txt.
version=$(sed -n 's/^project(.* VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
for tool in dpkg-deb lintian mandoc appstreamcli desktop-file-validate file; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed"; exit 1; }
done

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
field() { dpkg-deb -f "$deb" "$1"; }

[ "$(field Package)" = quorvantigraph ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = math ] || fail "Section is '$(field Section)'"
[ "$(field Priority)" = optional ] || fail "Priority is '$(field Priority)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -z "$(field Homepage)" ] || fail "a Homepage, though the project has no public address"
depends=$(field Depends)
printf '%s\n' "$depends" | grep -q 'libqt6widgets6' || fail "Depends does not name Qt's widgets library: $depends"
printf '%s\n' "$depends" | grep -q -- '-dev\b' && fail "Depends names a development package: $depends"
controls=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
[ "$controls" = "control md5sums " ] || fail "the control archive holds more than control and md5sums: $controls"

listing=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
expected="/usr/bin/quorvantigraph /usr/bin/qvtplot
/usr/share/man/man1/quorvantigraph.1.gz /usr/share/man/man1/qvtplot.1.gz
/usr/share/applications/quorvantigraph.desktop /usr/share/mime/packages/quorvantigraph.xml
/usr/share/metainfo/org.quorvantigraph.quorvantigraph.metainfo.xml
/usr/share/icons/hicolor/scalable/apps/quorvantigraph.svg
/usr/share/icons/hicolor/scalable/mimetypes/application-x-quorvantigraph.svg
/usr/share/doc/quorvantigraph/copyright /usr/share/doc/quorvantigraph/changelog.gz
/usr/share/doc/quorvantigraph/examples/swept_family.qvt"
for size in 16 22 24 32 48 64 128 256; do
    expected="$expected /usr/share/icons/hicolor/${size}x$size/apps/quorvantigraph.png"
    expected="$expected /usr/share/icons/hicolor/${size}x$size/mimetypes/application-x-quorvantigraph.png"
done
for path in $expected; do
    printf '%s\n' "$listing" | grep -qx -- "$path" || fail "the package does not hold $path"
done

# lintian as a Debian developer runs it; any E: or W: line fails, the rest is shown.
lintian_output=$(lintian "$deb" 2>&1 | grep -v '^running with root privileges')
[ -n "$lintian_output" ] && printf 'lintian:\n%s\n' "$lintian_output"
printf '%s\n' "$lintian_output" | grep -q '^[EW]: ' && fail "lintian reports an error or a warning"

# The installed files themselves.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
desktop_lint=$(desktop-file-validate "$root/usr/share/applications/quorvantigraph.desktop" 2>&1) ||
    fail "the desktop entry does not validate"
[ -n "$desktop_lint" ] && fail "desktop-file-validate has a word on the desktop entry: $desktop_lint"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "the AppStream metadata does not validate"
for page in "$root"/usr/share/man/man1/*.1.gz; do
    lint=$(mandoc -Tlint -Wwarning "$page" 2>&1)
    [ -z "$lint" ] || fail "mandoc warns about $page: $lint"
done
head -1 "$root/usr/share/doc/quorvantigraph/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
for binary in "$root"/usr/bin/*; do
    file -b "$binary" | grep -q ', stripped' || fail "$binary is not stripped"
done
for png in "$root"/usr/share/icons/hicolor/*/*/*.png; do
    size=$(basename "$(dirname "$(dirname "$png")")" | sed 's/x.*//')
    file -b "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not $size x $size: $(file -b "$png")"
done
# The icon names that the desktop entry and the file type give are the icons installed.
app_icon=$(sed -n 's/^Icon=//p' "$root/usr/share/applications/quorvantigraph.desktop")
type_icon=$(sed -n 's/.*<icon name="\([^"]*\)".*/\1/p' "$root/usr/share/mime/packages/quorvantigraph.xml")
for size in 16x16 48x48 256x256 scalable; do
    ls "$root/usr/share/icons/hicolor/$size/apps/$app_icon".* >/dev/null 2>&1 ||
        fail "no $size icon for the desktop entry's Icon=$app_icon"
    ls "$root/usr/share/icons/hicolor/$size/mimetypes/$type_icon".* >/dev/null 2>&1 ||
        fail "no $size icon for the file type's icon '$type_icon'"
done

[ "$failures" -eq 0 ] || exit 1
echo "PASS: $deb ($(stat -c %s "$deb") bytes)"
