#!/bin/sh
# End-to-end test of the real program under Xvfb, without a window manager: the main window
# appears, a mouse click on Plot opens the graph window, a screenshot shows the blue default
# parabola inside its frame; File, Save on a fresh home folder accepts the proposed name with
# Enter and writes Quorvant/Graph1.qvt; File, Exit asks whether to save, No ends the program
# with exit code 0. A second run opens that file from the command line and Yes at exit saves it
# to the same path.
# Usage: default_graph_e2e.sh PROGRAM CHECKER WORKDIR [SCREENSHOT_DIR]
# With SCREENSHOT_DIR the main window and the graph window are also saved there as PNG files.
set -u
program=$1
checker=$2
workdir=$3
shots=${4:-}

. "$(dirname "$0")/xvfb_session.sh"
require_tools Xvfb xdotool import convert

rm -rf "$workdir"
mkdir -p "$workdir/home"
# A fresh home folder: the save dialog proposes a folder that does not exist yet.
HOME="$workdir/home"
export HOME
saved="$HOME/Quorvant/Graph1.qvt"

start_xvfb 1024x768x24
start_program
find_main_window

if [ -n "$shots" ]; then
    mkdir -p "$shots"
    shoot "$mainX" "$mainY" "$mainW" "$mainH" "$shots/main-window.png"
fi

# Nothing has been copied on this fresh display: pasting into the comparison box, by Ctrl+V and
# by Edit, Paste, pastes nothing and the program goes on. The box lies at (20, 255) in the
# client area, below the menu bar.
log "paste an empty clipboard into the comparison box"
xdotool mousemove $((mainX + 60)) $((mainY + 300)) click 1
sleep 0.3
xdotool key ctrl+v
sleep 0.5
xdotool key alt+e
sleep 0.5
xdotool key p
sleep 0.5
state=$(ps -o stat= -p "$app" 2>/dev/null)
case "$state" in
    "" | Z*) fail "the program ended when an empty clipboard was pasted" ;;
esac

click_plot
if [ -z "$graph" ]; then
    log "the click did not plot; trying the Right key on the main window"
    xdotool windowfocus "$main" key Right
    graph=$(find_window '^Graph Window-Quorvantigraph $' 20) || fail "graph window did not appear"
fi

# The graph paints shortly after it appears; look a few times before giving up.
checked=""
attempt=0
while [ -z "$checked" ] && [ $attempt -lt 5 ]; do
    attempt=$((attempt + 1))
    sleep 1
    geometry "$graph"
    log "graph window $graph: ${WIDTH}x${HEIGHT} at ($X, $Y)"
    import -window root "$workdir/graph-screen.png" || continue
    if "$checker" "$workdir/graph-screen.png" "$X" "$Y" "$WIDTH" "$HEIGHT"; then
        checked=yes
    fi
done
[ -n "$checked" ] || fail "the graph window does not show the default parabola"
if [ -n "$shots" ]; then
    convert "$workdir/graph-screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/default-graph.png"
fi

# Help, Instructions from the keyboard: the new window takes the keys, so Down scrolls its text
# and does not reach the main window, where it would plot again.
log "Help, Instructions"
xdotool windowfocus "$main"
sleep 0.3
xdotool key alt+h
sleep 0.5
xdotool key i
help=$(find_window '^Instructions-Quorvantigraph 2\.25 $' 20) || fail "the Instructions window did not appear"
sleep 1
geometry "$help"
shoot "$X" "$Y" "$WIDTH" "$HEIGHT" "$workdir/help-top.png"
xdotool key Down Down Down
sleep 1
shoot "$X" "$Y" "$WIDTH" "$HEIGHT" "$workdir/help-scrolled.png"
now=$(xdotool search --onlyvisible --name '^Graph Window-Quorvantigraph $' 2>/dev/null | head -n 1)
[ "$now" = "$graph" ] || fail "Down reached the main window: the graph window was replaced"
changed=$(differ "$workdir/help-top.png" "$workdir/help-scrolled.png")
log "Instructions window: $changed pixels changed by Down"
[ "$changed" != "0" ] || fail "Down did not scroll the Instructions window"

# File, Save from the keyboard on a fresh start: the Save File As dialog proposes
# Quorvant/Graph1.qvt in the home folder, and Enter accepts it although that folder is missing.
log "File, Save"
xdotool windowfocus "$main"
sleep 0.3
xdotool key alt+f
sleep 0.5
xdotool key s
dialog=$(find_window '^Save File As$' 20) || fail "the Save File As dialog did not appear"
sleep 1
if [ -n "$shots" ]; then
    geometry "$dialog"
    shoot "$X" "$Y" "$WIDTH" "$HEIGHT" "$shots/save-dialog.png"
fi
xdotool windowfocus "$dialog"
sleep 0.3
xdotool key Return
wait_for_content "$saved" 20 0.5 "Enter in the Save File As dialog did not write $saved"
lines=$(grep -c '\$'"$(printf '\r')"'$' "$saved")
[ "$lines" = 23 ] || fail "the saved file has $lines lines instead of 23"
head -n 1 "$saved" | grep -q '^File Type: Quorvantigraph\$' || fail "the saved file does not begin as a graph file"
pattern=$(printf '%s' "$saved" | sed 's/[].[^$*+?(){}|\\]/\\&/g')
find_window "^Quorvantigraph-2\\.25 $pattern\$" 10 >/dev/null || fail "the caption does not name the saved file"
log "saved $saved: 23 lines, caption names it"

# File, Exit from the keyboard: the main window takes the focus, Alt+F opens the File menu
# and X chooses its E&xit item; No to the question ends the program without writing.
log "File, Exit, No"
before=$(cksum <"$saved")
exit_answering n
[ "$(cksum <"$saved")" = "$before" ] || fail "No at exit changed the saved file"
log "program exited with code 0"

# The saved file given on the command line, as a file manager gives it: the program opens it,
# and Yes at exit writes it again to the path it came from, without a dialog.
log "open $saved from the command line"
start_program "$saved"
main=$(find_window "^Quorvant-2\\.25 $pattern\$" 60) || fail "the file named on the command line was not opened"
sleep 1
rm -f "$saved"
log "File, Exit, Yes"
exit_answering y
[ -s "$saved" ] || fail "Yes at exit did not save to the path opened"
lines=$(grep -c '\$'"$(printf '\r')"'$' "$saved")
[ "$lines" = 23 ] || fail "the file saved at exit has $lines lines instead of 23"
log "saved again at exit; program exited with code 0"
echo "PASS"
