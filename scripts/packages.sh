#!/usr/bin/env bash
# Installs the Debian packages the program, its tests, benchmarks and fuzz targets need.
set -euo pipefail
PKGS=(build-essential cmake ninja-build pkg-config
      qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite libtinyxml-dev libxxhash-dev libssl3 openssl
      libbenchmark-dev clang iso-codes libclang-rt-14-dev
      default-jdk-headless libpdfbox2-java libasm-java libzxing-core-java fonts-dejavu-core poppler-utils)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
