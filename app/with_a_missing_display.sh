#!/bin/sh
# Runs the command with DISPLAY naming an X display that does not exist
# (no socket and no lock file), for at most five seconds.
n=4000
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do
  n=$((n + 1))
done
DISPLAY=":$n" exec timeout 5 "$@"
