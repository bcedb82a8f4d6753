#!/bin/sh
# Instructions the comparison core (CompareBytes) executes on each pair of the benchmark
# corpus, against a whole run of git's per-character word diff on the same two files.
# Counted by callgrind, so the figures are exact and the same on every run.
#
#   bench/compare_instructions.sh [path/to/bench_compare]
set -eu
bench=${1:-build/bench/bench_compare}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count() {
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$1"
}

printf '%-22s %14s %14s %7s\n' pair kelva git ratio
for pair in boot-files-2k identical one-percent-changed random-printable random-with-line-ends one-byte-inserted; do
    "$bench" --write-pair "$pair" "$work"
    valgrind --tool=callgrind --log-file="$work/ours.log" --callgrind-out-file="$work/ours.out" \
        --collect-atstart=no --toggle-collect='compare::CompareBytes*' "$bench" --compare-once "$pair" > /dev/null
    (cd "$work" && valgrind --tool=callgrind --log-file="$work/git.log" --callgrind-out-file="$work/git.out" \
        git diff --no-index --no-color --word-diff-regex=. first second > "$work/git.txt") || true
    ours=$(count "$work/ours.log")
    theirs=$(count "$work/git.log")
    printf "%-22s %14s %14s %7s\n" "$pair" "$ours" "$theirs" "$(awk "BEGIN { printf \"%.3f\", $ours / $theirs }")"
done
