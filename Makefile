# The two commands of the README. Both set up what they need on a fresh Debian machine.
#   make play   builds the runner and plays the sample game: in a window when there is a display,
#               otherwise headless from its script, writing pictures of its scenes
#   make test   builds everything and runs the test suite
PRESET      ?= dev
BUILD_DIR   := build/$(PRESET)
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)
PLAY_ARGS   ?= --script content/demo/play.script --bundle-speed 4096
PICTURES    := $(BUILD_DIR)/play-pictures
PLAYER      := $(BUILD_DIR)/apps/orvo-play/orvo-play

# Debian packages the build needs.
PACKAGES := build-essential cmake ninja-build g++ clang
PACKAGES += nlohmann-json3-dev libspdlog-dev libfmt-dev libbox2d-dev libcli11-dev
PACKAGES += libgtest-dev libgmock-dev googletest libbenchmark-dev
PACKAGES += libutfcpp-dev
PACKAGES += librecast-dev
PACKAGES += libxxhash-dev
# Conversations cut their texts into sentences with ICU's regular expressions.
PACKAGES += libicu-dev
# Sound: libsndfile decodes the clips (with its Ogg Vorbis support), SDL2 plays them.
PACKAGES += pkg-config libsndfile1-dev libsdl2-dev
# Drawing and the window: SDL2 with its image and font libraries, the font; the window test runs
# under Xvfb, clicks with xdotool and takes its picture with xwd; the sample's art is made from SVG.
PACKAGES += libsdl2-image-dev libsdl2-ttf-dev fonts-dejavu-core
PACKAGES += xvfb xdotool x11-apps imagemagick libx11-dev librsvg2-bin
# The content schema that `orvo-play schema` writes is checked by Debian's JSON Schema validator.
PACKAGES += python3-jsonschema
# And `make fuzz`: clang's libFuzzer and sanitizer runtimes.
FUZZ_PACKAGES := $(PACKAGES) libclang-rt-14-dev

# make fuzz: every target for FUZZ_SECONDS, FUZZ_PARALLEL at a time, seeded from the sample game,
# the test fixtures and fuzz/; what a target finds lands in build/fuzz/artifacts/<target>/.
FUZZ_TARGETS  ?= scene record template game_json remote_config preferences script translation save
FUZZ_SECONDS  ?= 60
FUZZ_PARALLEL ?= 2
FUZZ_BUILD    := build/fuzz
FUZZ_SEEDS    := content/demo tests/fixtures tests/apps/scripts fuzz/seeds fuzz/regressions

.PHONY: play test deps configure build bench asan clean fuzz fuzz-build

deps:
	@./.ci/deps.sh $(PACKAGES)

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the runner is built. Without a display, or when no window opens, the script plays headless.
play: configure
	@cmake --build $(BUILD_DIR) --target orvo-play -j $(JOBS)
	@code=2; \
	if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "Playing the sample game in a window; close it to end."; \
	  $(PLAYER) content/demo --window; code=$$?; \
	fi; \
	if [ $$code -ne 2 ]; then exit $$code; fi; \
	rm -rf $(PICTURES); \
	$(PLAYER) content/demo $(PLAY_ARGS) --screenshots $(PICTURES) || exit $$?; \
	echo "No window: played headless. Pictures of the scenes it opened are in $(PICTURES)/"

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

bench: PRESET := release
# The drawing benchmark also measures a window, under a virtual X server when there is no display.
bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "== $$b"; \
	  if [ "$${b##*/}" = render_bench ] && [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	    xvfb-run -a -s "-screen 0 1280x720x24" $$b; else $$b; fi; done

fuzz-build:
	@./.ci/deps.sh $(FUZZ_PACKAGES)
	@$(MAKE) --no-print-directory build PRESET=dev
	@cmake --preset fuzz >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	@$(MAKE) --no-print-directory -k -j $(FUZZ_PARALLEL) $(addprefix fuzz-run-,$(FUZZ_TARGETS))

fuzz-run-%:
	@mkdir -p $(FUZZ_BUILD)/corpus/$* $(FUZZ_BUILD)/artifacts/$*
	@build/dev/fuzz/orvo-fuzz-replay --seeds $(FUZZ_BUILD)/seeds/$* $* $(FUZZ_SEEDS) >/dev/null
	@$(FUZZ_BUILD)/fuzz/fuzz_$* $(FUZZ_BUILD)/corpus/$* $(FUZZ_BUILD)/seeds/$* \
	  -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
	  -artifact_prefix=$(FUZZ_BUILD)/artifacts/$*/ > $(FUZZ_BUILD)/$*.log 2>&1; \
	  status=$$?; echo "== $*: $$(grep -E '^stat::number_of_executed_units' $(FUZZ_BUILD)/$*.log | \
	  sed 's/.*: *//') executions, $$(ls $(FUZZ_BUILD)/artifacts/$* | wc -l) findings (log: $(FUZZ_BUILD)/$*.log)"; \
	  exit $$status

clean:
	@rm -rf build
