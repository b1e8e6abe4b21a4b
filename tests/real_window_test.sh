#!/usr/bin/env bash
# Starts the real editor in a real X window (Xvfb), waits for its window,
# checks its icon, presses Enter (Validate's message must appear) and then
# Escape once, and checks that the program ends with status 0.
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

# Gives window w the keyboard and waits until the X server says it has it.
focus() {
    for _ in $(seq 50); do
        xdotool windowfocus --sync "$1" 2>/dev/null || true
        [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]] && { sleep 0.3; return 0; }
        sleep 0.1
    done
    echo "window $1 never took the keyboard"; return 1
}
# Waits until no visible window is named $1.
gone() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# The window carries the program's icon.
icon=$(xprop -id "$win" _NET_WM_ICON 2>&1 || true)
icon=${icon:0:200}
[[ "$icon" == *CARDINAL* ]] || { echo "the window has no icon: $icon"; exit 1; }
echo "icon: ${icon:0:40}..."

# Waits for a message box (titled with the program's name), closes it
# with Enter and waits until it is gone. $1 says what the box is for.
answer_box() {
    box=$(timeout 20 xdotool search --sync --onlyvisible --name '^sorbelin$' | head -n1) || {
        echo "no message: $1"; cat "$work/app.log"; exit 1; }
    echo "message box $box is up: $1"
    focus "$box"
    xdotool key Return
    gone '^sorbelin$' || { echo "the message box did not close on Enter"; exit 1; }
}

if [[ $# -ge 1 ]]; then
    answer_box "Load's message about $1"
else
    # Enter runs Validate, whose message names the first problem.
    focus "$win"
    xdotool key Return
    answer_box "Validate's message after Enter"
fi

# One Escape ends the program.
focus "$win"
xdotool key Escape
for _ in $(seq 50); do
    kill -0 $app_pid 2>/dev/null || break
    sleep 0.1
done
if kill -0 $app_pid 2>/dev/null; then
    echo "the program did not end on Escape"; cat "$work/app.log"; kill $app_pid; exit 1
fi
wait $app_pid
status=$?
echo "exit status $status"
exit $status
