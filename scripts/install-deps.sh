#!/bin/sh
# Installs the Debian packages that building and testing Kelva needs, and only those missing.
set -eu

packages="make pkg-config cmake ninja-build g++ clang libclang-rt-dev lld clang-format clang-tidy libncurses-dev libmimalloc-dev googletest libgtest-dev libgmock-dev libbenchmark-dev tmux dosbox mtools dosfstools fdisk ncurses-term xvfb xfonts-base fonts-dejavu-core xterm rxvt-unicode stterm xdotool groff dpkg-dev file util-linux strace"

missing=""
for package in $packages; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done

[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
else
  echo "Installing packages needs root: run this as root or install sudo." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
# shellcheck disable=SC2086
$sudo apt-get install -y -q --no-install-recommends $missing
