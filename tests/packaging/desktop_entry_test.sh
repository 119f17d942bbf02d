#!/bin/sh
# The desktop entry validates without a word from desktop-file-validate: no error, no warning and
# no hint (two main categories, say, would list the program twice in a menu).
# Usage: desktop_entry_test.sh DESKTOP_FILE
set -u
if ! command -v desktop-file-validate >/dev/null 2>&1; then
    echo "SKIP: desktop-file-validate is not installed"
    exit 77
fi
said=$(desktop-file-validate "$1" 2>&1) || { echo "FAIL: $1 does not validate: $said"; exit 1; }
[ -z "$said" ] || { echo "FAIL: desktop-file-validate says: $said"; exit 1; }
echo "PASS"
