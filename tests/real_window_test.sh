#!/usr/bin/env bash
# Starts the real editor in a real X window (Xvfb), waits for its window,
# presses Escape and checks that the program ends with status 0.
# Usage: real_window_test.sh PATH_TO_SORBELIN [FILE]
# With a FILE that cannot be read, the editor must also show Load's message
# about it (a box titled with the program's name), which is closed first.
set -euo pipefail
exe=$1
shift
work=$(mktemp -d)
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
done
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb

"$exe" "$@" >"$work/app.log" 2>&1 &
app_pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Sorbelin v1\.1$' | head -n1) || {
    echo "the window did not appear"; cat "$work/app.log"; exit 1; }
echo "window $win is up"
if [[ $# -ge 1 ]]; then
    box=$(timeout 20 xdotool search --sync --onlyvisible --name '^sorbelin$' | head -n1) || {
        echo "no message about $1"; cat "$work/app.log"; exit 1; }
    echo "message box $box is up"
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^sorbelin$' >/dev/null 2>&1 || break
        xdotool windowfocus "$box" 2>/dev/null || true
        xdotool key Return 2>/dev/null || true
        sleep 0.2
    done
fi
# Press Escape in the window until the program ends (the first key may come
# before the window takes input).
for _ in $(seq 50); do
    kill -0 $app_pid 2>/dev/null || break
    win=$(xdotool search --onlyvisible --name '^Sorbelin v1\.1$' | head -n1) || true
    if [[ -n "$win" ]]; then
        xdotool windowfocus "$win" 2>/dev/null || true
        xdotool key Escape 2>/dev/null || true
    fi
    sleep 0.2
done
if kill -0 $app_pid 2>/dev/null; then
    echo "the program did not end on Escape"; cat "$work/app.log"; xdotool getwindowfocus getwindowname 2>&1 || true; kill $app_pid; exit 1
fi
wait $app_pid
status=$?
echo "exit status $status"
exit $status
