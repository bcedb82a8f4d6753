#!/bin/sh
# Formats the C++ sources with clang-format (.clang-format), or with --check only reports
# the files that are not formatted and fails.
set -eu
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-$(command -v clang-format-14 || command -v clang-format)}
if [ "${1:-}" = "--check" ]; then
  set -- --dry-run --Werror
else
  set -- -i
fi
find src tests tools bench fuzz -name '*.cpp' -o -name '*.h' | sort |
  xargs -P 4 -n 40 "$format" "$@"
