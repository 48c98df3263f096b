#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test Vandrel. Idempotent.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config ccache python3
  libwxgtk3.2-dev libgtest-dev xvfb xauth x11-utils
  openbox # a window manager for the start-up test (wx shows windows differently under one)
  zlib1g-dev libpng-dev libjpeg-dev libtiff-dev libexpat1-dev libagg-dev
  libxml2-utils locales libcanberra-dev libx11-dev
  unrtf # an RTF reader of other hands, for the tests of the RTF the program writes
  libreoffice-calc-nogui # writes the CSV files the import tests read back, reads back the spreadsheet page Save View writes
  galculator # the small desktop calculator Tools > Calculator starts where the desktop has none
  mariadb-server mariadb-client # the SQL dump is loaded into a server of the tests' own
  libcurl4-openssl-dev openssl # the web client and the certificates its tests make
  ca-certificates # the authorities the web client checks a server's certificate against
  shared-mime-info desktop-file-utils xdg-utils # the user's file association and the tools that check it
  libglib2.0-bin # gio launch: starts the associated program from its desktop entry as the desktop does
  libcairo2-dev # the printing tests print into PDF files through cairo
  poppler-utils # and read those files back
  fonts-liberation2 # the printed list's "Arial"
  wx3.2-i18n # wxWidgets' own texts (standard buttons, the save question, the preview) in German
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# Tests check that numbers keep "." under a locale whose decimal separator is ",".
need_locale=0
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then need_locale=1; fi
[ ${#missing[@]} -eq 0 ] && [ $need_locale -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  [ ${#missing[@]} -eq 0 ] && exit 0 # the extra locale only helps some tests
  echo "install-deps: missing packages: ${missing[*]} (run as root to install them)" >&2
  exit 1
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  # right after boot the daily upgrade often holds the lock: wait for it rather than fail
  lock=(-o DPkg::Lock::Timeout=900)
  apt-get "${lock[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if [ $need_locale -eq 1 ]; then
  localedef -i de_DE -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1 || echo "install-deps: could not make the de_DE.UTF-8 locale" >&2
fi
