#!/usr/bin/env bash
# Installs the Debian packages the build needs; with "test" also those the tests need.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config
      libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-net1.2-dev libsdl-ttf2.0-dev
      fonts-dejavu-core libcairo2-dev libvorbis-dev libogg-dev)
if [ "${1:-}" = test ]; then
  pkgs+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick openbox
        desktop-file-utils appstream man-db dpkg-dev file libx11-dev universal-ctags)
fi
# The fuzz targets: clang with libFuzzer and the sanitizer runtimes.
if [ "${1:-}" = fuzz ]; then
  pkgs+=(clang-14 libclang-rt-14-dev)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
