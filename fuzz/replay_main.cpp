// The fuzz targets built with the normal compiler: each file or folder given is fed to
// the target, file by file, so the corpora run as regression tests. Exit status 0 when
// every input went through; a finding aborts the process and names nothing else, so the
// file is printed before it runs.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_input.h"

namespace fs = std::filesystem;

namespace {

bool replay(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", file.c_str());
    return false;
  }
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::fprintf(stderr, "replaying %s\n", file.c_str());
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int files = 0;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    const fs::path given(argv[i]);
    std::error_code ec;
    if (fs::is_directory(given, ec)) {
      std::vector<fs::path> inside;
      for (const auto& entry : fs::recursive_directory_iterator(given, ec))
        if (entry.is_regular_file()) inside.push_back(entry.path());
      std::sort(inside.begin(), inside.end());
      for (const auto& file : inside) ok = replay(file) && ok, ++files;
    } else if (fs::exists(given, ec)) {
      ok = replay(given) && ok;
      ++files;
    }
    // A reference file that is not there is skipped, as tests skip without them.
  }
  // Scratch files of a replay that went through are not needed any more.
  const std::string prefix = velm_fuzz::scratchPrefix();
  const fs::path folder = fs::path(prefix).parent_path();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().string().rfind(prefix, 0) == 0) fs::remove(entry.path(), ec);
  std::printf("%d input(s) replayed\n", files);
  return ok ? 0 : 1;
}
