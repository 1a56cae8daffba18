# The two commands of the README:
#   make run   installs what is missing, builds the program and its data, starts it
#   make test  installs what is missing, builds everything and runs every test
# and the Debian package: make package (build/package/brovik_<version>_<arch>.deb);
# the long random-input soak: make soak (README, "Soak");
# the page for browsers: make web (build/web), make web-run serves it on a local address.
JOBS ?= $(shell nproc)
RUN_DIR := build/run
TEST_DIR := build/test
FUZZ_DIR := build/fuzz
PACKAGE_DIR := build/package
SOAK_DIR := build/soak
SOAK_EVENTS ?= 1000000
SOAK_SEED ?= 1
WEB_DIR := build/web
WEB_WASM_DIR := build/web-wasm
# The native build whose tools make the page's data (and its text font); `make test` hands it
# its own.
WEB_NATIVE_DIR ?= $(RUN_DIR)
WEB_PORT ?= 8000
# emcc is Python and runs node tools: Debian's Python, Debian's node modules.
WEB_ENV := NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs EMSDK_PYTHON=/usr/bin/python3

.PHONY: run test bootstrap build-run build-test build-fuzz fuzz clean format

bootstrap:
	@bash scripts/bootstrap

build-run: bootstrap
	cmake -S . -B $(RUN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBROVIK_TESTS=OFF -DBROVIK_BENCH=OFF
	cmake --build $(RUN_DIR) -j $(JOBS) --target brovik data

run: build-run
	cd $(RUN_DIR)/data && ../brovik

build-test: bootstrap
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DBROVIK_SANITIZE=ON -DBROVIK_WEB_TESTS=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

build-fuzz: bootstrap
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBROVIK_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_DIR) -j $(JOBS)

test: build-test build-fuzz
	$(MAKE) web WEB_NATIVE_DIR=$(TEST_DIR)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)
	cd $(FUZZ_DIR) && ctest --output-on-failure -j $(JOBS)

.PHONY: package
package: bootstrap
	cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DBROVIK_TESTS=OFF -DBROVIK_BENCH=OFF
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	cmake --build $(PACKAGE_DIR) --target package

# The page: the same program built again with emscripten, its libraries from the cache that
# scripts/web-deps keeps outside the checkout (built there when missing).
.PHONY: web web-native web-run
web-native: bootstrap
	@[ -f $(WEB_NATIVE_DIR)/CMakeCache.txt ] || cmake -S . -B $(WEB_NATIVE_DIR) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBROVIK_TESTS=OFF -DBROVIK_BENCH=OFF
	cmake --build $(WEB_NATIVE_DIR) -j $(JOBS) --target data rom_font

web: web-native
	deps=$$($(WEB_ENV) scripts/web-deps) && mkdir -p $(WEB_WASM_DIR) && \
	ln -sfn $$deps $(WEB_WASM_DIR)/deps && \
	export $(WEB_ENV) PKG_CONFIG_LIBDIR=$(abspath $(WEB_WASM_DIR))/deps/lib/pkgconfig PKG_CONFIG_PATH= && \
	emcmake cmake -S . -B $(WEB_WASM_DIR) -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DCMAKE_FIND_ROOT_PATH=$(abspath $(WEB_WASM_DIR))/deps \
	  -DBROVIK_NATIVE_BUILD=$(abspath $(WEB_NATIVE_DIR)) -DBROVIK_WEB_OUT=$(abspath $(WEB_DIR)) && \
	cmake --build $(WEB_WASM_DIR) -j $(JOBS) --target web

web-run: web
	/usr/bin/python3 web/serve.py $(WEB_DIR) $(WEB_PORT)

clean:
	rm -rf build

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# The long soak: the whole program on a seeded stream of SOAK_EVENTS random keys and clicks.
# Its scratch copy of the data lives in memory (/dev/shm) when the machine has it, since every
# fact and settings write waits for the disk; without the allocator's per-thread cache the heap
# in use it reports after each program run is exact.
.PHONY: soak
soak: bootstrap
	cmake -S . -B $(SOAK_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBROVIK_BENCH=OFF
	cmake --build $(SOAK_DIR) -j $(JOBS) --target soak
	cd $(SOAK_DIR) && TMPDIR=$$(if [ -d /dev/shm ]; then echo /dev/shm; else echo $${TMPDIR:-/tmp}; fi) \
	  GLIBC_TUNABLES=glibc.malloc.tcache_count=0 \
	  tests/soak --seed $(SOAK_SEED) --events $(SOAK_EVENTS) --progress 100000
