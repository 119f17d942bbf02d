#!/bin/sh
# The install command that scripts/package.sh ends with fits its user: root has no sudo (a fresh
# Debian has none), anyone else is given sudo. As root the other user is nobody.
# Usage: install_line_test.sh PACKAGE_SCRIPT
set -u
script=$(realpath "$1")
deb=/some/where/quorvantigraph_1_amd64.deb
failures=0
check() {  # USER_NAME EXPECTED LINE
    if [ "$3" != "$2" ]; then
        echo "FAIL: for $1 the install line is '$3', not '$2'"
        failures=$((failures + 1))
    fi
}
line=$(sh "$script" --install-line "$deb")
if [ "$(id -u)" -eq 0 ]; then
    check root "apt install $deb" "$line"
    if command -v setpriv >/dev/null 2>&1; then
        # nobody reads the script from a copy it can reach.
        copy=$(mktemp -d)
        chmod 0755 "$copy"
        cp "$script" "$copy/package.sh" && chmod 0644 "$copy/package.sh"
        line=$(cd / && setpriv --reuid=nobody --regid=nogroup --clear-groups -- sh "$copy/package.sh" --install-line "$deb")
        rm -rf "$copy"
        check nobody "sudo apt install $deb" "$line"
    fi
else
    check "$(id -un)" "sudo apt install $deb" "$line"
fi
[ $failures -eq 0 ] || exit 1
echo "PASS"
