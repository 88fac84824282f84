#!/usr/bin/env bash
# Seconds from the start of the game to its main menu: runs the game (a window
# on $DISPLAY, extra arguments passed on), waits for the log line
# "World: main menu shown", prints the time and ends the game.
#   tools/startup/startup-time.sh build/release/app/backgammon [--phone]
set -euo pipefail
game=${1:?usage: startup-time.sh path/to/backgammon [arguments]}
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$(date +%s.%N)
"$game" "$@" >"$log" 2>&1 &
pid=$!
while kill -0 "$pid" 2>/dev/null; do
  if grep -q "World: main menu shown" "$log"; then
    end=$(date +%s.%N)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "main menu after $(echo "$end - $start" | bc -l | xargs printf '%.2f') s"
    exit 0
  fi
  sleep 0.02
done
echo "the game ended before its main menu showed:" >&2
cat "$log" >&2
exit 1
