#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run, if any are missing; with
# --packaging instead those that check the Debian package (make deb), with --fuzzing the compiler
# of the fuzzers (make fuzz). Packages named as arguments are wanted too (`make clang` asks for
# clang).
#
# It installs the missing packages and changes nothing else: no recommended extras, no upgrade of
# what they do not need. Before installing, apt simulates the installation, and when a missing
# package needs a newer version of one that is already installed (a -dev package must match its
# library's version exactly, so a fresh machine whose libraries lag behind its archive needs them),
# it names those upgrades. LUMINARIO_NO_UPGRADES=1 (make ... NO_UPGRADES=1) stops it there instead.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libx11-dev libcairo2-dev
  libcli11-dev nlohmann-json3-dev libssl-dev libzstd-dev zlib1g-dev
  fonts-liberation2 fonts-ipafont-gothic
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool openbox
  help2man appstream desktop-file-utils
  clang-format
)
case "${1:-}" in
  --packaging) packages=(lintian) ;;
  --fuzzing) packages=(clang) ;;
  *) packages+=("$@") ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get update -qq

# "Inst NAME [INSTALLED VERSION] (NEW VERSION ...)": a bracketed version is an upgrade.
upgrades=$(LC_ALL=C apt-get -s install --no-install-recommends "${missing[@]}" | awk '/^Inst [^ ]+ \[/ {print $2}')
if [ -n "$upgrades" ]; then
  if [ "${LUMINARIO_NO_UPGRADES:-0}" = 1 ]; then
    echo "Installing them would also upgrade these installed packages, which they need:" >&2
    echo "$upgrades" | sed 's/^/  /' >&2
    echo "Nothing was installed (NO_UPGRADES=1). Install them yourself: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "They need newer versions of these installed packages, and only these are upgraded:" >&2
  echo "$upgrades" | sed 's/^/  /' >&2
fi
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
