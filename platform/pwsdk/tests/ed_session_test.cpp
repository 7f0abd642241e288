/*
 * Exercises the session around a drawing: finding files, system variables, the open document with
 * its locks, the transcript with the progress meter, and the host window. TempFolder supplies real
 * files on disk, and OpenDrawing holds a document open for the length of a scope. The search path,
 * the variables and the current document are shared between tests, so a test that changes them
 * clears or resets them before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "mfc/cstring.h"
#include "pwsdk/database.h"
#include "pwsdk/editor.h"
#include "testing/scratch_folder.h"
#include "win/console.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder with the wide form of its path and files made in subfolders.
class TempFolder {
 public:
  fs::path path() const { return m_scratch.path(); }
  std::wstring wide() const { return Utf8ToWide(path().string()); }
  fs::path file(const std::string& relative) const {
    const fs::path p = path() / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
    return p;
  }

 private:
  velm::testing::ScratchFolder m_scratch;
};

// Answers a readable mark instead of failing, so that a missing file shows up in the comparison.
// length sets the buffer size for the test of its limit.
std::wstring found(const wchar_t* name, size_t length = 1024) {
  std::vector<wchar_t> buffer(length);
  if (pwedFindFile(name, buffer.data(), buffer.size()) != RTNORM) return L"(not found)";
  return buffer.data();
}

// A new drawing as the open document, closed again at the end.
class OpenDrawing {
 public:
  explicit OpenDrawing(std::wstring fileName = L"") {
    pwDocManagerPtr()->openDocument(std::make_unique<PwDbDatabase>(), std::move(fileName));
  }
  // Closing in the destructor also covers an ASSERT that leaves the test early.
  ~OpenDrawing() { pwDocManagerPtr()->closeDocument(); }
};

}  // namespace

TEST(FindFile, TheDrawingsFolderComesFirstThenTheSearchPathInOrder) {
  TempFolder a, b, drawing;
  a.file("GWX_VOLUME.txt");
  b.file("GWX_VOLUME.txt");
  b.file("only_in_b.txt");
  // The same name also lies in the drawing's folder, which counts only while the drawing is open:
  // b answers first, then this folder inside the block.
  drawing.file("only_in_b.txt");
  b.file("Support/Menus/GWX_Extension.cui");
  pwhost::setSearchPath({a.wide(), b.wide()});

  EXPECT_EQ(found(L"GWX_VOLUME.txt"), Utf8ToWide((a.path() / "GWX_VOLUME.txt").string()));
  EXPECT_EQ(found(L"only_in_b.txt"), Utf8ToWide((b.path() / "only_in_b.txt").string()));
  {
    // plan.dxf is not created here; the folder in its name is what matters.
    OpenDrawing open(Utf8ToWide((drawing.path() / "plan.dxf").string()));
    EXPECT_EQ(found(L"only_in_b.txt"), Utf8ToWide((drawing.path() / "only_in_b.txt").string()));
  }
  // Folders in the name, with either separator.
  EXPECT_EQ(found(L"Support\\Menus\\GWX_Extension.cui"),
            Utf8ToWide((b.path() / "Support/Menus/GWX_Extension.cui").string()));
  EXPECT_EQ(found(L"Plotwyn Gradewell Extension.chm"), L"(not found)");
  pwhost::setSearchPath({});
}

TEST(FindFile, CaseOfLettersIsIgnoredWhenNoNameMatchesExactly) {
  TempFolder a;
  a.file("gwx_lanes.txt");
  // Two names that differ in case alone need a file system that keeps them apart. LEGEND finds
  // Legend ignoring case, and within it the exact velm.xml wins over VELM.xml.
  a.file("Legend/VELM.xml");
  a.file("Legend/velm.xml");
  pwhost::setSearchPath({a.wide()});
  EXPECT_EQ(found(L"GWX_LANES.txt"), Utf8ToWide((a.path() / "gwx_lanes.txt").string()));
  EXPECT_EQ(found(L"LEGEND/velm.xml"), Utf8ToWide((a.path() / "Legend/velm.xml").string()));
  pwhost::setSearchPath({});
}

TEST(FindFile, APathThatDoesNotFitTheBufferIsNotFound) {
  TempFolder a;
  const fs::path file = a.file("GWX_LANES.txt");
  pwhost::setSearchPath({a.wide()});
  // The extra place in the lookup below is for the closing null, so length + 1 is the smallest
  // buffer that fits.
  const size_t length = Utf8ToWide(file.string()).size();
  EXPECT_EQ(found(L"GWX_LANES.txt", length + 1), Utf8ToWide(file.string()));
  ASSERT_GT(length, 8u);
  // Starts filled, so the check below shows that a failed lookup empties the buffer.
  wchar_t small[8] = L"old";
  EXPECT_EQ(pwedFindFile(L"GWX_LANES.txt", small), RTERROR);
  EXPECT_EQ(small[0], L'\0');
  EXPECT_EQ(found(Utf8ToWide(file.string()).c_str()), Utf8ToWide(file.string()));
  pwhost::setSearchPath({});
}

TEST(SystemVariables, TypesDefaultsAndRefusals) {
  pwhost::resetSystemVariables();
  resbuf rb{};
  ASSERT_EQ(pwedGetVar(L"sortents", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTSHORT);
  // Not every draw-order bit is on: extensions switch them on as a 16-bit integer.
  EXPECT_NE(rb.resval.rint & 127, 127);
  rb.resval.rint = static_cast<short>(rb.resval.rint | 127);
  EXPECT_EQ(pwedSetVar(L"SORTENTS", &rb), RTNORM);
  ASSERT_EQ(pwedGetVar(L"SORTENTS", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rint, 127);

  ASSERT_EQ(pwedGetVar(L"LIMMAX", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTPOINT);
  ASSERT_EQ(pwedGetVar(L"PWHOSTVER", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTSTR);
  // The text from pwedGetVar is allocated for the caller, who has to free it.
  std::free(rb.resval.rstring);

  // SORTENTS takes 127 but refuses 128, and it refuses a real even when whole, while TEXTSIZE
  // below takes a short. PWHOSTVER and CMDNAMES refuse even a well-formed text.
  struct Case {
    const wchar_t* name;
    resbuf value;
  } refused[] = {
      {L"NOSUCHVAR", {nullptr, RTSHORT, {}}},
      {L"SORTENTS", {nullptr, RTSHORT, {.rint = 128}}},
      {L"SORTENTS", {nullptr, RTREAL, {.rreal = 3}}},
      {L"TEXTSIZE", {nullptr, RTREAL, {.rreal = 0}}},
      {L"USERR1", {nullptr, RTSTR, {.rstring = nullptr}}},
      {L"PWHOSTVER", {nullptr, RTSTR, {.rstring = const_cast<wchar_t*>(L"26")}}},
      {L"CMDNAMES", {nullptr, RTSTR, {.rstring = const_cast<wchar_t*>(L"X")}}},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
    EXPECT_EQ(pwedSetVar(c.name, &c.value), RTERROR);
  }
  // Numbers convert where nothing is lost.
  resbuf size{nullptr, RTSHORT, {.rint = 5}};
  EXPECT_EQ(pwedSetVar(L"TEXTSIZE", &size), RTNORM);
  ASSERT_EQ(pwedGetVar(L"TEXTSIZE", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTREAL);
  EXPECT_EQ(rb.resval.rreal, 5.0);
  pwhost::resetSystemVariables();
}

TEST(SystemVariables, DrawingAndCommandFollowTheSession) {
  TempFolder folder;
  const std::wstring file = Utf8ToWide((folder.path() / "Plan A.dxf").string());
  OpenDrawing open(file);
  pwhost::setCommandNames(L"GWX_REB045IMPORT");
  resbuf rb{};
  auto text = [&](const wchar_t* name) {
    // EXPECT rather than ASSERT, since ASSERT returns without a value and this lambda has to
    // return text.
    EXPECT_EQ(pwedGetVar(name, &rb), RTNORM);
    std::wstring value = rb.resval.rstring;
    std::free(rb.resval.rstring);
    return value;
  };
  EXPECT_EQ(text(L"CMDNAMES"), L"GWX_REB045IMPORT");
  EXPECT_EQ(text(L"DWGNAME"), L"Plan A.dxf");
  EXPECT_EQ(text(L"DWGPREFIX"), folder.wide() + L"/");
  EXPECT_EQ(text(L"CLAYER"), L"0");
  resbuf missing{nullptr, RTSTR, {.rstring = const_cast<wchar_t*>(L"Achsen")}};
  // The new drawing has no layer of that name.
  EXPECT_EQ(pwedSetVar(L"CLAYER", &missing), RTERROR);
  pwhost::setCommandNames(L"");
}

TEST(DocumentManager, LocksNestAndBalance) {
  PwApDocManager* docs = pwDocManagerPtr();
  // Holds only if the tests before this one closed their documents.
  EXPECT_EQ(docs->curDocument(), nullptr);
  OpenDrawing open;
  PwApDocument* doc = docs->curDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->database(), pwdbHostApplicationServices()->workingDatabase());
  EXPECT_EQ(doc->lockMode(), PwAp::kNotLocked);
  EXPECT_EQ(docs->lockDocument(doc, PwAp::kRead), Pwdb::eOk);
  EXPECT_EQ(docs->lockDocument(doc, PwAp::kWrite, nullptr, nullptr, true), Pwdb::eOk);
  EXPECT_EQ(docs->lockDocument(doc, PwAp::kRead), Pwdb::eOk);
  // The locks held are read, write, read. The mode is the strongest of them, so it stays kWrite
  // with a read lock on top and falls to kRead once two unlocks leave just the first.
  EXPECT_EQ(doc->lockCount(), 3);
  EXPECT_EQ(doc->lockMode(), PwAp::kWrite);
  EXPECT_EQ(docs->unlockDocument(doc), Pwdb::eOk);
  EXPECT_EQ(docs->unlockDocument(doc), Pwdb::eOk);
  EXPECT_EQ(doc->lockMode(), PwAp::kRead);
  EXPECT_EQ(docs->unlockDocument(doc), Pwdb::eOk);
  EXPECT_EQ(doc->lockMode(), PwAp::kNotLocked);
  EXPECT_EQ(docs->unlockDocument(doc), Pwdb::eNotApplicable);
  EXPECT_EQ(docs->lockDocument(nullptr), Pwdb::eInvalidInput);
  EXPECT_EQ(docs->lockDocument(doc, PwAp::kNotLocked), Pwdb::eInvalidInput);
}

TEST(Transcript, PrintfAndTheProgressMeter) {
  pwin::TranscriptCapture capture;
  pwutPrintf(L"%s: %d points, %.3f m\n", L"Achse 1", 12, 1.5);
  ASSERT_EQ(pwedSetStatusBarProgressMeter(L"Reading points", 0, 200), 0);
  // Steps of 10 on 0 to 200 are 5% each, but a line is written only on reaching a quarter: at 50,
  // 100, 150 and 200. The positions 210 and 220 lie past the end and add nothing.
  for (int pos = 0; pos <= 220; pos += 10) pwedSetStatusBarProgressMeterPos(pos);
  pwedRestoreStatusBar();
  // After the restore there is no meter to move. Neither this call nor the backwards range below
  // writes a line.
  EXPECT_EQ(pwedSetStatusBarProgressMeterPos(5), -1);
  EXPECT_EQ(pwedSetStatusBarProgressMeter(L"Backwards", 10, 0), -1);
  EXPECT_EQ(capture.text(),
            L"Achse 1: 12 points, 1.500 m\n"
            L"Reading points ...\n"
            L"Reading points 25%\nReading points 50%\nReading points 75%\nReading points 100%\n");
}

TEST(HostWindow, IsAFixedHandle) {
  EXPECT_NE(pwsw_pwhostMainWnd(), nullptr);
  EXPECT_EQ(pwsw_pwhostMainWnd(), pwsw_pwhostMainWnd());
}
