#!/usr/bin/env bash
# Installs the Debian packages this project builds and tests with, when any
# is missing.  Runs as root on a fresh machine (or through sudo).
set -euo pipefail

packages=(
  cmake ninja-build pkg-config g++ binutils
  python3                            # the include direction check
  g++-multilib gcc-multilib          # the i386 build
  qemu-user-static                   # runs the i386 tests
  mingw-w64                          # the win32 build: the real .gau DLLs
  clang libclang-rt-14-dev           # libFuzzer targets
  googletest libgtest-dev libbenchmark-dev
  libcairo2-dev fonts-dejavu-core    # the art generator
  fonts-dseg fonts-liberation2       # the bench's pictures: digital and plain faces
  nlohmann-json3-dev                 # the bench's JSON output
  libfast-float-dev                  # decimal reading in the modules (header-only)
  libsndfile1-dev                    # sound files read and written by the tests and the bench
  espeak-ng sox                      # the sound assets' generator: spoken callouts, resampled
  libcpp-httplib-dev                 # gaugebench serve: the live panel's HTTP server
  chromium chromium-driver           # the live panel's test in a real headless browser
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi
