# The two commands for a new user: `make run` and `make test`.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test test-sanitize bench fuzz soak clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

# Builds the game, the simulator, the tests and the assets (assets/g01.bmp, assets/w01.wav ...).
build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	cd assets && ../$(BUILD)/luminario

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

# Fuzzes the WAV reader with libFuzzer and AddressSanitizer (clang) for FUZZ_SECONDS (default 60).
fuzz:
	bash scripts/fuzz.sh

clean:
	rm -rf build build-asan build-fuzz
