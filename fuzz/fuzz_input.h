// What the fuzz targets share: the entry point every target defines, a scratch file for
// readers that take a path, and how a target reports what it found.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace velm_fuzz {

inline std::string_view bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The prefix of this process's scratch files in the temporary folder.
inline std::string scratchPrefix() {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/velm-fuzz-" + std::to_string(::getpid()) + "-";
}

// A file in the temporary folder holding the input, one per process and name, so
// parallel fuzzing jobs do not share it.
inline std::string scratchFile(std::string_view content, const char* name) {
  const std::string path = scratchPrefix() + name;
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
  }
  return path;
}

// Stops the process the way a crash would: libFuzzer and the replay driver report it.
[[noreturn]] inline void finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

}  // namespace velm_fuzz
