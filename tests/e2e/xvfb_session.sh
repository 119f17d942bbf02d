# Sourced by the end-to-end scripts: an Xvfb display of their own, the program started on it,
# windows found and photographed with xdotool and ImageMagick, and everything ended on exit.
# The script sets $program and $workdir (an empty folder) before calling these.

# Ends the script with 77, the skip status, when a tool it needs is missing.
require_tools() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
}

log() { echo "e2e: $*"; }

fail() {
    echo "FAIL: $*"
    for f in "$workdir"/program.log "$workdir"/xvfb.log; do
        [ -s "$f" ] && { echo "--- $f"; tail -n 30 "$f"; }
    done
    exit 1
}

# Waits until FILE has content, looking TRIES times every SECONDS; then fails with MESSAGE.
wait_for_content() {
    i=0
    while [ ! -s "$1" ]; do
        i=$((i + 1))
        [ $i -gt "$2" ] && fail "$4"
        sleep "$3"
    done
}

# A script may set scratch to a folder of its own that goes on exit.
app=""
xvfb=""
scratch=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    [ -n "$scratch" ] && rm -rf "$scratch"
}

# Starts Xvfb with one screen of the size given (WIDTHxHEIGHTxDEPTH) and exports its DISPLAY.
start_xvfb() {
    # Xvfb picks a free display number itself and writes it to descriptor 3.
    # -noreset: the server stays as it is when its last client leaves, as a desktop session does,
    # so a program started right after another one exited never meets a server in mid-reset.
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$workdir/display" 2>"$workdir/xvfb.log" &
    xvfb=$!
    trap cleanup EXIT INT TERM
    wait_for_content "$workdir/display" 100 0.2 "Xvfb did not start"
    DISPLAY=":$(head -n 1 "$workdir/display")"
    export DISPLAY
    log "display $DISPLAY"
}

# Starts the program on the display with the arguments given; $app is its process. A script
# may set program_runner to a command that starts it (another user, for instance).
program_runner=""
start_program() {
    QT_QPA_PLATFORM=xcb $program_runner "$program" "$@" >"$workdir/program.log" 2>&1 &
    app=$!
}

# The visible window whose name matches, retried for a while: the program may be slow to start.
find_window() {
    tries=0
    while [ $tries -lt "$2" ]; do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        kill -0 "$app" 2>/dev/null || return 1
        sleep 0.5
        tries=$((tries + 1))
    done
    return 1
}

# Sets X, Y, WIDTH and HEIGHT of a window.
geometry() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
}

# Waits for the main window and sets main, mainX, mainY, mainW and mainH.
find_main_window() {
    main=$(find_window '^Quorvantigraph-2\.25$' 60) || fail "main window did not appear"
    geometry "$main"
    mainX=$X mainY=$Y mainW=$WIDTH mainH=$HEIGHT
    log "main window $main: ${mainW}x${mainH} at ($mainX, $mainY)"
    sleep 1
}

# Clicks Plot, up to three times, until the graph window appears; sets graph to its id, or to
# nothing when it did not appear. The Plot button lies at (45, h - 35), 100 x 25, in the client
# area, which ends at the bottom of the window.
click_plot() {
    plotX=$((mainX + 95))
    plotY=$((mainY + mainH - 22))
    graph=""
    attempt=0
    while [ -z "$graph" ] && [ $attempt -lt 3 ]; do
        attempt=$((attempt + 1))
        log "click on Plot at ($plotX, $plotY), attempt $attempt"
        xdotool mousemove "$plotX" "$plotY" click 1
        graph=$(find_window '^Graph Window-Quorvantigraph $' 10) || graph=""
    done
}

# Crops a rectangle (X Y WIDTH HEIGHT) of a new screenshot into a file.
shoot() {
    import -window root "$workdir/screen.png" &&
        convert "$workdir/screen.png" -crop "$3x$4+$1+$2" +repage "$5"
}

# How many pixels two images differ in.
differ() {
    compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1
}

# Ends the program by File, Exit and answers the save question with the key given (n or y).
exit_answering() {
    xdotool windowfocus "$main"
    sleep 0.3
    xdotool key alt+f
    sleep 0.5
    xdotool key x
    i=0
    asked=""
    while kill -0 "$app" 2>/dev/null; do
        i=$((i + 1))
        question=$(xdotool search --onlyvisible --name '^Quorvant-SaveFile\?$' 2>/dev/null | head -n 1)
        if [ -n "$question" ]; then
            asked=yes
            xdotool windowfocus "$question" key "$1"
        elif [ -z "$asked" ] && [ $((i % 10)) -eq 0 ]; then
            log "no question yet; File, Exit again"
            xdotool windowfocus "$main" sleep 0.3 key alt+f sleep 0.5 key x
        fi
        [ $i -gt 60 ] && fail "the program did not exit"
        sleep 0.5
    done
    wait "$app"
    status=$?
    app=""
    [ -n "$asked" ] || fail "the program ended without asking whether to save"
    [ $status -eq 0 ] || fail "exit code $status"
}
