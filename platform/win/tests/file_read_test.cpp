// Reading whole files: the content, or a reason a user acts on.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "testing/scratch_folder.h"
#include "text/encoding.h"
#include "win/file_read.h"

namespace fs = std::filesystem;

namespace {

TEST(FileRead, ContentOrAReasonThatSaysWhatIsWrong) {
  velm::testing::ScratchFolder scratch;
  const fs::path& folder = scratch.path();
  std::ofstream(folder / "small.txt", std::ios::binary) << "line 1\nline 2\n";
  // Opening the stream is enough to create the empty file.
  std::ofstream(folder / "empty.txt", std::ios::binary);
  // One byte over 1 MB, the smallest size that the limit below must refuse.
  std::ofstream(folder / "big.txt", std::ios::binary) << std::string(1024 * 1024 + 1, 'x');
  fs::create_directory(folder / "sub");
  const struct {
    const char* name;
    // The limit itself is still allowed: small.txt has 14 bytes, so 14 reads it and 13 refuses it.
    std::uint64_t limit;
    const char* content;  // null: refused
    const wchar_t* reason;
  } cases[] = {
      {"small.txt", pwin::kNoSizeLimit, "line 1\nline 2\n", L""},
      {"small.txt", 14, "line 1\nline 2\n", L""},
      {"small.txt", 13, nullptr, L"it is larger than 13 bytes"},
      {"empty.txt", 0, "", L""},
      {"big.txt", 1024 * 1024, nullptr, L"it is larger than 1 MB"},
      {"sub", pwin::kNoSizeLimit, nullptr, L"it is a folder"},
      {"missing.txt", pwin::kNoSizeLimit, nullptr, L"it does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (folder / c.name).string();
    // Old text in the output shows that a refusal empties it instead of leaving it alone.
    std::string content = "stale";
    std::wstring reason;
    EXPECT_EQ(pwin::readWholeFile(path, content, reason, c.limit), c.content != nullptr);
    EXPECT_EQ(content, c.content ? c.content : "");
    EXPECT_EQ(reason, c.reason);
    // unreadableFileReason takes no limit, so its answer can match only where the size was not the
    // reason.
    if (c.limit == pwin::kNoSizeLimit) {
      EXPECT_EQ(pwin::unreadableFileReason(path), c.reason);
    }
    if (c.content != nullptr) {
      std::FILE* f = std::fopen(path.c_str(), "rb");
      ASSERT_NE(f, nullptr);
      // strlen serves as the expected size because no content here holds a zero byte; the empty
      // file gives 0.
      EXPECT_EQ(pwin::openFileSize(f), std::strlen(c.content));
      std::fclose(f);
    }
  }
}

}  // namespace
