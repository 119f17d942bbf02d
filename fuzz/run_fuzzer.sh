#!/bin/sh
# One bounded run of a libFuzzer target, as a CTest test: a fresh copy of the committed seeds
# in WORKDIR (the seeds themselves stay as they are), new inputs for at most SECONDS seconds or
# RUNS inputs, then a one-line summary. A finding (crash, sanitizer report, leak, timeout, out of
# memory) fails the test and prints the report, the saved input and how to replay it. Among the
# options, --reach=FUNCTION (as often as needed) is this script's own: the run also fails unless
# the coverage at its end includes that function (libFuzzer's -print_coverage=1). So is
# --keeps=BYTES: the run fails unless the corpus it ends with holds an input of at least BYTES
# bytes (libFuzzer's -print_corpus_stats=1), so that the largest inputs go on being mutated.
# Usage: run_fuzzer.sh FUZZER SEEDS WORKDIR SECONDS RUNS [LIBFUZZER OPTIONS...]
set -u
if [ $# -lt 5 ]; then
    echo "usage: $0 FUZZER SEEDS WORKDIR SECONDS RUNS [LIBFUZZER OPTIONS...]" >&2
    exit 2
fi
fuzzer=$1
seeds=$2
workdir=$3
seconds=$4
runs=$5
shift 5
name=$(basename "$fuzzer")
reach=""
keeps=""
for option in "$@"; do
    shift
    case "$option" in
        --reach=*) reach="$reach ${option#--reach=}" ;;
        --keeps=*) keeps=${option#--keeps=} ;;
        *) set -- "$@" "$option" ;;
    esac
done
coverage_option=""
[ -n "$reach" ] && coverage_option="-print_coverage=1"
[ -n "$keeps" ] && coverage_option="$coverage_option -print_corpus_stats=1"

# Findings of earlier runs stay in WORKDIR/findings until removed by hand; the corpus starts
# again from the seeds, so every run has the same bound.
rm -rf "$workdir/corpus" "$workdir/summary.txt"
mkdir -p "$workdir/corpus" "$workdir/findings" || exit 1
cp -R "$seeds/." "$workdir/corpus/" || exit 1
log="$workdir/fuzz.log"
cd "$workdir" || exit 1

"$fuzzer" -max_total_time="$seconds" -runs="$runs" -print_final_stats=1 $coverage_option \
    -artifact_prefix="$workdir/findings/" "$@" "$workdir/corpus" >"$log" 2>&1
status=$?

# Each function that must be reached, with its share of edges covered: "drawLongLine 8/14".
reached=""
missed=""
for function in $reach; do
    edges=$(grep "^COVERED_FUNC: .*[: ]$function(" "$log" | head -n 1 | sed -n 's/.* edges: \([0-9]*\/[0-9]*\) .*/\1/p')
    if [ -n "$edges" ]; then
        reached="$reached, reached $function ($edges edges)"
    else
        missed="$missed $function"
    fi
done

# The largest input of the corpus at the end: "  [ 12 <sha1>] sz: 65529 runs: ...".
largest=""
if [ -n "$keeps" ]; then
    largest=$(sed -n 's/^  \[ *[0-9]* [0-9a-f]*\] sz: *\([0-9]*\) .*/\1/p' "$log" | sort -n | tail -n 1)
    if [ "${largest:-0}" -ge "$keeps" ]; then
        reached="$reached, keeps an input of $largest bytes"
    else
        missed="$missed an input of $keeps bytes in its corpus (the largest kept: ${largest:-none})"
    fi
fi

# libFuzzer names every input it saves: "Test unit written to PATH". Slow inputs (slow-unit-*,
# over ten seconds) are saved too but are no finding: a drawing may cost that much by design.
saved=$(sed -n 's/^.*Test unit written to \(.*\)$/\1/p' "$log")
findings=$(echo "$saved" | grep -v '/slow-unit-[^/]*$')
slow=$(echo "$saved" | grep '/slow-unit-[^/]*$')
executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
coverage=$(grep -E '^#[0-9]+' "$log" | tail -n 1 | sed -n 's/.*\(cov: [0-9]* ft: [0-9]*\).*/\1/p')
seedCount=$(find "$seeds" -type f | wc -l)
corpusCount=$(find "$workdir/corpus" -type f | wc -l)

for input in $slow; do
    echo "slow input (no failure): $input"
done
if [ $status -eq 0 ] && [ -z "$findings" ] && [ -z "$missed" ]; then
    echo "$name: ${executed:-?} inputs, ${coverage:-no coverage line}, corpus $seedCount seeds -> $corpusCount inputs$reached; no finding" |
        tee "$workdir/summary.txt"
    exit 0
fi
if [ $status -eq 0 ] && [ -z "$findings" ]; then
    echo "$name: FAILED: the run never reached$missed (coverage in $log)"
    exit 1
fi

echo "$name: FAILED with exit status $status after ${executed:-?} inputs"
echo "--- the report (whole log: $log)"
# From the first report line on, else the end of the log.
first=$(grep -n -E '==[0-9]+==ERROR|runtime error|ERROR: libFuzzer|ALARM: working on the last Unit|deadly signal|out-of-memory' "$log" | head -n 1 | cut -d: -f1)
if [ -n "$first" ]; then
    tail -n +"$first" "$log" | head -n 150
else
    tail -n 60 "$log"
fi
echo "---"
for finding in $findings; do
    echo "finding: $finding"
    echo "replay:  $fuzzer $* $finding"
    echo "shrink:  $fuzzer $* -minimize_crash=1 -runs=20000 $finding"
done
[ -n "$findings" ] || echo "no input was saved; the command was: $fuzzer -max_total_time=$seconds -runs=$runs $* $workdir/corpus"
echo "(copy a finding out of $workdir/findings before you remove the build folder)"
exit 1
