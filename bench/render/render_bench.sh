#!/bin/sh
# The time of whole `qvtplot render` processes next to gnuplot's pngcairo terminal drawing the
# same curves (sin(x*a)*b + c, 1000 samples a curve, 1024x768 PNG), both run in turn in the
# same loop:
#  - one graph of 34 curves, RUNS times each: median and best wall time, the ratio, and
#    render's own phases (from --timings) with the loading before main and the exit as the
#    remainder;
#  - a batch of 100 graph files of 1 to 34 curves: one `qvtplot render --out-dir` call against
#    100 gnuplot processes, BATCH_RUNS times each, and the ratio of the medians.
#
#   sh bench/render/render_bench.sh build-release/tools/qvtplot/qvtplot [RUNS [BATCH_RUNS]]
#   taskset -c 0 sh bench/render/render_bench.sh ...    # everything on one processor
#
# gnuplot (Debian's gnuplot-nox) is needed for the comparison only.
set -e
# Under bash the clock is read without starting a process ($EPOCHREALTIME): a `date` process
# at each end of a run would add about 1.5 ms to every time measured, the shorter one's most.
if [ -z "${BASH_VERSION:-}" ] && command -v bash >/dev/null; then exec bash "$0" "$@"; fi
qvtplot=${1:?usage: render_bench.sh QVTPLOT [RUNS [BATCH_RUNS]]}
runs=${2:-21}
batch_runs=${3:-3}
command -v gnuplot >/dev/null || { echo "gnuplot is not installed (apt-get install gnuplot-nox)"; exit 1; }
# Files go to tmpfs where there is one, so the disk's flush is not what is measured.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then work=$(mktemp -d /dev/shm/render_bench.XXXXXX); else work=$(mktemp -d); fi
trap 'rm -rf "$work"' EXIT

# The i-th curve, written the same way in both languages.
curve() { echo "sin(x*0.$(printf %02d "$1")*3)*$(awk "BEGIN{print 2+$1/10}")+$(awk "BEGIN{print ($1-17)/4}")"; }
functions=""
i=1
while [ $i -le 34 ]; do
    functions="$functions${functions:+ }$(curve $i)"
    i=$((i + 1))
done

# graph_file COUNT FILE: a graph file of the first COUNT curves.
graph_file() {
    main=""
    n=0
    for f in $functions; do
        n=$((n + 1))
        [ $n -le "$1" ] && main="$main=$f"
    done
    {
        printf 'File Type: Quorvantigraph$\r\nMain Title: %s curves$\r\nY-Axis Title: Y-Axis$\r\n' "$1"
        printf 'Y-Min Value: -12$\r\nY-Max Value: 12$\r\nY-Steps: 4$\r\nX-Axis Title: X-Axis$\r\n'
        printf 'X-Min Value: -10$\r\nX-Max Value: 10$\r\nX-Steps: 4$\r\nParm-Min Value: 0$\r\n'
        printf 'Parm-Max Value: 0$\r\nParm-Steps: 0$\r\nk2: 0$\r\nk3: 0$\r\nk4: 0$\r\n'
        printf 'Function/Data: Functions%s$\r\nComp. Function: $\r\nDegrees/Radians: Radians$\r\n' "$main"
        printf 'Gridlines: Grid Lines Off$\r\nAuto Scale: Y Auto Scale OFF$\r\n Graph Type: Linear$\r\n'
        printf 'Time Saved: $\r\n'
    } > "$2"
}

# gnuplot_script COUNT SCRIPT PNG: the same curves for gnuplot.
gnuplot_script() {
    plot=""
    n=0
    for f in $functions; do
        n=$((n + 1))
        [ $n -le "$1" ] && plot="$plot${plot:+, }$f lc rgb '#0000ff'"
    done
    cat > "$2" <<GP
set terminal pngcairo size 1024,768
set output '$3'
set samples 1000
set xrange [-10:10]
set yrange [-12:12]
unset key
plot $plot
GP
}

graph_file 34 "$work/curves.qvt"
gnuplot_script 34 "$work/curves.gp" "$work/gnuplot.png"

# clock VAR: the time in nanoseconds, into VAR (bash's clock has microseconds and the
# locale's decimal mark).
if [ -n "${EPOCHREALTIME:-}" ]; then
    clock() { eval "$1=\${EPOCHREALTIME//[!0-9]/}000"; }
else
    clock() { eval "$1=\$(date +%s%N)"; }
fi
# Both programs run without a display, started straight from this shell: an `env -u` in
# front of one of them would add a process start to its time alone.
unset DISPLAY WAYLAND_DISPLAY
: > "$work/render.ms"
: > "$work/gnuplot.ms"
: > "$work/phases"
i=0
while [ $i -lt "$runs" ]; do
    clock t0
    "$qvtplot" render "$work/curves.qvt" -o "$work/render.png" --timings 2>>"$work/phases"
    clock t1
    gnuplot "$work/curves.gp"
    clock t2
    echo "$(( (t1 - t0) / 1000 ))" >> "$work/render.ms"
    echo "$(( (t2 - t1) / 1000 ))" >> "$work/gnuplot.ms"
    i=$((i + 1))
done

# Median and minimum of a column of microseconds, in milliseconds.
stats() { sort -n "$1" | awk '{v[NR]=$1} END{printf "median %7.1f ms   best %7.1f ms", v[int((NR+1)/2)]/1000, v[1]/1000}'; }
median() { sort -n "$1" | awk '{v[NR]=$1} END{print v[int((NR+1)/2)]/1000}'; }

echo "34 curves x 1000 samples, 1024x768 PNG, $runs runs each, files in $(dirname "$work")"
echo "qvtplot render (whole process): $(stats "$work/render.ms")"
echo "gnuplot pngcairo (whole process): $(stats "$work/gnuplot.ms")"
awk -v r="$(median "$work/render.ms")" -v g="$(median "$work/gnuplot.ms")" \
    'BEGIN{printf "gnuplot / render: %.1fx (median)\n", g / r}'
# Phases: "timings (ms): start S, reading R, drawing D, writing W" (writing = PNG encoding and
# the file write, which on tmpfs is next to nothing); loading = whole process minus the four.
for phase in start reading drawing writing; do
    sed -n "s/.* $phase \([0-9.]*\).*/\1/p" "$work/phases" | sort -n |
        awk -v p="$phase" '{v[NR]=$1} END{printf "  render %-8s median %7.2f ms\n", p, v[int((NR+1)/2)]}'
done
sed -n 's/.*start \([0-9.]*\), reading \([0-9.]*\), drawing \([0-9.]*\), writing \([0-9.]*\)/\1 \2 \3 \4/p' "$work/phases" |
    paste -d' ' - "$work/render.ms" |
    awk '{print $5/1000 - ($1+$2+$3+$4)}' | sort -n |
    awk '{v[NR]=$1} END{printf "  render %-8s median %7.2f ms (exec to main, Qt libraries, and exit)\n", "loading", v[int((NR+1)/2)]}'

# The batch: 100 files of 1 to 34 curves.
mkdir "$work/batch" "$work/batch_out" "$work/gnuplot_out"
i=1
while [ $i -le 100 ]; do
    count=$(( (i - 1) % 34 + 1 ))
    graph_file $count "$work/batch/graph_$i.qvt"
    gnuplot_script $count "$work/batch/graph_$i.gp" "$work/gnuplot_out/graph_$i.png"
    i=$((i + 1))
done
: > "$work/batch_render.ms"
: > "$work/batch_gnuplot.ms"
i=0
while [ $i -lt "$batch_runs" ]; do
    clock t0
    "$qvtplot" render "$work"/batch/*.qvt --out-dir "$work/batch_out"
    clock t1
    for script in "$work"/batch/*.gp; do gnuplot "$script"; done
    clock t2
    echo "$(( (t1 - t0) / 1000 ))" >> "$work/batch_render.ms"
    echo "$(( (t2 - t1) / 1000 ))" >> "$work/batch_gnuplot.ms"
    i=$((i + 1))
done
[ "$(ls "$work/batch_out" | wc -l)" -eq 100 ] || { echo "the batch did not write 100 pictures"; exit 1; }
echo "100 graph files of 1 to 34 curves, $batch_runs runs each"
echo "qvtplot render --out-dir (one process): $(stats "$work/batch_render.ms")"
echo "gnuplot pngcairo (100 processes):       $(stats "$work/batch_gnuplot.ms")"
awk -v r="$(median "$work/batch_render.ms")" -v g="$(median "$work/batch_gnuplot.ms")" \
    'BEGIN{printf "gnuplot / render, batch: %.1fx (median)\n", g / r}'
