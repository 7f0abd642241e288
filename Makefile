# make run   installs what is missing, builds, runs the example job in pwhost
# make test  installs what is missing, builds, runs every test through CTest
# make fuzz  builds the fuzz targets with clang and libFuzzer, runs each FUZZ_SECONDS
#
# Installing and building print a line each (and the build's progress); their whole
# output goes to $(BUILD)/logs/ and shows only when they fail. V=1 shows it as it comes.

BUILD   ?= build
JOBS    ?= $(shell nproc)
WERROR  ?= ON
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS    ?= 1
# Debian packages the build and the tests need.
PACKAGES = g++ cmake make pkg-config libgtest-dev libgmock-dev \
           libcgal-dev libgmp-dev libmpfr-dev libboost-dev libpugixml-dev libxlsxwriter-dev \
           python3-ezdxf python3-openpyxl
# and the fuzz build besides.
FUZZ_PACKAGES = clang libclang-rt-14-dev
DEPS ?= $(PACKAGES)
V ?= 0
LOGS = $(BUILD)/logs
ifeq ($(V),1)
QUIET =
QUIET_PROGRESS =
else
QUIET = tools/quietly.sh $(LOGS)/$@.log ""
QUIET_PROGRESS = tools/quietly.sh --progress $(LOGS)/$@.log "building in $(BUILD)/ ..."
endif

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build test run bench fuzz clean

all: build

deps:
	@missing=$$(for p in $(DEPS); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  $(if $(QUIET),tools/quietly.sh $(LOGS)/install.log "installing $$(echo $$missing) ...") \
	    sh -c '$(SUDO) apt-get update -q && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q "$$@"' apt $$missing; \
	fi

configure: deps
	@$(QUIET) cmake -S . -B $(BUILD) -DVELM_WERROR=$(WERROR)

build: configure
	@$(QUIET_PROGRESS) cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

run: build
	@./examples/run.sh $(BUILD)

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target velm_benchmarks
	./bench/run.sh $(BUILD)

# The fuzz build: the whole kit compiled by clang with the address and undefined-behaviour
# sanitizers, the targets linked with libFuzzer.
fuzz:
	$(MAKE) deps DEPS="$(PACKAGES) $(FUZZ_PACKAGES)"
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DVELM_FUZZ=ON -DVELM_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  "-DCMAKE_C_FLAGS=-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined" \
	  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined"
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target velm_fuzzers
	./fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
