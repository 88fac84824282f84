#!/bin/sh
# Serves a folder with bg-files on a free loopback port and runs bg-hints on a
# fresh data folder against it, then once more with the server gone.
# usage: served_check.sh BG_FILES BG_HINTS ROOT DATA [bg-hints options...]
set -eu
files="$1" hints="$2" root="$3" data="$4"
shift 4
rm -rf "$data"
mkdir -p "$data"
"$files" --root "$root" --port 0 >"$data/files.txt" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  grep -q 'listening on' "$data/files.txt" && break
  sleep 0.1
done
port=$(sed -n 's/.*listening on 127.0.0.1:\([0-9]*\).*/\1/p' "$data/files.txt" | head -n 1)
[ -n "$port" ] || { echo "bg-files did not start" >&2; exit 1; }
"$hints" --data "$data" --server "http://127.0.0.1:$port/hints/" "$@"
kill "$pid"
wait "$pid" 2>/dev/null || true
"$hints" --data "$data" --server "http://127.0.0.1:$port/hints/" "$@"
