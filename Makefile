# Front door: `make run` builds and starts the program, `make test` builds and runs every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
RUN_DIR ?= run

.PHONY: all build run test bench clean

all: build

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The program works in $(RUN_DIR)/, which keeps yelt1.dat between runs and starts
# with a copy of the sample Al-data table.
run: build
	mkdir -p $(RUN_DIR)
	test -e $(RUN_DIR)/yeltal1.txt || cp data/yeltal1.txt $(RUN_DIR)/
	cd $(RUN_DIR) && ../$(BUILD_DIR)/yelt

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	@for bench in $(BUILD_DIR)/bench/*_bench; do echo "== $$(basename $$bench)"; $$bench || exit 1; done

clean:
	rm -rf $(BUILD_DIR)
