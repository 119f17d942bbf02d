#!/bin/sh
# End-to-end test of the analysis drawn on the graph, in the real program under Xvfb: the
# context menu's Analysis submenu turns on Derivative Curves and Area Under Curve, a click
# selects the default parabola, a Ctrl+drag shades the area under it from x = 0 to x = 3, and
# Save Image As... writes an SVG that holds the dashed slope and the shaded area.
# Usage: curves_e2e.sh PROGRAM WORKDIR [SCREENSHOT_DIR]
set -u
program=$1
workdir=$2
shots=${3:-}

. "$(dirname "$0")/xvfb_session.sh"
require_tools Xvfb xdotool import convert

rm -rf "$workdir"
mkdir -p "$workdir/home"
HOME="$workdir/home"
XDG_CONFIG_HOME="$workdir/home/.config"
export HOME XDG_CONFIG_HOME

start_xvfb 1280x900x24
start_program
find_main_window
click_plot
[ -n "$graph" ] || fail "graph window did not appear"
sleep 1
geometry "$graph"
log "graph window: ${WIDTH}x${HEIGHT} at ($X, $Y)"

# The frame: the box around every pure blue pixel of the window (its edges and the curve).
shoot "$X" "$Y" "$WIDTH" "$HEIGHT" "$workdir/graph.png" || fail "no screenshot"
box=$(convert "$workdir/graph.png" -fill black +opaque '#0000ff' -fill white -opaque '#0000ff' -trim \
      -format '%w %h %X %Y' info: 2>/dev/null) || fail "no frame found"
set -- $box
frameW=$1 frameH=$2 frameX=$((X + ${3#+})) frameY=$((Y + ${4#+}))
log "frame ${frameW}x${frameH} at ($frameX, $frameY)"
[ "$frameW" -gt 300 ] && [ "$frameH" -gt 200 ] || fail "the frame is too small: $box"
# A point of the graph (x from -10 to 10, y from -10 to 10) on the screen.
column() { echo $((frameX + (frameW - 1) * ($1 + 10) / 20)); }
row() { echo $((frameY + (frameH - 1) * (10 - $1) / 20)); }

# The context menu, from the keyboard: Up reaches its last item, Analysis; Right opens it on
# Points of Interest...; the toggles follow Table of Values and a separator.
analysis_item() {
    xdotool mousemove "$(column -6)" "$(row 6)" click 3
    sleep 0.7
    xdotool key Up
    sleep 0.2
    xdotool key Right
    sleep 0.4
    i=0
    while [ $i -lt "$1" ]; do
        xdotool key Down
        sleep 0.15
        i=$((i + 1))
    done
    xdotool key Return
    sleep 1
}
log "Analysis, Derivative Curves"
analysis_item 2
log "Analysis, Area Under Curve"
analysis_item 5

# A click on the parabola at x = 2 (y = -6) selects it; a Ctrl+drag from x = 0 to x = 3 shades
# the area between it and y = 0.
xdotool mousemove "$(column 2)" "$(row -6)" click 1
sleep 1
y=$(row -5)
xdotool mousemove "$(column 0)" "$y" keydown ctrl mousedown 1
for x in 1 2 3; do
    xdotool mousemove "$(column $x)" "$y"
    sleep 0.2
done
xdotool mouseup 1 keyup ctrl
sleep 1
shoot "$X" "$Y" "$WIDTH" "$HEIGHT" "$workdir/graph-area.png" || fail "no screenshot"
shaded=$(convert "$workdir/graph-area.png" -fill black +opaque '#bfbfff' -fill white -opaque '#bfbfff' \
         -format '%[fx:round(mean*w*h)]' info:)
log "shaded pixels: $shaded"
[ "${shaded:-0}" -gt 1000 ] || fail "no area was shaded"

# Ctrl+S: Save Image As..., a name typed with its extension.
svg="$workdir/home/curves.svg"
xdotool key ctrl+s
dialog=$(find_window '^Save Image As$' 20) || fail "the Save Image As dialog did not appear"
sleep 1
xdotool windowfocus "$dialog"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "$svg"
xdotool key Return
wait_for_content "$svg" 20 0.5 "no SVG was written"
sleep 0.5
grep -q 'stroke-dasharray' "$svg" || fail "the SVG has no dashed slope"
grep -qi '#bfbfff' "$svg" || fail "the SVG has no shaded area"

if [ -n "$shots" ]; then
    mkdir -p "$shots"
    cp "$workdir/graph-area.png" "$shots/curves-area.png"
    cp "$svg" "$shots/curves.svg"
fi

kill "$app" 2>/dev/null
wait "$app" 2>/dev/null
app=""
echo "PASS"
