// Replacing files: content, rights, links, read-only targets, leftovers, reasons.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "testing/scratch_folder.h"
#include "text/encoding.h"
#include "win/file_replace.h"

namespace fs = std::filesystem;

namespace {

class FileReplace : public testing::Test {
 protected:
  // The read-only file must be writable again for the folder to go.
  void TearDown() override {
    // Tests without an ro.txt end here too; the error code keeps the missing file from throwing.
    std::error_code ec;
    fs::permissions(m_folder / "ro.txt", fs::perms::owner_all, ec);
  }
  std::string at(const char* name) const { return (m_folder / name).string(); }
  static std::string content(const std::string& file) { return velm::testing::fileContents(file); }
  static void put(const std::string& file, const char* text) { std::ofstream(file, std::ios::binary) << text; }
  static unsigned mode(const std::string& file) {
    // Zeroed, so that a failed stat reads as mode 0 and not as leftover memory.
    struct stat st {};
    ::stat(file.c_str(), &st);
    // Drops the file type and keeps the permission bits with set-user-ID, set-group-ID and sticky.
    return st.st_mode & 07777;
  }

  velm::testing::ScratchFolder m_scratch;
  // Refers into m_scratch, which must therefore be declared first.
  const fs::path& m_folder = m_scratch.path();
};

// A replaced file takes over the mode of the old one, whatever the umask is. A new file gets the
// mode an ordinary create would give: 0666 without the bits of umask 022 is 0644.
TEST_F(FileReplace, ReplacedFilesKeepTheirRightsAndNewOnesGetTheUsualOnes) {
  std::wstring error;
  for (unsigned rights : {0600u, 0640u, 0755u}) {
    SCOPED_TRACE(rights);
    // All three modes let the owner write, so the next round can open the file again.
    put(at("a.txt"), "old");
    ::chmod(at("a.txt").c_str(), rights);
    ASSERT_TRUE(pwin::replaceFile(at("a.txt"), "new", error)) << WideToUtf8(error);
    EXPECT_EQ(content(at("a.txt")), "new");
    EXPECT_EQ(mode(at("a.txt")), rights);
  }
  // The umask belongs to the whole process; it is fixed for one call and then put back.
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(pwin::replaceFile(at("fresh.txt"), "x", error));
  ::umask(mask);
  EXPECT_EQ(mode(at("fresh.txt")), 0644u) << "not the owner-only rights of a temporary file";
}

TEST_F(FileReplace, ALinkIsWrittenThroughAndStaysALink) {
  fs::create_directory(m_folder / "real");
  put(at("real/target.txt"), "old");
  // The link text is relative and counts from the link's own folder, not from the working
  // directory, so the writer has to resolve it that way.
  fs::create_symlink("real/target.txt", m_folder / "link.txt");
  std::wstring error;
  ASSERT_TRUE(pwin::replaceFile(at("link.txt"), "new", error)) << WideToUtf8(error);
  EXPECT_TRUE(fs::is_symlink(m_folder / "link.txt"));
  EXPECT_EQ(content(at("real/target.txt")), "new");
}

TEST_F(FileReplace, ARefusedOrFailedWriteLeavesTheTargetAndNamesTheReason) {
  put(at("ro.txt"), "keep");
  ::chmod(at("ro.txt").c_str(), 0444);
  // Each message must hold the path as the caller gave it as well as the reason. The third case
  // uses a file as if it were a folder.
  struct Case {
    std::string file;
    std::string expected;
  } cases[] = {
      {at("ro.txt"), "is read-only; it was not replaced."},
      {at("missing/x.txt"), ": No such file or directory."},
      {at("ro.txt/x.txt"), ": Not a directory."},
      {m_folder.string(), ": it is a folder."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::wstring error;
    EXPECT_FALSE(pwin::replaceFile(c.file, "new", error));
    const std::string message = WideToUtf8(error);
    EXPECT_NE(message.find(c.file), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
  EXPECT_EQ(content(at("ro.txt")), "keep");
  // A writer whose output failed along the way does not replace the target.
  pwin::FileReplacement half(at("half.txt"));
  ASSERT_TRUE(half.isOpen());
  half.write("part");
  // Stands for an output error met while writing. commit then refuses and reports the text of this
  // errno value, and no target appears where there was none.
  half.setFailed(ENOSPC);
  EXPECT_FALSE(half.commit());
  EXPECT_NE(WideToUtf8(half.error()).find("No space left on device"), std::string::npos);
  EXPECT_FALSE(fs::exists(m_folder / "half.txt"));
}

TEST_F(FileReplace, BothDurabilitiesReplaceWholeOrNotAtAll) {
  for (pwin::Durability durability : {pwin::Durability::kSynced, pwin::Durability::kCached}) {
    SCOPED_TRACE(static_cast<int>(durability));
    put(at("r.txt"), "old");
    {
      // The block ends the failed writer before the good one opens, so whatever its destructor
      // does is done by then.
      pwin::FileReplacement failed(at("r.txt"), durability);
      ASSERT_TRUE(failed.isOpen());
      failed.write("half");
      failed.setFailed(EIO);
      EXPECT_FALSE(failed.commit());
    }
    EXPECT_EQ(content(at("r.txt")), "old");
    pwin::FileReplacement good(at("r.txt"), durability);
    ASSERT_TRUE(good.isOpen());
    EXPECT_TRUE(good.write("new"));
    EXPECT_TRUE(good.commit()) << WideToUtf8(good.error());
    EXPECT_EQ(content(at("r.txt")), "new");
    // Counts everything in the folder: r.txt alone may remain, after the failed writer as well as
    // the good one.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1) << "no temporary file left";
  }
}

// A leftover is known by its whole name: the target's name, ".velmtmp-" and six characters.
// "notours" has seven and stays, and the file of e.dxf stays because d.dxf is the one being saved.
TEST_F(FileReplace, TemporaryFilesOfAnInterruptedSaveGoAtTheNextSave) {
  put(at("d.dxf"), "old");
  put(at("d.dxf.velmtmp-Ab12Cd"), "left by a crash");
  put(at("d.dxf.velmtmp-notours"), "a name of the user's");
  put(at("e.dxf.velmtmp-Ab12Cd"), "another file's");
  std::wstring error;
  ASSERT_TRUE(pwin::replaceFile(at("d.dxf"), "new", error));
  EXPECT_FALSE(fs::exists(m_folder / "d.dxf.velmtmp-Ab12Cd"));
  EXPECT_TRUE(fs::exists(m_folder / "d.dxf.velmtmp-notours"));
  EXPECT_TRUE(fs::exists(m_folder / "e.dxf.velmtmp-Ab12Cd"));
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(m_folder)) files += entry.is_regular_file() ? 1 : 0;
  // d.dxf and the two files that had to stay.
  EXPECT_EQ(files, 3u) << "no temporary file of this save is left";
}

// Each writer needs a temporary file of its own, and opening the second must not remove the first
// one's as a leftover. The target follows the order of the commits, so the last one wins.
TEST_F(FileReplace, TwoSavesOfOneTargetAtOnceBothSucceed) {
  put(at("t.dxf"), "old");
  pwin::FileReplacement first(at("t.dxf"));
  ASSERT_TRUE(first.isOpen() && first.write("first"));
  // The second save starts while the first one still writes.
  pwin::FileReplacement second(at("t.dxf"));
  ASSERT_TRUE(second.isOpen() && second.write("second"));
  EXPECT_TRUE(first.commit()) << WideToUtf8(first.error());
  EXPECT_EQ(content(at("t.dxf")), "first");
  EXPECT_TRUE(second.commit()) << WideToUtf8(second.error());
  EXPECT_EQ(content(at("t.dxf")), "second");
}

// Names may also carry a process number before the six characters. Such a file goes only when that
// process has ended, since a running one may still be writing it.
TEST_F(FileReplace, OnlyTemporaryFilesOfEndedWritersAreLeftovers) {
  // A process that has ended: a child, waited for.
  const pid_t child = ::fork();
  // _exit leaves the child at once, without running the test program's exit handlers a second
  // time.
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  // Waiting for the child has removed its process entry, so its number stands for no running
  // process. The parent of this test is still running.
  const std::string ended = std::to_string(child), running = std::to_string(::getppid());
  const struct {
    std::string name;
    bool stays;
  } cases[] = {
      {"d.dxf.velmtmp-" + ended + "-Ab12Cd", false},
      {"d.dxf.velmtmp-" + running + "-Ab12Cd", true},
      {"d.dxf.velmtmp-" + ended + "-Ab12C", true},  // not a name this writer makes
      {"d.dxf.velmtmp--Ab12Cd", true},
      {"d.dxf.velmtmp-x" + ended + "-Ab12Cd", true},
  };
  for (const auto& c : cases) put(at(c.name.c_str()), "left");
  std::wstring error;
  ASSERT_TRUE(pwin::replaceFile(at("d.dxf"), "new", error));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fs::exists(m_folder / c.name), c.stays);
  }
}

}  // namespace
