#!/usr/bin/env bash
# Starts the loopback demo server, prints the demo accounts, and runs the app pointed at it.
#   scripts/demo.sh [build folder]       (make demo passes build/demo)
# Extra options for the app go in KELVARO_DEMO_ARGS, e.g. KELVARO_DEMO_ARGS="--idiom tablet".
# KELVARO_DEMO_STORE=large serves the large demo store (make demo DEMO=large): the same accounts, with 400 people.
set -euo pipefail

build=${1:-build/demo}
here=$(cd "$(dirname "$0")/.." && pwd)
server="$build/testserver/kelvaro-testserver"
app="$build/app/main/kelvaro"
accounts="$here/testserver/fixtures/demo/accounts.json"

store_args=()
case "${KELVARO_DEMO_STORE:-}" in
    "" | small) ;;
    large) store_args=(large) ;;
    *)
        echo "demo: no demo store named \"$KELVARO_DEMO_STORE\" (large, or none for the small one)" >&2
        exit 2
        ;;
esac

if [ ! -x "$server" ]; then
    echo "demo: the demo server is not built ($server)" >&2
    exit 1
fi

# The demo keeps its settings, caches and shared folder apart from any real use of the app.
state=$(mktemp -d "${TMPDIR:-/tmp}/kelvaro-demo.XXXXXX")
server_pid=
bus_pid=
cleanup() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    if [ -n "$bus_pid" ]; then
        kill "$bus_pid" 2>/dev/null || true
    fi
    rm -rf "$state"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# It answers reads side by side, as a store's own server does, so a screen waits as it would there.
"$server" --concurrent-reads --demo "${store_args[@]}" >"$state/server.out" 2>"$state/server.log" &
server_pid=$!

url=
for _ in $(seq 1 100); do
    line=$(head -n 1 "$state/server.out" 2>/dev/null || true)
    if [[ "$line" == "listening on "* ]]; then
        url=${line#listening on }
        break
    fi
    if ! kill -0 "$server_pid" 2>/dev/null; then
        echo "demo: the demo server stopped:" >&2
        cat "$state/server.log" >&2
        exit 1
    fi
    sleep 0.1
done
if [ -z "$url" ]; then
    echo "demo: the demo server did not report its address" >&2
    exit 1
fi

echo "Demo server: $url  (its log: $state/server.log)"
echo
echo "Demo accounts (from testserver/fixtures/demo/accounts.json):"
if command -v python3 >/dev/null 2>&1; then
    python3 - "$accounts" <<'PY'
import json, sys
for a in json.load(open(sys.argv[1])):
    print(f"  {a['role']:<9} user name: {a['username']:<16} password: {a['password']:<16}"
          f" stores: {', '.join(a.get('stores', {}).values())}")
PY
else
    grep -o '"\(role\|username\|password\)": "[^"]*"' "$accounts" | sed 's/^/  /'
fi
echo
echo "Log in with one of them; the side menu lists the modules the chosen store enables for that account."
echo "The manager's Kelvaro Demo Outlet runs the older roster and approval screens; the employee's Harbour Point"
echo "and Bayside Corner run the classic and the oldest schedule screens (docs/demo.md says what each shows)."
echo

app_args=(--server "$url")
# shellcheck disable=SC2206
[ -n "${KELVARO_DEMO_ARGS:-}" ] && app_args+=(${KELVARO_DEMO_ARGS})
app_env=(XDG_CONFIG_HOME="$state/config" XDG_DATA_HOME="$state/data" XDG_CACHE_HOME="$state/cache"
         XDG_RUNTIME_DIR="$state/run" KELVARO_GROUP_DIR="$state/group")
# The browser engine's helper processes refuse their sandbox for root (the app says the same at start-up).
if [ "$(id -u)" -eq 0 ]; then
    app_env+=(QTWEBENGINE_DISABLE_SANDBOX="${QTWEBENGINE_DISABLE_SANDBOX:-1}")
fi
mkdir -p "$state/run" && chmod 700 "$state/run"

# The widget and the intent executables read the app's session from the keychain: the demo keeps it in
# a keyring of its own, on a session bus of its own, so nothing reaches the desktop's keyring. Without
# those two programs the session stays in the app's memory and the extensions show the signed-out state.
keychain=memory
if command -v dbus-daemon >/dev/null 2>&1 && command -v gnome-keyring-daemon >/dev/null 2>&1; then
    bus_info=$(env "${app_env[@]}" dbus-daemon --session --fork --print-address=1 --print-pid=1)
    bus_address=$(printf '%s\n' "$bus_info" | sed -n 1p)
    bus_pid=$(printf '%s\n' "$bus_info" | sed -n 2p)
    app_env+=(DBUS_SESSION_BUS_ADDRESS="$bus_address")
    if printf '%s' "kelvaro-demo" | env "${app_env[@]}" gnome-keyring-daemon --unlock --components=secrets \
        >/dev/null 2>&1; then
        keychain=keyring
    fi
fi
[ "$keychain" = memory ] && app_args+=(--in-memory-keychain)

# A small wrapper that runs a command in the demo's folders, bus and keyring.
runner="$state/with-demo"
{
    echo '#!/bin/sh'
    for assignment in "${app_env[@]}"; do printf 'export %q\n' "$assignment"; done
    echo 'exec "$@"'
} >"$runner"
chmod +x "$runner"
ext="$build/extensions"
echo "After the demo employee signs in, the widget and the intents answer from the same session:"
echo "  $runner $ext/widget/kelvaro-widget --server $url [--family small|medium|large|accessory]"
echo "  $runner $ext/intent/kelvaro-intent --server $url --json upcoming-shift"
echo "  $runner $ext/intent/kelvaro-intent --server $url --json upcoming-shift | $ext/intentui/kelvaro-intent-ui"
[ "$keychain" = memory ] && echo "  (no private keyring could be started here: they show the signed-out state)"
echo

if [ ! -x "$app" ]; then
    echo "demo: the app is not built ($app); the server keeps running until Ctrl-C." >&2
    wait "$server_pid"
    exit 0
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display here (DISPLAY and WAYLAND_DISPLAY are empty). The app can still run offscreen:"
    echo "  QT_QPA_PLATFORM=offscreen $runner $app ${app_args[*]}"
    echo "The server keeps running until Ctrl-C."
    wait "$server_pid"
    exit 0
fi

env "${app_env[@]}" "$app" "${app_args[@]}"
