#!/usr/bin/env bash
# Makes the Debian package luminario_VERSION-1_ARCH.deb from a built tree: `make install` staged in
# Debian's layout for games (/usr/games, /usr/share/games/luminario), the programs stripped,
# Debian's copyright, changelog and lintian overrides beside them, then packed by CPack, whose
# dpkg-shlibdeps finds the libraries the package depends on. Prints the package's path.
# Usage: scripts/make-deb.sh BUILD-DIR OUTPUT-DIR
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD-DIR OUTPUT-DIR" >&2
  exit 2
fi
build=$(realpath "$1")
out=$(realpath "$2")
source=$(realpath "$(dirname "$0")/..")

stage=$(mktemp -d "$build/deb-stage.XXXXXX")
trap 'rm -rf "$stage"' EXIT
root="$stage/root"
make -s -C "$source" install BUILD="$build" DESTDIR="$root" \
  PREFIX=/usr BINDIR=/usr/games DATADIR=/usr/share/games/luminario >/dev/null
# As dh_strip does: no symbols, no compiler notes.
strip --strip-unneeded --remove-section=.comment --remove-section=.note \
  "$root/usr/games/luminario" "$root/usr/games/luminario-sim"
doc="$root/usr/share/doc/luminario"
install -d "$doc"
install -m 644 "$source/data/debian/copyright" "$doc/copyright"
gzip -9n < "$source/data/debian/changelog" > "$doc/changelog.Debian.gz"
chmod 644 "$doc/changelog.Debian.gz"
install -D -m 644 "$source/data/debian/lintian-overrides" "$root/usr/share/lintian/overrides/luminario"

cpack --config "$build/CPackConfig.cmake" -B "$stage/cpack" -D "CPACK_INSTALLED_DIRECTORIES=$root;/" >/dev/null
for deb in "$stage"/cpack/*.deb; do
  mv "$deb" "$out/"
  echo "$out/$(basename "$deb")"
done
