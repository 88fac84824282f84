#!/usr/bin/env bash
# A throw-away PostgreSQL cluster on a loopback port, for tests and load runs.
#   pg-throwaway-cluster.sh start DIR   creates DIR, starts the cluster, writes DIR/conninfo
#   pg-throwaway-cluster.sh stop DIR    stops it and removes DIR
# As root the cluster runs as the unprivileged user "nobody" (PostgreSQL
# refuses to run as root). The superuser's password is drawn at random and
# kept in DIR only (owner-only); connections need it (scram-sha-256).
set -euo pipefail
action=${1:?start or stop}
dir=${2:?folder}
bin=${PG_BIN:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)}
[[ -x "$bin/initdb" ]] || { echo "pg-throwaway-cluster: no PostgreSQL binaries found" >&2; exit 1; }

as_owner() {
  if [[ $(id -u) -eq 0 ]]; then runuser -u nobody -- "$@"; else "$@"; fi
}

case "$action" in
  start)
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    [[ $(id -u) -eq 0 ]] && chown nobody "$dir"
    chmod 700 "$dir"
    password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
    umask 077
    printf '%s\n' "$password" > "$dir/pwfile"
    [[ $(id -u) -eq 0 ]] && chown nobody "$dir/pwfile"
    as_owner "$bin/initdb" -D "$dir/data" -U bgtest --pwfile="$dir/pwfile" --auth-host=scram-sha-256 \
      --auth-local=scram-sha-256 -E UTF8 --no-sync >"$dir/initdb.log" 2>&1 \
      || { cat "$dir/initdb.log" >&2; exit 1; }
    # A port nobody listens on; another try when the server could not take it.
    started=""
    for _ in 1 2 3 4 5; do
      port=$((20000 + RANDOM % 40000))
      (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue
      if as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
          -o "-h 127.0.0.1 -p $port -k $dir -c fsync=on -c max_connections=300 -c shared_buffers=128MB" \
          start >/dev/null; then
        started=yes
        break
      fi
    done
    [[ -n "$started" ]] || { cat "$dir/server.log" >&2; exit 1; }
    printf 'host=127.0.0.1 port=%s user=bgtest password=%s\n' "$port" "$password" > "$dir/conninfo"
    echo "PostgreSQL test cluster on 127.0.0.1:$port"
    ;;
  stop)
    if [[ -d "$dir/data" ]]; then
      as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
