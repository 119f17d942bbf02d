#!/bin/sh
# The manual pages against the programs: every option and every command that `--help` names,
# and every option of each command's own `COMMAND --help`, appears in the page as written
# there, the page names the version's form of the program, and mandoc finds nothing to warn
# about.
# Usage: man_pages_test.sh MAN_DIR QUORVANTIGRAPH QVTPLOT
set -u
man_dir=$1
quorvantigraph=$2
qvtplot=$3

if ! command -v mandoc >/dev/null 2>&1; then
    echo "SKIP: mandoc is not installed"
    exit 77
fi

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# check_page NAME PROGRAM: the page NAME.1 covers what `PROGRAM --help` lists.
check_page() {
    name=$1
    program=$2
    page=$man_dir/$name.1
    lint=$(mandoc -Tlint -Wwarning "$page" 2>&1)
    [ -z "$lint" ] || fail "mandoc warns about $name.1:
$lint"
    help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help) || fail "$name --help failed"
    # The page as a reader sees it, without the overstrike of bold and underlined text.
    text=$(mandoc -Tascii "$page" | sed 's/.\x08//g')
    check_options "$help" "$name --help"
    # Commands: the word after the program's name in each usage line, in the page's synopsis;
    # a command's own help (where it has one) lists options the page must mention too.
    synopsis=$(printf '%s\n' "$text" | sed -n '/^SYNOPSIS/,/^[A-Z]/p')
    for command in $(printf '%s\n' "$help" | sed -n "s/^ *\(Usage: *\)\?$name \([a-z][a-z-]*\).*/\2/p" | sort -u); do
        printf '%s\n' "$synopsis" | grep -qE -- "^ *$name $command( |\$)" ||
            fail "$name.1 has no synopsis line for '$name $command', which '$name --help' lists"
        if command_help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$command" --help 2>/dev/null); then
            check_options "$command_help" "$name $command --help"
        fi
    done
}

# check_options HELP SOURCE: every option HELP names (words beginning with one or two dashes
# and a letter) is in the page's text.
check_options() {
    for option in $(printf '%s\n' "$1" | grep -oE -- '(^|[^A-Za-z0-9-])--?[A-Za-z][A-Za-z0-9-]*' |
                    sed 's/^[^-]*//' | sort -u); do
        printf '%s\n' "$text" | grep -qE -- "(^|[^A-Za-z0-9-])$option([^A-Za-z0-9-]|\$)" ||
            fail "$name.1 does not mention $option, which '$2' lists"
    done
}

check_page quorvantigraph "$quorvantigraph"
check_page qvtplot "$qvtplot"
[ "$failures" -eq 0 ] || exit 1
echo "PASS"
