#!/usr/bin/env bash
# Makes the two Debian packages of a built tree, as data/debian/control describes them: luminario,
# the game and its data where Debian keeps a game's (/usr/games, /usr/share/games/luminario), and
# luminario-sim, the simulator in /usr/bin with the guide to its trace. Each is `make install-game`
# or `make install-sim` staged in Debian's layout, then finished as debhelper would: the programs
# stripped, Debian's copyright and changelog beside them, documents over 4 kB compressed, the
# libraries its programs need found by dpkg-shlibdeps, its control file written by dpkg-gencontrol
# (the version from Debian's changelog), its checksums, and dpkg-deb packs it owned by root.
# Prints the packages' paths, one a line.
# Usage: scripts/make-deb.sh BUILD-DIR OUTPUT-DIR
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD-DIR OUTPUT-DIR" >&2
  exit 2
fi
build=$(realpath "$1")
out=$(realpath "$2")
source=$(realpath "$(dirname "$0")/..")
umask 022

# dpkg-shlibdeps and dpkg-gencontrol read debian/control and debian/changelog in the folder they
# run in, and each package is staged in debian/PACKAGE beside them.
work=$(mktemp -d "$build/deb-stage.XXXXXX")
trap 'rm -rf "$work"' EXIT
install -d "$work/debian"
cp "$source/data/debian/control" "$source/data/debian/changelog" "$work/debian/"
cd "$work"
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)

# package NAME MAKE-TARGET
package() {
  local name=$1 target=$2
  local root="debian/$name"
  make -s -C "$source" "$target" BUILD="$build" DESTDIR="$work/$root" \
    PREFIX=/usr GAMESDIR=/usr/games DATADIR=/usr/share/games/luminario >/dev/null
  local doc="$root/usr/share/doc/$name"
  install -d "$doc" "$root/DEBIAN"
  find "$doc" -type f -size +4k ! -name '*.gz' -exec gzip -9n {} +
  install -m 644 "$source/data/debian/copyright" "$doc/copyright"
  gzip -9n < "$source/data/debian/changelog" > "$doc/changelog.Debian.gz"
  chmod 644 "$doc/changelog.Debian.gz"

  local programs
  mapfile -t programs < <(find "$root/usr/bin" "$root/usr/games" -type f 2>/dev/null | sort)
  strip --strip-unneeded --remove-section=.comment --remove-section=.note "${programs[@]}"
  dpkg-shlibdeps -T"debian/$name.substvars" "${programs[@]}"
  dpkg-gencontrol -p"$name" -P"$root" -T"debian/$name.substvars"
  (cd "$root" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | LC_ALL=C sort -z | xargs -0 md5sum) \
    > "$root/DEBIAN/md5sums"
  chmod 644 "$root/DEBIAN/md5sums"
  dpkg-deb --root-owner-group --build "$root" "$out/${name}_${version}_${arch}.deb" >/dev/null
  echo "$out/${name}_${version}_${arch}.deb"
}

package luminario install-game
package luminario-sim install-sim
