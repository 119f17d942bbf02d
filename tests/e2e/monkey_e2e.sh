#!/bin/sh
# Monkey test of the real program under Xvfb, in the sanitized build: the monkey (qvt_monkey)
# sends random user events from a seeded generator while it pings the main window. It passes
# when the program never ends on its own or with a sanitizer report, never leaves a ping
# unanswered for more than 5 s, and uses at most twice its starting memory after the run (both
# taken at rest with only the main window open, the start after a look at every window and the
# first tenth of the events); then
# File, Exit, No must end it with status 0 and nothing on its log from a sanitizer (leaks
# included). The program runs from a scratch folder of its own (mktemp -d) that holds its home,
# a copy of the program and of the leak suppressions, as the user nobody when the test runs as
# root: nobody may not reach the source or build tree (a clone in root's home, mode 0700). The
# monkey cancels every file and print dialog, so the program writes nothing outside that home.
# Should a random File, Exit end the program, it is started again for the events left.
# Usage: monkey_e2e.sh PROGRAM MONKEY WORKDIR
# WORKDIR keeps the logs. QVT_MONKEY_EVENTS (1000) and QVT_MONKEY_SEED (1) choose the run:
# QVT_MONKEY_EVENTS=10000 for the long one.
set -u
program=$(realpath "$1")
monkey=$(realpath "$2")
workdir=$(realpath -m "$3")
events=${QVT_MONKEY_EVENTS:-1000}
seed=${QVT_MONKEY_SEED:-1}

. "$(dirname "$0")/xvfb_session.sh"
require_tools Xvfb xdotool

suppressions=$(realpath "$(dirname "$0")/../sanitize/lsan.supp")
rm -rf "$workdir"
mkdir -p "$workdir"

# The scratch folder: the program, its suppressions and its home, where its user can reach them.
scratch=$(mktemp -d) || fail "mktemp -d could not make a scratch folder"
trap cleanup EXIT INT TERM
mkdir "$scratch/home" "$scratch/runtime"
chmod 0700 "$scratch/runtime"
cp "$program" "$scratch/quorvantigraph" && cp "$suppressions" "$scratch/lsan.supp" ||
    fail "could not copy the program and $suppressions to $scratch"
program=$scratch/quorvantigraph
HOME="$scratch/home"
XDG_RUNTIME_DIR="$scratch/runtime"
export HOME XDG_RUNTIME_DIR
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null 2>&1; then
    chmod 0711 "$scratch"
    chmod 0755 "$program"
    chmod 0644 "$scratch/lsan.supp"
    chown nobody:nogroup "$HOME" "$XDG_RUNTIME_DIR"
    program_runner="setpriv --reuid=nobody --regid=nogroup --clear-groups --"
fi
# The leak check reads its suppressions at the program's exit, so a file the program's user
# cannot read fails the run only then: name it here instead. LSAN_OPTIONS wins over the path
# compiled into the program, which lies in the source tree.
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$scratch/lsan.supp:print_suppressions=0"
export LSAN_OPTIONS
# need TEST PATH WHAT VERB: fails, naming the folder on the way that is closed, when the
# program's user cannot TEST (test -r, -x, -w) PATH.
need() {
    $program_runner test "$1" "$2" && return 0
    closed=""
    dir=$(dirname "$2")
    while [ "$dir" != / ]; do
        $program_runner test -x "$dir" || closed=$dir
        dir=$(dirname "$dir")
    done
    user=$(${program_runner:-env} id -un)
    if [ -n "$closed" ]; then
        fail "the user $user cannot reach $3 $2: the folder $closed (mode $(stat -c %a "$closed")) is closed to it"
    fi
    fail "the user $user cannot $4 $3 $2 (mode $(stat -c %a "$2"))"
}
need -x "$program" "the program" run
need -r "$scratch/lsan.supp" "the leak suppressions" read
need -w "$HOME" "its home" "write to"
cd "$HOME" || fail "cannot enter $HOME"
# A small quarantine of freed memory (256 MB by default): the memory check then sees the program,
# not the sanitizer's holding back of what was freed. Use after free is still caught for the
# most recent 16 MB freed.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16"
export ASAN_OPTIONS

# The sanitizers' reports, on the program's log.
sanitizer_report() {
    grep -n -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Undefined|Leak)' "$workdir/program.log"
}

fail_with_log() {
    echo "FAIL: $*"
    echo "--- $workdir/program.log"
    head -n 200 "$workdir/program.log"
    exit 1
}

start_xvfb 1280x900x24
session=0
left=$events
while :; do
    start_program
    find_main_window
    log "session $session: $left events, seed $((seed + session)), program $app"
    "$monkey" --pid "$app" --window "$main" --events "$left" --seed $((seed + session)) --results "$workdir/results" \
        --reached "$workdir/reached"
    status=$?
    [ -z "$(sanitizer_report)" ] || fail_with_log "a sanitizer reported"
    [ $status -eq 3 ] || break
    # File, Exit chosen by the monkey: the program must have ended cleanly; go on in a new one.
    wait "$app"
    code=$?
    app=""
    [ $code -eq 0 ] || fail_with_log "the program ended with status $code after File, Exit"
    sent=$(sed -n 's/^sent=//p' "$workdir/results")
    left=$((left - sent))
    session=$((session + 1))
    [ $left -gt 0 ] || break
done
[ $status -eq 0 ] || [ $status -eq 3 ] || fail_with_log "the monkey found a fault"

if [ -n "$app" ]; then
    log "File, Exit, No"
    exit_answering n
    [ -z "$(sanitizer_report)" ] || fail_with_log "a sanitizer reported at exit"
fi
echo "PASS"
