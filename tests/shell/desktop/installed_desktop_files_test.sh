#!/bin/sh
# The desktop entry and the .qvt file type as `cmake --install` puts them: both validate, the
# entry opens the file it is given, and the desktop's databases, built from the installed files,
# map *.qvt to the type and the type to the program.
# Usage: installed_desktop_files_test.sh BUILD_DIR WORK_DIR
set -u
build=$1
work=$2

for tool in desktop-file-validate xmllint update-mime-database update-desktop-database; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

fail() {
    echo "FAIL: $*"
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
unset DESTDIR
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log"
    fail "cmake --install failed"
}
share=$work/prefix/share
entry=$share/applications/quorvantigraph.desktop
mime=$share/mime/packages/quorvantigraph.xml

[ -f "$entry" ] || fail "no desktop entry at $entry"
[ -f "$mime" ] || fail "no MIME type at $mime"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
xmllint --noout "$mime" || fail "the MIME type is not well-formed XML"

grep -qx 'Exec=quorvantigraph %f' "$entry" || fail "the entry does not pass the file to the program"
grep -qx 'MimeType=application/x-quorvantigraph;' "$entry" || fail "the entry does not name the file type"

# The databases the install built (no DESTDIR): the type is known by its glob and its first line,
# and the entry is the program for it.
grep -qx 'application/x-quorvantigraph' "$share/mime/types" || fail "update-mime-database did not learn the type"
grep -q ':application/x-quorvantigraph:\*\.qvt' "$share/mime/globs2" || fail "*.qvt is not the type's glob"
grep -q 'application/x-quorvantigraph' "$share/mime/magic" || fail "the first line is not the type's magic"
grep -qx 'application/x-quorvantigraph=quorvantigraph.desktop;' "$share/applications/mimeinfo.cache" ||
    fail "the desktop database does not open the type with the program"
echo "PASS"
