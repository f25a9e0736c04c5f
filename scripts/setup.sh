#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, when it is
# missing. Safe to run any number of times.
set -euo pipefail

# file: CPack reads the programs with it when it makes the Debian package.
# fonts-liberation2: a font that kerns more pairs, for the line-count tests.
packages=(cmake g++ make pkg-config qtbase5-dev libquazip1-qt5-dev libexpat1-dev python3 fonts-dejavu-core fonts-liberation2 file "$@")
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
