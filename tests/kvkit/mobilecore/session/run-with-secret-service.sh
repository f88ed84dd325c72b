#!/bin/sh
# Runs a test executable inside its own D-Bus session with a fresh, unlocked gnome-keyring
# holding the Secret Service. Works without a desktop session (CI runs as root).
set -eu
test_exe="$1"
shift
work_dir=$(mktemp -d)
trap 'rm -rf "$work_dir"' EXIT
export HOME="$work_dir/home"
export XDG_DATA_HOME="$work_dir/data"
export XDG_CONFIG_HOME="$work_dir/config"
export XDG_RUNTIME_DIR="$work_dir/run"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
exec dbus-run-session -- sh -c '
    printf "%s" "kelvaro-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
    exec "$@"' sh "$test_exe" "$@"
