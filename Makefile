# The two commands of the README. Both set up what they need on a fresh Debian machine.
#   make play   builds the runner and plays the sample game headless
#   make test   builds everything and runs the test suite
PRESET      ?= dev
BUILD_DIR   := build/$(PRESET)
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)
PLAY_ARGS   ?= --script content/demo/play.script --bundle-speed 4096

# Debian packages the build needs.
PACKAGES := build-essential cmake ninja-build g++ clang \
            nlohmann-json3-dev libspdlog-dev libfmt-dev libbox2d-dev libcli11-dev \
            libgtest-dev libgmock-dev googletest libbenchmark-dev
# And `make fuzz`: clang's libFuzzer and sanitizer runtimes.
FUZZ_PACKAGES := $(PACKAGES) libclang-rt-14-dev

# make fuzz: every target for FUZZ_SECONDS, FUZZ_PARALLEL at a time, seeded from the sample game,
# the test fixtures and fuzz/; what a target finds lands in build/fuzz/artifacts/<target>/.
FUZZ_TARGETS  ?= scene record template game_json remote_config preferences script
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

play: build
	@$(BUILD_DIR)/apps/orvo-play/orvo-play content/demo $(PLAY_ARGS)

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

bench: PRESET := release
bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "== $$b"; $$b; done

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
