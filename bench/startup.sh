#!/usr/bin/env bash
# Start-up of the program to its first painted window, offscreen, over a fresh
# store (the splash screen is the first page). Each run prints the program's own
# figure (from main() to the first paint) and the whole run as seen from outside
# (process start to exit, so also loading the libraries and shutting down).
#   bench/startup.sh [build-dir] [runs]
# A signed-in user's start with 200,000 downloaded words, to the first painted menu:
#   build/bench/program_bench (menu_ms; it fills the store through the program first).
set -euo pipefail
build=${1:-build}
runs=${2:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
openssl rand -hex 16 > "$work/key"
for i in $(seq 1 "$runs"); do
  start=$(date +%s%N)
  KOLORA_STARTUP_REPORT=quit QT_QPA_PLATFORM=offscreen "$build/src/kolora" \
    --store-home "$work/store-$i" --cipher-key-file "$work/key" \
    --service-url https://127.0.0.1:9/api/ 2>"$work/err" >/dev/null || true
  end=$(date +%s%N)
  painted=$(sed -n 's/^kolora: first window painted after \([0-9]*\) ms$/\1/p' "$work/err")
  echo "run $i: first paint ${painted:-?} ms after main(); whole run $(((end - start) / 1000000)) ms"
done
