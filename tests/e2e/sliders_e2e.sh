#!/bin/sh
# End-to-end test of a parameter slider in the real program under Xvfb: with a function of k2
# plotted, Ctrl+K opens the sliders, a drag of the k2 slider's thumb with xdotool writes a new
# k2 into the main window and the graph window shows the curve moved.
# Usage: sliders_e2e.sh PROGRAM WORKDIR [SCREENSHOT_DIR]
set -u
program=$1
workdir=$2
shots=${3:-}

. "$(dirname "$0")/xvfb_session.sh"
require_tools Xvfb xdotool import convert compare

rm -rf "$workdir"
mkdir -p "$workdir/config"
# The slider ranges go to a preferences file of the test's own.
XDG_CONFIG_HOME="$workdir/config"
export XDG_CONFIG_HOME

start_xvfb 1280x900x24
start_program
find_main_window

# The function box lies at (w/2, 255) of the client area, below the menu bar.
xdotool mousemove $((mainX + mainW * 3 / 4)) $((mainY + 300)) click 1
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 'Function=x^2/4-5+k2'
sleep 0.3
click_plot
[ -n "$graph" ] || fail "graph window did not appear"
sleep 1
geometry "$graph"
gX=$X gY=$Y gW=$WIDTH gH=$HEIGHT

xdotool windowfocus "$main"
sleep 0.3
xdotool key ctrl+k
sliders=$(find_window '^Parameter Sliders-Quorvantigraph$' 20) || fail "Ctrl+K opened no sliders window"
geometry "$sliders"
log "sliders window: ${WIDTH}x${HEIGHT} at ($X, $Y)"
sleep 0.5

fieldsY=$((mainY + 190))
shoot "$mainX" "$fieldsY" "$mainW" 60 "$workdir/fields-before.png" || fail "no screenshot"
shoot "$gX" "$gY" "$gW" "$gH" "$workdir/graph-before.png" || fail "no screenshot"

# The k2 slider: the second row, 220 wide from x = 124, its thumb in the middle (k2 = 0 in
# -10 to 10). Dragged 60 pixels to the right.
thumbX=$((X + 124 + 110)); thumbY=$((Y + 26 + 30 + 13))
xdotool mousemove "$thumbX" "$thumbY" mousedown 1
for step in 1 2 3 4 5 6; do
    xdotool mousemove $((thumbX + step * 10)) "$thumbY"
    sleep 0.1
done
xdotool mouseup 1
sleep 1
[ -n "$shots" ] && shoot "$X" "$Y" "$WIDTH" "$HEIGHT" "$workdir/sliders.png"

shoot "$mainX" "$fieldsY" "$mainW" 60 "$workdir/fields-after.png" || fail "no screenshot"
shoot "$gX" "$gY" "$gW" "$gH" "$workdir/graph-after.png" || fail "no screenshot"
fieldsChanged=$(differ "$workdir/fields-before.png" "$workdir/fields-after.png")
graphChanged=$(differ "$workdir/graph-before.png" "$workdir/graph-after.png")
log "after the drag: $fieldsChanged field pixels and $graphChanged graph pixels changed"
[ "${fieldsChanged:-0}" -gt 10 ] || fail "the k2 field did not change"
[ "${graphChanged:-0}" -gt 300 ] || fail "the curve did not move"
# Where the curve crosses a column just right of the middle (off the line x = 0, inside the
# frame): the row of its blue there, which rises as k2 grows.
# The first blue pixel of one column below the menu bar and the frame's (blue) top edge.
curveRow() {
    convert "$1" -crop "1x$((gH - 170))+$((gW / 2 + 12))+100" +repage -fuzz 30% -fill white +opaque blue txt:- 2>/dev/null |
        awk -F'[,:]' '/#0000FF|blue/ { print $2; exit }'
}
before=$(curveRow "$workdir/graph-before.png")
after=$(curveRow "$workdir/graph-after.png")
log "the curve crosses the column at row $before before, $after after"
[ -n "$before" ] && [ -n "$after" ] || fail "no curve in the column"
[ "$after" -lt $((before - 20)) ] || fail "the curve did not move up"

if [ -n "$shots" ]; then
    mkdir -p "$shots"
    cp "$workdir"/graph-before.png "$workdir"/graph-after.png "$workdir"/sliders.png "$shots"/
fi

kill "$app" 2>/dev/null
wait "$app" 2>/dev/null
app=""
echo "PASS"
