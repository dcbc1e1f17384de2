#!/usr/bin/env bash
# Runs a Windows program under Wine on a machine whose kernel runs no
# 32-bit programs: inside a Debian guest booted by qemu under plain
# emulation, in a 32-bit Wine prefix kept in the guest's image.
#
#   scripts/wine.sh [--share DIR] [--timeout SECONDS] -- PROGRAM [ARGS...]
#
# DIR (default: the current folder) is the guest's current folder and is
# seen there under the same path as here, so PROGRAM, its arguments and the
# files it writes are named as on this machine (they must lie inside DIR).
# The program's standard output and error come back here as it wrote them,
# and its exit code is this script's.  WINEDEBUG, where set, is Wine's there.  A missing package, a failed boot or a
# guest that hangs is a message on standard error and a non-zero exit:
#   2   bad arguments, 3   no guest image could be made,
#   4   the guest did not boot or did not finish within the time.
#
# The image is made from Debian packages on first use (debootstrap, then
# wine and wine32 inside it, then one boot to create the prefix) and kept in
# GAUGE_WINE_CACHE (default ~/.cache/gaugebench-wine), made again when the
# part of this script that makes it changes.  Every run starts from the image as made: what a run
# writes inside the guest, but for DIR, is gone when it ends.
set -euo pipefail

usage() {
  grep -m 1 '^#   scripts/wine.sh' "$0" | sed 's/^#   /usage: /' >&2
  exit 2
}

share=$PWD
timeout_s=600
while (($#)); do
  case "$1" in
    --share) (($# >= 2)) || usage; share=$2; shift 2 ;;
    --timeout) (($# >= 2)) || usage; timeout_s=$2; shift 2 ;;
    --) shift; break ;;
    *) usage ;;
  esac
done
(($#)) || usage
given=$share
[[ "$timeout_s" =~ ^[0-9]+$ ]] && ((timeout_s > 0)) || usage
share=$(cd "$share" 2>/dev/null && pwd -P) || { echo "wine.sh: no such folder: $given" >&2; exit 2; }

fail() {
  echo "wine.sh: $2" >&2
  exit "$1"
}

for tool in qemu-system-x86_64 debootstrap mkfs.ext4 sha256sum; do
  command -v "$tool" >/dev/null || PATH=$PATH:/usr/sbin:/sbin command -v "$tool" >/dev/null ||
    fail 3 "$tool is missing (Debian packages qemu-system-x86, debootstrap, e2fsprogs; scripts/setup.sh installs them)"
done
export PATH=$PATH:/usr/sbin:/sbin

cache=${GAUGE_WINE_CACHE:-$HOME/.cache/gaugebench-wine}

# ---------------------------------------------------------------------------
# The guest's own start: mounts, the dummy sound card, the command of the
# run from the run folder, its exit code back, power off.
guest_init() {
  cat <<'EOF'
#!/bin/bash
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev 2>/dev/null
mkdir -p /dev/pts /dev/shm && mount -t devpts devpts /dev/pts && mount -t tmpfs shm /dev/shm
mount -t tmpfs tmp /tmp
mount -o remount,rw /
modprobe 9pnet_virtio && modprobe 9p
mkdir -p /run/gauge
mount -t 9p -o trans=virtio,version=9p2000.L,msize=262144 run /run/gauge
modprobe snd-dummy 2>/dev/null
if [ -f /run/gauge/setup ]; then
  # Made once with the image: the 32-bit prefix, windows without a display.
  export WINEPREFIX=/opt/wine WINEARCH=win32 WINEDEBUG=-all HOME=/root WINEDLLOVERRIDES='mscoree=;mshtml='
  wineboot -i > /run/gauge/stdout 2> /run/gauge/stderr
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >> /run/gauge/stdout 2>> /run/gauge/stderr
  # A program that crashes ends with Wine's report, not in a debugger no one can see.
  wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f \
    >> /run/gauge/stdout 2>> /run/gauge/stderr
  wineserver -w
  echo $? > /run/gauge/rc
else
  share=$(cat /run/gauge/share)
  mkdir -p "$share"
  mount -t 9p -o "$(cat /run/gauge/share_options)" share "$share"
  cd "$share"
  # No debugger: a program that crashes ends with Wine's report.
  export WINEPREFIX=/opt/wine WINEARCH=win32 WINEDEBUG=$(cat /run/gauge/winedebug) HOME=/root WINEDLLOVERRIDES=winedbg.exe=d
  . /run/gauge/command
  set +e
  timeout "$(cat /run/gauge/timeout)" wine "${command[@]}" > /run/gauge/stdout 2> /run/gauge/stderr
  rc=$?
  wineserver -k 2>/dev/null
  echo $rc > /run/gauge/rc
fi
sync
umount /run/gauge 2>/dev/null
echo o > /proc/sysrq-trigger
sleep 30
EOF
}

# Boots the image with the run folder `run` (and the share, when given),
# waiting at most `seconds`.
boot() {
  local run=$1 seconds=$2 share_dir=${3:-}
  local args=(-accel tcg,thread=multi -cpu max,smap=off,smep=off -m 2G -smp 2 -nographic -no-reboot
              -kernel "$image_dir/vmlinuz" -initrd "$image_dir/initrd.img"
              -append "root=/dev/vda rw console=ttyS0 panic=1 quiet init=/sbin/gauge-init"
              -drive "file=$image_dir/disk.img,format=raw,if=virtio"
              -virtfs "local,path=$run,mount_tag=run,security_model=none"
              -nic none -serial "file:$run/console" -monitor none -display none)
  if [ -n "$share_dir" ]; then
    args+=(-snapshot -virtfs "local,path=$share_dir,mount_tag=share,security_model=none")
  fi
  timeout --kill-after=10 "$seconds" qemu-system-x86_64 "${args[@]}" </dev/null >"$run/qemu.log" 2>&1 || true
}

make_image() {
  local work=$cache/making
  rm -rf "$work" && mkdir -p "$work"
  local root=$work/root
  echo "wine.sh: making the guest image in $image_dir (once; a few minutes)" >&2
  debootstrap --variant=minbase --include=linux-image-amd64,initramfs-tools,kmod,udev,ca-certificates \
    bookworm "$root" http://deb.debian.org/debian >"$work/debootstrap.log" 2>&1 ||
    fail 3 "debootstrap failed: see $work/debootstrap.log"
  chroot "$root" /bin/bash -c '
    set -e
    dpkg --add-architecture i386
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends wine wine32:i386 wine64 alsa-utils
    apt-get clean
    rm -rf /var/lib/apt/lists/*' >"$work/packages.log" 2>&1 ||
    fail 3 "installing wine in the guest failed: see $work/packages.log"
  guest_init >"$root/sbin/gauge-init"
  chmod 755 "$root/sbin/gauge-init"
  mkdir -p "$root/opt/wine"
  local kernel initrd
  kernel=$(ls "$root"/boot/vmlinuz-* | tail -n 1)
  initrd=$(ls "$root"/boot/initrd.img-* | tail -n 1)
  [ -f "$kernel" ] && [ -f "$initrd" ] || fail 3 "the guest has no kernel or initrd in /boot"
  mkdir -p "$work/image"
  cp "$kernel" "$work/image/vmlinuz"
  cp "$initrd" "$work/image/initrd.img"
  mkfs.ext4 -q -F -d "$root" "$work/image/disk.img" 8G >"$work/mkfs.log" 2>&1 ||
    fail 3 "mkfs.ext4 failed: see $work/mkfs.log"
  rm -rf "$root"
  # One boot makes the prefix inside the image itself.
  local setup=$work/setup
  mkdir -p "$setup" && touch "$setup/setup"
  local saved=$image_dir
  image_dir=$work/image
  boot "$setup" 900
  image_dir=$saved
  [ "$(cat "$setup/rc" 2>/dev/null)" = 0 ] ||
    fail 3 "creating the Wine prefix in the guest failed: see $setup/console and $setup/stderr"
  rm -rf "$image_dir"
  mv "$work/image" "$image_dir"
  rm -rf "$work"
  # Images made by older versions of this script.
  find "$cache" -mindepth 1 -maxdepth 1 -type d ! -name "$key" -exec rm -rf {} +
}

# The image is named by what makes it: a change to either function makes
# it again.
key=$(declare -f guest_init make_image | sha256sum | cut -c1-16)
image_dir=$cache/$key
mkdir -p "$cache"
if [ ! -f "$image_dir/disk.img" ]; then
  [ "$(id -u)" -eq 0 ] || fail 3 "making the guest image needs root (debootstrap and chroot)"
  (
    flock 9
    [ -f "$image_dir/disk.img" ] || make_image
  ) 9>"$cache/lock"
fi

# ---------------------------------------------------------------------------
# The run.
run=$(mktemp -d "${TMPDIR:-/tmp}/gaugebench-wine.XXXXXX")
trap 'rm -rf "$run"' EXIT
printf '%s\n' "$share" >"$run/share"
printf '%s\n' "$timeout_s" >"$run/timeout"
printf '%s\n' "${WINEDEBUG:--all}" >"$run/winedebug"
# Programs and DLLs are mapped from the share: without a page cache, pages
# past the first few hundred kilobytes of a large program read wrong.
printf '%s\n' "trans=virtio,version=9p2000.L,msize=262144,${GAUGE_WINE_SHARE_CACHE:-cache=loose}" >"$run/share_options"
{
  printf 'command=('
  printf '%q ' "$@"
  printf ')\n'
} >"$run/command"
# Boot, Wine's start and the power-off take their share on top of the program's.
boot "$run" $((timeout_s + 120)) "$share"
if [ ! -f "$run/rc" ]; then
  echo "wine.sh: the guest did not finish within $((timeout_s + 120)) s; its console ends:" >&2
  tail -n 20 "$run/console" >&2 2>/dev/null || true
  tail -n 5 "$run/qemu.log" >&2 2>/dev/null || true
  exit 4
fi
cat "$run/stdout"
# The dummy sound card plays to no one: Wine's ALSA driver says so at every
# sound, which tells nothing about the program.
grep -v '^ALSA lib pcm\.c:[0-9]*:(snd_pcm_recover) underrun occurred$' "$run/stderr" >&2 || true
rc=$(cat "$run/rc")
[ "$rc" = 124 ] && echo "wine.sh: the program ran out of its ${timeout_s} s" >&2
exit "$rc"
