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
  libcairo2-dev fonts-dejavu-core    # the art generator, the bench's pictures
  libpng-dev                         # the live panel's quick PNGs
  libstb-dev                         # panel backgrounds: BMP files read (header-only, every build)
  libgeographiclib-dev               # the great-circle tests' independent reference
  fonts-dseg fonts-liberation2       # the bench's pictures: digital and plain faces
  nlohmann-json3-dev                 # the bench's JSON output
  libcli11-dev                       # gaugebench's command line (header-only, every build)
  libfast-float-dev                  # decimal reading in the modules (header-only)
  libsndfile1-dev                    # sound files read and written by the tests and the bench
  espeak-ng sox                      # the sound assets' generator: spoken callouts, resampled
  libcpp-httplib-dev                 # gaugebench serve: the live panel's HTTP server
  chromium chromium-driver           # the live panel's test in a real headless browser
  qemu-system-x86 debootstrap e2fsprogs  # scripts/wine.sh: the Debian guest that runs Wine
)

# The i386 bench draws pictures, writes sound and serves the live panel for
# the modules it runs, the Windows DLLs among them: the target's own
# libraries, from Debian's i386 architecture beside the native one.
i386_packages=(libcairo2-dev:i386 libpng-dev:i386 libsndfile1-dev:i386 libcpp-httplib-dev:i386)

missing=()
i386_missing=()
for p in "${i386_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || i386_missing+=("$p")
done
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]} + ${#i386_missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]} ${i386_missing[*]}"
  if ((${#i386_missing[@]})) && ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}" "${i386_missing[@]}"
fi
