#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  # toolchain
  g++ make cmake ninja-build ccache pkg-config mold
  # the release app's link, which places what the start uses side by side
  lld
  # Qt 6
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  # the app tests hand the window the focus and window-state changes a desktop's platform plugin reports
  qt6-base-private-dev
  qt6-qpa-plugins qt6-l10n-tools qt6-tools-dev-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtqml-workerscript
  qml6-module-qtquick-shapes qml6-module-qtquick-dialogs qml6-module-qtqml
  # the file chooser of the dialogs module lists folders with it
  qml6-module-qt-labs-folderlistmodel
  qt6-charts-dev qml6-module-qtcharts qt6-httpserver-dev qt6-svg-dev qt6-image-formats-plugins
  # in-app web pages (single sign-on, the first-login form)
  qml6-module-qtwebengine
  # in-app server pages of the UI core (QML WebView over its WebEngine backend)
  qml6-module-qtwebview qt6-webview-dev qt6-webengine-dev

  # libraries
  qcoro-qt6-dev libicu-dev libsimdjson-dev libsqlite3-dev libwebp-dev libplist-dev
  # the transfer decodes compressed answers itself (gzip and deflate through zlib, brotli, zstd)
  zlib1g-dev libbrotli-dev libzstd-dev
  qtkeychain-qt6-dev
  # device links: the calendar file, Bluetooth thermometers, positions for the shift reminders
  libical-dev qt6-connectivity-dev qt6-positioning-dev libqt6positioning6-plugins
  # keychain integration test
  gnome-keyring dbus dbus-x11 libsecret-tools
  # the screen reader test: a real display for the accessibility bridge, the accessibility bus and
  # Debian's AT-SPI bindings for python3
  xvfb at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  # lint: the formatter, clang-tidy, clang-query (which confirms the coroutine check's findings) and the
  # clang it preprocesses with; python3 runs its driver; qmllint comes with qt6-declarative-dev-tools
  clang-format-16 clang-tidy-16 clang-tools-16 clang-16 python3
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # fuzz targets (libFuzzer)
  clang-16 libclang-rt-16-dev
  # the desktop's address launcher and its registry of the apps that take an address (web pages, linked apps)
  xdg-utils
  # the theme font, and the emoji some texts of the app carry
  fonts-open-sans fonts-noto-color-emoji
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
