#!/bin/sh
# System calls and processor time of an idle program, counted with strace -c over a few
# seconds: Kelva (a first start with its three "not found." boxes answered, the clock running
# on the menu line), and nano and vim beside it where they are installed.
#
#   bench/idle_syscalls.sh [path/to/kelva] [seconds]     (defaults: build/kelva, 5)
#
# Prints one line per program: system calls in the time, and processor milliseconds.
set -eu

kelva=${1:-build/kelva}
seconds=${2:-5}
for tool in strace tmux timeout; do
    command -v "$tool" >/dev/null 2>&1 || { echo "idle_syscalls: $tool is needed" >&2; exit 1; }
done
[ -x "$kelva" ] || { echo "idle_syscalls: no kelva at $kelva" >&2; exit 1; }

work=$(mktemp -d /tmp/kelva-idle-XXXXXX)
server=kelva-idle-$$
trap 'tmux -L "$server" kill-server 2>/dev/null || true; sleep 0.5; rm -rf "$work"' EXIT
mkdir -p "$work/bin"
cp "$kelva" "$work/bin/kelva"
help="$(dirname "$kelva")/KHELP.HLP"
[ -f "$help" ] && cp "$help" "$work/bin/"

start() {
    tmux -L "$server" new-session -d -s "$1" -x 80 -y 25 \
        "env HOME=$work XDG_DATA_HOME=$work/share TERM=xterm-256color $2"
}

# Processor time of a process so far (user and system), in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

measure() {
    pid=$(tmux -L "$server" display -p -t "$1" '#{pane_pid}')
    before=$(ticks "$pid")
    calls=$(timeout -s INT "$seconds" strace -c -f -p "$pid" 2>&1 | awk '$NF == "total" { print $4 }')
    after=$(ticks "$pid")
    hz=$(getconf CLK_TCK)
    printf '%-6s %4s system calls in %s idle seconds, %s ms of processor time\n' \
        "$1" "${calls:-0}" "$seconds" "$(( (after - before) * 1000 / hz ))"
}

start kelva "$work/bin/kelva"
sleep 1
for box in 1 2 3; do
    tmux -L "$server" send-keys -t kelva Enter
    sleep 0.3
done
sleep 1
measure kelva

if command -v nano >/dev/null 2>&1; then
    start nano nano
    sleep 1
    measure nano
fi
if command -v vim >/dev/null 2>&1; then
    start vim vim
    sleep 1
    measure vim
fi
