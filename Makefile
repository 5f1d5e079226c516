# The two commands for a new user: `make run` and `make test`.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
JOBS ?= $(shell nproc)

# Where `make install` puts things; DESTDIR stages the whole tree elsewhere (for packaging). The
# simulator goes in BINDIR and the game in GAMESDIR, the same folder unless told otherwise (Debian
# keeps games in /usr/games).
PREFIX ?= /usr/local
DESTDIR ?=
BINDIR ?= $(PREFIX)/bin
GAMESDIR ?= $(BINDIR)
DATADIR ?= $(PREFIX)/share/luminario
DOCDIR ?= $(PREFIX)/share/doc/luminario-sim
MANDIR ?= $(PREFIX)/share/man
APPSDIR = $(PREFIX)/share/applications
ICONDIR = $(PREFIX)/share/icons/hicolor
METAINFODIR = $(PREFIX)/share/metainfo
METAINFO = io.github.luminario.Luminario.metainfo.xml
ICON_SIZES = 16 32 48 64 128 256
# What `make install` copies, all of it made by `make`: the game's and the simulator's.
GAME_BUILT = $(BUILD)/luminario $(BUILD)/man/luminario.6.gz \
  assets/g01.bmp $(foreach n,01 02 03 04 05 06 07 08 09 10 11 12 13,assets/w$(n).wav) \
  $(foreach size,$(ICON_SIZES),assets/luminario-$(size).png)
SIM_BUILT = $(BUILD)/luminario-sim $(BUILD)/man/luminario-sim.1.gz
# The Debian packages `make deb` makes here, versioned by Debian's changelog.
DEB_VERSION = $(shell dpkg-parsechangelog -l data/debian/changelog -S Version)
DEB_ARCH = $(shell dpkg --print-architecture)
DEBS = luminario_$(DEB_VERSION)_$(DEB_ARCH).deb luminario-sim_$(DEB_VERSION)_$(DEB_ARCH).deb

.PHONY: all deps configure build run test test-sanitize bench fuzz soak clean install install-game install-sim \
  uninstall uninstall-game uninstall-sim deb \
  format format-check clang

all: build

deps:
	@LUMINARIO_NO_UPGRADES=$(NO_UPGRADES) bash scripts/install-deps.sh $(EXTRA_DEPS)

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

# Builds the game, the simulator, the tests and the assets (assets/g01.bmp, assets/w01.wav ...).
build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only what playing needs: the game, its pictures and sounds.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target luminario assets
	cd assets && ../$(BUILD)/luminario

# `make install` installs what `make` built and builds nothing: under sudo a build would leave
# files in the tree that the user can no longer change. It checks first that all of $(1) was built.
define check_built
@missing=""; for f in $(1); do [ -f "$$f" ] || missing="$$missing $$f"; done; \
if [ -n "$$missing" ]; then echo "make $@: not built:$$missing" >&2; \
  echo "Run make first (as yourself, not as root), then make $@." >&2; exit 1; fi
endef

# The game in GAMESDIR, its pictures and sounds in DATADIR, a desktop entry that starts the game on
# its data folder, the icon in the desktop's icon theme, the manual page luminario(6) and the
# AppStream metainfo.
define install_game
install -d "$(DESTDIR)$(GAMESDIR)" "$(DESTDIR)$(DATADIR)" "$(DESTDIR)$(APPSDIR)" "$(DESTDIR)$(MANDIR)/man6" \
  "$(DESTDIR)$(METAINFODIR)"
install -m 755 $(BUILD)/luminario "$(DESTDIR)$(GAMESDIR)/"
install -m 644 assets/g01.bmp assets/w*.wav assets/luminario-*.png "$(DESTDIR)$(DATADIR)/"
install -m 644 $(BUILD)/man/luminario.6.gz "$(DESTDIR)$(MANDIR)/man6/"
install -m 644 data/$(METAINFO) "$(DESTDIR)$(METAINFODIR)/"
sed -e 's|@BINDIR@|$(GAMESDIR)|g' -e 's|@DATADIR@|$(DATADIR)|g' data/luminario.desktop.in \
  > "$(DESTDIR)$(APPSDIR)/luminario.desktop"
chmod 644 "$(DESTDIR)$(APPSDIR)/luminario.desktop"
for size in $(ICON_SIZES); do \
  install -D -m 644 assets/luminario-$$size.png "$(DESTDIR)$(ICONDIR)/$${size}x$${size}/apps/luminario.png" || exit 1; \
done
endef

# The simulator in BINDIR, its manual page luminario-sim(1), the guide to its trace in DOCDIR.
define install_sim
install -d "$(DESTDIR)$(BINDIR)" "$(DESTDIR)$(MANDIR)/man1" "$(DESTDIR)$(DOCDIR)"
install -m 755 $(BUILD)/luminario-sim "$(DESTDIR)$(BINDIR)/"
install -m 644 $(BUILD)/man/luminario-sim.1.gz "$(DESTDIR)$(MANDIR)/man1/"
install -m 644 docs/trace-format.md "$(DESTDIR)$(DOCDIR)/"
endef

install:
	$(call check_built,$(GAME_BUILT) $(SIM_BUILT))
	$(install_game)
	$(install_sim)

install-game:
	$(call check_built,$(GAME_BUILT))
	$(install_game)

install-sim:
	$(call check_built,$(SIM_BUILT))
	$(install_sim)

uninstall: uninstall-game uninstall-sim

uninstall-game:
	rm -f "$(DESTDIR)$(GAMESDIR)/luminario" "$(DESTDIR)$(APPSDIR)/luminario.desktop"
	rm -f "$(DESTDIR)$(MANDIR)/man6/luminario.6.gz" "$(DESTDIR)$(METAINFODIR)/$(METAINFO)"
	rm -f "$(DESTDIR)$(DATADIR)"/g01.bmp "$(DESTDIR)$(DATADIR)"/w*.wav "$(DESTDIR)$(DATADIR)"/luminario-*.png
	-rmdir "$(DESTDIR)$(DATADIR)" 2>/dev/null
	for size in $(ICON_SIZES); do rm -f "$(DESTDIR)$(ICONDIR)/$${size}x$${size}/apps/luminario.png"; done

uninstall-sim:
	rm -f "$(DESTDIR)$(BINDIR)/luminario-sim" "$(DESTDIR)$(MANDIR)/man1/luminario-sim.1.gz"
	rm -f "$(DESTDIR)$(DOCDIR)/trace-format.md"
	-rmdir "$(DESTDIR)$(DOCDIR)" 2>/dev/null

# The two Debian packages luminario (the game) and luminario-sim (the simulator) in this folder,
# checked by lintian and appstreamcli. Their programs are built in DEB_BUILD with Debian's
# hardening flags (dpkg-buildflags, hardening=+all: fortified functions, stack protector,
# relocations read-only and bound at start, position-independent); CMake takes no CPPFLAGS, so
# _FORTIFY_SOURCE goes in with the C++ flags. Any hardening note of lintian fails the packages.
DEB_BUILD ?= build-deb
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
DEB_CXXFLAGS = $(shell $(DEB_FLAGS) CPPFLAGS) $(shell $(DEB_FLAGS) CXXFLAGS)
DEB_LDFLAGS = $(shell $(DEB_FLAGS) LDFLAGS)
deb: deps
	@LUMINARIO_NO_UPGRADES=$(NO_UPGRADES) bash scripts/install-deps.sh --packaging
	@cmake -S . -B $(DEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="$(DEB_CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(DEB_LDFLAGS)" >/dev/null
	@cmake --build $(DEB_BUILD) -j $(JOBS) --target luminario luminario-sim assets manuals
	bash scripts/make-deb.sh $(DEB_BUILD) .
	lintian --fail-on error,warning $(DEBS)
	@if lintian --tags hardening-no-fortify-functions,hardening-no-bindnow,hardening-no-relro,hardening-no-pie \
	  $(DEBS) | grep .; then echo "make deb: the programs are not hardened" >&2; exit 1; fi
	appstreamcli validate --no-net data/$(METAINFO)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=Debug -DLUMINARIO_SANITIZE=ON -DLUMINARIO_WERROR=ON"

bench: build
	bash scripts/bench.sh $(BUILD)

# A million games of the simulator built with AddressSanitizer and UndefinedBehaviorSanitizer;
# any report stops it with a non-zero status. Not part of `make test`.
SOAK_GAMES ?= 1000000
soak:
	$(MAKE) configure BUILD=build-asan CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=Debug -DLUMINARIO_SANITIZE=ON -DLUMINARIO_WERROR=ON"
	cmake --build build-asan -j $(JOBS) --target luminario-sim assets
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  build-asan/luminario-sim --games $(SOAK_GAMES) --no-progress

# Fuzzes the WAV reader and the summary reader with libFuzzer and AddressSanitizer (clang) for
# FUZZ_SECONDS each (default 60); the fuzzers are built in build-fuzz from the programs' libraries.
FUZZ_SECONDS ?= 60
fuzz:
	BUILD=$(BUILD) FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) LUMINARIO_NO_UPGRADES=$(NO_UPGRADES) bash scripts/fuzz.sh

# The project's own C++ sources, laid out by clang-format after .clang-format.
CLANG_FORMAT ?= clang-format
FORMAT_DIRS = app bench command_line form fuzz layout machine platform sim sound tests toolkit tools
FORMAT_FILES = $(shell find $(FORMAT_DIRS) -name '*.cpp' -o -name '*.h' | sort)

format:
	@LUMINARIO_NO_UPGRADES=$(NO_UPGRADES) bash scripts/install-deps.sh
	$(CLANG_FORMAT) -i $(FORMAT_FILES)

# Fails, naming every line, when a source is not laid out as `make format` would lay it out.
format-check:
	@LUMINARIO_NO_UPGRADES=$(NO_UPGRADES) bash scripts/install-deps.sh
	$(CLANG_FORMAT) --dry-run --Werror $(FORMAT_FILES)

# Everything built with clang as well, warnings as errors: each compiler warns of what the other
# lets through. Compiled through ccache when it is installed.
CCACHE_LAUNCHER = $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
clang:
	$(MAKE) build BUILD=build-clang EXTRA_DEPS=clang CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=Debug -DLUMINARIO_LTO=OFF \
	  -DLUMINARIO_WERROR=ON -DCMAKE_CXX_COMPILER=clang++ $(CCACHE_LAUNCHER)"

clean:
	rm -rf build build-asan build-clang build-fuzz build-deb luminario_*.deb luminario-sim_*.deb
