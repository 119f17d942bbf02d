#!/bin/sh
# End-to-end test of zooming in the real program under Xvfb, without a window manager: Plot
# opens the graph window beside the main window (the screen has room), the pointer over the
# frame shows the readout, and one rubber band dragged with xdotool zooms the graph: the
# graph window shows a new drawing and the main window's range fields new texts.
# Usage: zoom_e2e.sh PROGRAM WORKDIR [SCREENSHOT_DIR]
set -u
program=$1
workdir=$2
shots=${3:-}

. "$(dirname "$0")/xvfb_session.sh"
require_tools Xvfb xdotool import convert compare

rm -rf "$workdir"
mkdir -p "$workdir"

start_xvfb 1280x900x24
start_program
find_main_window

# The range fields lie in rows 120 to 185 of the client area, below the menu bar.
fieldsY=$((mainY + 100))
shoot "$mainX" "$fieldsY" "$mainW" 120 "$workdir/fields-before.png" || fail "no screenshot"

click_plot
[ -n "$graph" ] || fail "graph window did not appear"
sleep 1
geometry "$graph"
log "graph window: ${WIDTH}x${HEIGHT} at ($X, $Y)"
[ "$X" -ge $((mainX + mainW)) ] || fail "the graph window covers the main window"

# The frame of the 640 x 480 window lies inside about 60 pixels of every side; the band runs
# from a quarter to three quarters of the way across and down.
x0=$((X + WIDTH / 4)); y0=$((Y + HEIGHT / 4))
x1=$((X + WIDTH * 3 / 4)); y1=$((Y + HEIGHT * 3 / 4))
xdotool mousemove "$x0" "$y0"
sleep 0.3
xdotool mousemove $((x0 + 3)) $((y0 + 3))
sleep 0.5
shoot "$X" "$Y" "$WIDTH" "$HEIGHT" "$workdir/graph-readout.png" || fail "no screenshot"
xdotool mousemove $((X + 2)) $((Y + HEIGHT - 2))
sleep 0.5
shoot "$X" "$Y" "$WIDTH" "$HEIGHT" "$workdir/graph-before.png" || fail "no screenshot"
readout=$(differ "$workdir/graph-readout.png" "$workdir/graph-before.png")
log "readout box: $readout pixels"
[ "${readout:-0}" -gt 100 ] || fail "no readout over the frame"

log "rubber band from ($x0, $y0) to ($x1, $y1)"
xdotool mousemove "$x0" "$y0" mousedown 1
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((x0 + (x1 - x0) * step / 8)) $((y0 + (y1 - y0) * step / 8))
    sleep 0.1
done
[ -n "$shots" ] && shoot "$X" "$Y" "$WIDTH" "$HEIGHT" "$workdir/graph-band.png"
xdotool mouseup 1
xdotool mousemove $((X + 2)) $((Y + HEIGHT - 2))
sleep 1.5

shoot "$X" "$Y" "$WIDTH" "$HEIGHT" "$workdir/graph-after.png" || fail "no screenshot"
shoot "$mainX" "$fieldsY" "$mainW" 120 "$workdir/fields-after.png" || fail "no screenshot"
graphChanged=$(differ "$workdir/graph-before.png" "$workdir/graph-after.png")
fieldsChanged=$(differ "$workdir/fields-before.png" "$workdir/fields-after.png")
log "after the zoom: $graphChanged graph pixels and $fieldsChanged field pixels changed"
[ "${graphChanged:-0}" -gt 500 ] || fail "the graph was not redrawn"
[ "${fieldsChanged:-0}" -gt 20 ] || fail "the range fields did not change"
xdotool search --onlyvisible --name '^Graph Window-Quorvantigraph $' >/dev/null 2>&1 ||
    fail "the graph window closed"

if [ -n "$shots" ]; then
    mkdir -p "$shots"
    cp "$workdir"/graph-readout.png "$workdir"/graph-after.png "$workdir"/fields-after.png "$shots"/
    [ -f "$workdir/graph-band.png" ] && cp "$workdir/graph-band.png" "$shots"/
    import -window root "$shots/screen-after.png"
fi

kill "$app" 2>/dev/null
wait "$app" 2>/dev/null
app=""
echo "PASS"
