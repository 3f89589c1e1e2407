#!/usr/bin/env bash
# By hand, as root, with xinetd installed: reads the time of a real Time Protocol peer,
# xinetd's built-in time service on a local port, through `ztv servertime`, and checks that it
# agrees with this computer's clock within two seconds.
#
#   sudo tests/manual/xinetd_time.sh [build-dir]
set -euo pipefail
build=$(cd "${1:-$(dirname "$0")/../../build}" && pwd)
xinetd=$(command -v xinetd || echo /usr/sbin/xinetd)
[ -x "$xinetd" ] || { echo "xinetd is not installed"; exit 2; }
[ "$(id -u)" = 0 ] || { echo "xinetd serves its built-in services only when started as root"; exit 2; }

scratch=$(mktemp -d)
daemon=""
cleanup() {
    [ -n "$daemon" ] && kill "$daemon" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat > "$scratch/xinetd.conf" <<CONF
service time
{
  type = INTERNAL UNLISTED
  id = time-stream
  socket_type = stream
  protocol = tcp
  wait = no
  user = root
  bind = 127.0.0.1
  port = $port
  disable = no
}
CONF
"$xinetd" -f "$scratch/xinetd.conf" -dontfork -pidfile "$scratch/pid" &
daemon=$!

# The daemon needs a moment before it listens; a refused attempt returns at once.
for _ in $(seq 50); do
    if line=$("$build/bin/ztv" servertime "127.0.0.1:$port" 2>/dev/null); then
        # HOST:PORT, reply, server time, computer time, difference in seconds
        difference=$(cut -f5 <<< "$line")
        echo "$line"
        awk -v d="$difference" 'BEGIN { exit !(d >= -2 && d <= 2) }' ||
            { echo "FAIL: the server and this computer differ by $difference s"; exit 1; }
        echo "xinetd time service: passed"
        exit 0
    fi
    sleep 0.2
done
echo "FAIL: xinetd's time service did not answer"
exit 1
