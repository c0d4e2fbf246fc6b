#!/usr/bin/env bash
# The server's load figures on this machine: one million players, 64 clients on loopback.
#   bench/server/run-load.sh [BUILD_DIR]          (default build/)
# Environment: SERVER_CPUS (default 8-13) and LOAD_CPUS (default 2-5) pin the server and
# the load tool to their own cores with taskset; on PostgreSQL the first server process gets
# PG_SERVER_CPUS (8-10), the second PG_SERVER2_CPUS (11-13), PostgreSQL itself the rest; SECONDS_PER_RUN (default 10); PLAYERS
# (default 1000000); STORAGES (default "sqlite postgresql").
# Prints one block per run: throughput, p50, p99 and errors per kind of request.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
server_cpus=${SERVER_CPUS:-8-13}
pg_server_cpus=${PG_SERVER_CPUS:-8-10}
pg_server2_cpus=${PG_SERVER2_CPUS:-11-13}
load_cpus=${LOAD_CPUS:-2-5}
seconds=${SECONDS_PER_RUN:-10}
players=${PLAYERS:-1000000}
storages=${STORAGES:-sqlite postgresql}
scratch=$(mktemp -d /tmp/vorlane-load.XXXXXX)
pids=()

cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  tests/server/postgres-scratch.sh stop "$scratch/pg" >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanup EXIT

load() { taskset -c "$load_cpus" "$build/vorlane-load" --tokens 20000 --players "$players" "$@"; }

# Starts a server on the database, on the cores given; echoes its port. Extra arguments go
# to the server.
start_server() {
  local cpus=$1 db=$2 address=$3
  shift 3
  local out="$scratch/server.$RANDOM.out"
  taskset -c "$cpus" "$build/vorlane-server" --listen "$address" --db "$db" --no-rate-limits "$@" \
    >"$out" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 1 600); do
    if grep -q "listening on" "$out" 2>/dev/null; then
      sed -E 's/.*:([0-9]+)$/\1/' "$out"
      return
    fi
    sleep 0.1
  done
  echo "run-load: the server did not start" >&2
  exit 1
}
stop_servers() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
kill_servers() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}

runs() {
  local db=$1 port=$2
  echo "--- rankings only"; load --port "$port" --clients 64 --seconds "$seconds" --mix ranking=100
  echo "--- uploads only (each durable before its answer)"; load --port "$port" --clients 64 --seconds "$seconds" --mix upload=100
  echo "--- mix: 80 % rankings, 20 % uploads, and 4 more clients logging in all along"
  load --port "$port" --clients 4 --seconds "$seconds" --mix login=100 >"$scratch/logins.txt" &
  local logins=$!
  load --port "$port" --clients 64 --seconds "$seconds" --mix ranking=80,upload=20
  wait "$logins"
  grep -E "^login" "$scratch/logins.txt"
  echo "--- probe (1 client) without and with 256 slow clients held open"
  load --port "$port" --clients 1 --seconds 5 --mix ranking=100 | grep ranking
  load --port "$port" --clients 1 --seconds 5 --mix ranking=100 --slow 256 | grep -E "ranking|slow"
}

burst() {
  local db=$1 port=$2
  shift 2
  echo "--- burst: 64 clients, 20000 uploads, then kill -9"
  load --port "$port" --clients 64 --burst 20000 | grep -E "burst|acknowledged"
  kill_servers
  echo "in the database after the kill: $("$build/vorlane-seed" --db "$db" --sum-burst 64)"
}

for storage in $storages; do
  if [ "$storage" = sqlite ]; then
    db="$scratch/load.sqlite"
    echo "=== SQLite, $players players (seeding)"
    "$build/vorlane-seed" --db "$db" --players "$players" --tokens 20000
    port=$(start_server "$server_cpus" "$db" 127.0.0.1:0)
    runs "$db" "$port"
    burst "$db" "$port"
  else
    echo "=== PostgreSQL, $players players (scratch cluster, seeding)"
    tests/server/postgres-scratch.sh start "$scratch/pg"
    conn=$(cat "$scratch/pg/connection")
    psql_host=$(sed -E 's/.*host=([^ ]+).*/\1/' <<<"$conn")
    db="postgresql:///vorlane_load?host=$psql_host&port=5432&user=vorlane"
    PGHOST=$psql_host PGPORT=5432 PGUSER=vorlane psql -q -d postgres -c "CREATE DATABASE vorlane_load" >/dev/null
    "$build/vorlane-seed" --db "$db" --players "$players" --tokens 20000
    echo "=== PostgreSQL, one server process"
    port=$(start_server "$pg_server_cpus" "$db" 127.0.0.1:0 --reuse-port --db-connections 32)
    runs "$db" "$port"
    echo "=== PostgreSQL, two server processes on port $port"
    start_server "$pg_server2_cpus" "$db" "127.0.0.1:$port" --reuse-port --db-connections 32 >/dev/null
    runs "$db" "$port"
    burst "$db" "$port"
    tests/server/postgres-scratch.sh stop "$scratch/pg"
  fi
done
