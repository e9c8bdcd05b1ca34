# The two commands of the README. Both set up what they need on a fresh Debian machine.
#   make play   builds the runner and plays the sample game headless
#   make test   builds everything and runs the test suite
PRESET      ?= dev
BUILD_DIR   := build/$(PRESET)
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)
PLAY_ARGS   ?= --script content/demo/play.script --bundle-speed 4096

# Debian packages the build needs.
PACKAGES := build-essential cmake ninja-build g++ clang
PACKAGES += nlohmann-json3-dev libspdlog-dev libfmt-dev libbox2d-dev libcli11-dev
PACKAGES += libgtest-dev libgmock-dev googletest libbenchmark-dev
PACKAGES += libutfcpp-dev
PACKAGES += librecast-dev
PACKAGES += libxxhash-dev
# Sound: libsndfile decodes the clips (with its Ogg Vorbis support), SDL2 plays them.
PACKAGES += pkg-config libsndfile1-dev libsdl2-dev

.PHONY: play test deps configure build bench asan clean

deps:
	@./.ci/deps.sh $(PACKAGES)

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	@$(BUILD_DIR)/apps/orvo-play/orvo-play content/demo $(PLAY_ARGS)

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

bench: PRESET := release
bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	@rm -rf build
