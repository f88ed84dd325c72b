#!/usr/bin/env bash
# Starts the loopback demo server and the app pointed at it.
set -euo pipefail
build=${1:-build/demo}
server="$build/testserver/kelvaro-testserver"
if [ ! -x "$server" ]; then
    echo "demo: the demo server is not built yet"
    exit 1
fi
exec "$server" --demo
