#!/bin/sh
# Renders every example and every graph file the tests and fuzzers keep with two qvtplot
# binaries, and compares what they make: the decoded pixels of each PNG (two sizes), the SVG
# text and the --calls trace, with the exit status and standard error of every run. Prints one
# line per difference and ends non-zero if there was any. Used to show that a faster build
# draws exactly what the one before it drew.
#
#   sh bench/render/compare_renders.sh OLD_QVTPLOT NEW_QVTPLOT [GRAPH.qvt...]
#
# ImageMagick's convert decodes the PNGs (an indexed and an RGB file of the same picture
# decode to the same bytes).
set -u
old=${1:?usage: compare_renders.sh OLD_QVTPLOT NEW_QVTPLOT [GRAPH.qvt...]}
new=${2:?usage: compare_renders.sh OLD_QVTPLOT NEW_QVTPLOT [GRAPH.qvt...]}
shift 2
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ $# -eq 0 ]; then
    set -- "$root"/examples/*.qvt "$root"/fuzz/document/corpus/graph_file*/*.qvt
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

differences=0
differ() { echo "DIFFERS: $*"; differences=$((differences + 1)); }

# Runs both binaries with the same arguments (OUT stands for the output file of each side) and
# compares exit status, standard output and standard error.
both() {
    label=$1
    shift
    for side in old new; do
        eval "binary=\$$side"
        args=""
        for a in "$@"; do
            [ "$a" = OUT ] && a="$work/$side.$extension"
            args="$args '$a'"
        done
        eval "env -u DISPLAY -u WAYLAND_DISPLAY '$binary' render $args" \
            >"$work/$side.stdout" 2>"$work/$side.stderr"
        echo $? >"$work/$side.status"
    done
    for part in status stdout stderr; do
        cmp -s "$work/old.$part" "$work/new.$part" || differ "$label: $part"
    done
}

pixels() { [ -f "$1" ] && convert "$1" -depth 8 rgba:- | sha256sum || echo none; }

count=0
for graph in "$@"; do
    name=$(basename "$graph")
    extension=png
    for size in 1024x768 333x222; do
        rm -f "$work/old.png" "$work/new.png"
        both "$name png $size" "$graph" -o OUT --size "$size"
        [ "$(pixels "$work/old.png")" = "$(pixels "$work/new.png")" ] || differ "$name png $size: pixels"
    done
    extension=svg
    rm -f "$work/old.svg" "$work/new.svg"
    both "$name svg" "$graph" -o OUT
    if [ -f "$work/old.svg" ] || [ -f "$work/new.svg" ]; then
        cmp -s "$work/old.svg" "$work/new.svg" || differ "$name svg: text"
    fi
    both "$name calls" "$graph" --calls
    count=$((count + 1))
done
echo "$count graph files compared, $differences differences"
[ "$differences" -eq 0 ]
