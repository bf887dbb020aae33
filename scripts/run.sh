#!/usr/bin/env bash
# Sets up a fresh machine, builds Kelvoro, creates the demo database on the
# first run, starts the statistics server on loopback, then the client; the
# server stops when the client ends.
#
# Settings (environment):
#   KELVORO_DEMO_ACCOUNT   demo account name        (default: demo)
#   KELVORO_DEMO_PASSWORD  demo account password    (default: demo1234)
#   KELVORO_PORT           server port on 127.0.0.1 (default: 9460)
#   KELVORO_DEMO_SCALE     demo data size, 1 = 100,000 payments (default: 1)
set -euo pipefail
cd "$(dirname "$0")/.."

account="${KELVORO_DEMO_ACCOUNT:-demo}"
password="${KELVORO_DEMO_PASSWORD:-demo1234}"
port="${KELVORO_PORT:-9460}"
scale="${KELVORO_DEMO_SCALE:-1}"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display (DISPLAY is not set); start it from a desktop session," \
       "or under a virtual one: xvfb-run -a bash scripts/run.sh" >&2
  exit 1
fi

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --target kelvoro orvane-server

# The client reads servers.ini two directories above its own.
mkdir -p out/app/bin out/data
cp build/kelvoro resources/dropDown.png resources/dropUp.png out/app/bin/
cat > out/servers.ini <<INI
[OrvaneServer]
IP=127.0.0.1
PORT=${port}
ServerAddress1=127.0.0.1
ServerAddress2=127.0.0.1
ServerAddress3=127.0.0.1
INI

database=out/data/demo.db
if [ ! -f "$database" ]; then
  echo "run: creating the demo database (first run)..."
  build/orvane-server demo --db "$database" --scale "$scale"
fi
# The password goes in on standard input, never on a command line.
printf '%s\n' "$password" |
  build/orvane-server account --db "$database" --name "$account" --privilege "1" --admin > /dev/null

build/orvane-server serve --db "$database" --listen 127.0.0.1 --port "$port" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT

for _ in $(seq 1 100); do
  if (exec 3<>"/dev/tcp/127.0.0.1/${port}") 2>/dev/null; then break; fi
  if ! kill -0 "$server" 2>/dev/null; then
    echo "run: the statistics server did not start" >&2
    exit 1
  fi
  sleep 0.1
done

echo "run: log in as '${account}' (password from KELVORO_DEMO_PASSWORD, default demo1234)"
out/app/bin/kelvoro
