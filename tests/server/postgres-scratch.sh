#!/usr/bin/env bash
# A throw-away PostgreSQL for the server tests, on a unix socket in a scratch directory.
#   postgres-scratch.sh start STATE_DIR   initdb + pg_ctl start; writes STATE_DIR/connection
#   postgres-scratch.sh stop STATE_DIR    pg_ctl stop and remove everything it made
# PostgreSQL refuses to run as root: as root the cluster runs as the "postgres" system user
# that Debian's package creates. Any failure ends with a message and a non-zero status, so
# the tests that need the server fail instead of quietly skipping.
set -euo pipefail

action=${1:?start or stop}
state=${2:?state directory}
mkdir -p "$state"

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
  echo "postgres-scratch: no PostgreSQL server found under /usr/lib/postgresql (install the postgresql package)" >&2
  exit 1
fi

as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  if ! id postgres >/dev/null 2>&1; then
    echo "postgres-scratch: running as root but there is no postgres user to run the server as" >&2
    exit 1
  fi
  as_owner=(runuser -u postgres --)
fi

stop_cluster() {
  local scratch
  scratch=$(cat "$state/scratch" 2>/dev/null || true)
  if [ -n "$scratch" ] && [ -d "$scratch/data" ]; then
    "${as_owner[@]}" "$bindir/pg_ctl" -D "$scratch/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  case "$scratch" in /tmp/vorlane-pg.*) rm -rf "$scratch" ;; esac
  rm -f "$state/scratch" "$state/connection"
}

case "$action" in
  start)
    stop_cluster  # what a killed earlier run left behind
    # Under /tmp: the socket path must be short, and the server's user must reach it.
    scratch=$(mktemp -d /tmp/vorlane-pg.XXXXXX)
    echo "$scratch" >"$state/scratch"
    chmod 755 "$scratch"
    if [ ${#as_owner[@]} -gt 0 ]; then chown postgres "$scratch"; fi
    if ! "${as_owner[@]}" "$bindir/initdb" -D "$scratch/data" -U vorlane --auth=trust -E UTF8 --no-sync \
        >"$scratch/initdb.log" 2>&1; then
      cat "$scratch/initdb.log" >&2
      echo "postgres-scratch: initdb failed" >&2
      exit 1
    fi
    if ! "${as_owner[@]}" "$bindir/pg_ctl" -D "$scratch/data" -l "$scratch/server.log" -w -t 60 \
        -o "-c listen_addresses= -c unix_socket_directories=$scratch -p 5432 -c max_connections=400 -c shared_buffers=128MB" \
        start >/dev/null; then
      cat "$scratch/server.log" >&2 || true
      echo "postgres-scratch: the server did not start" >&2
      exit 1
    fi
    echo "host=$scratch port=5432 user=vorlane" >"$state/connection"
    echo "postgres-scratch: PostgreSQL $("$bindir/postgres" --version | awk '{print $3}') on $scratch"
    ;;
  stop)
    stop_cluster
    ;;
  *)
    echo "postgres-scratch: unknown action $action" >&2
    exit 2
    ;;
esac
