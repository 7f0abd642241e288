/*
 * Tests the services that stand in for Windows ones: paths, clock, shell, fonts and bitmaps,
 * environment, system version and files. Several of them keep settings for the whole process, such
 * as the temporary folder, the fixed time, the console source and the version. A test that changes
 * one sets it back at its end, so that later tests do not depend on the order in which they run.
 * The file tests work on real files in a scratch folder and pass Windows-style paths to the calls.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <cwchar>
#include <string>

#include "text/encoding.h"
#include "testing/scratch_folder.h"
#include "win/console.h"
#include "win/environment.h"
#include "win/files.h"
#include "win/gdi.h"
#include "win/local_time.h"
#include "win/paths.h"
#include "win/resources.h"
#include "win/shell.h"

TEST(SvcPaths, WindowsPathsBecomePathsOfThePlatform) {
  pwin::setTempFolder(L"/var/tmp/velm");
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  };
  // A drive letter followed by either kind of slash is replaced by the temporary folder, whatever
  // the letter. Relative paths only have their backslashes turned, and absolute platform paths
  // pass unchanged.
  const Case cases[] = {
      {L"c:\\data\\axis.021", L"/var/tmp/velm/data/axis.021"},
      {L"C:/x.txt", L"/var/tmp/velm/x.txt"},
      {L"D:\\", L"/var/tmp/velm/"},
      {L"rel\\a.txt", L"rel/a.txt"},
      {L"/abs/b.txt", L"/abs/b.txt"},
      {L"c:", L"c:"},  // a drive without its root is not a root
      {L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(pwin::nativePath(c.in), c.out);
  }
  // The folder with its separator, only when it fits with the terminator.
  wchar_t buffer[64];
  // The 14 characters are counted without the terminator.
  EXPECT_EQ(GetTempPath(64, buffer), 14u);
  EXPECT_EQ(std::wstring(buffer), L"/var/tmp/velm/");
  wchar_t small[14];
  // Fourteen places cannot hold 14 characters and a terminator, so the call returns the room
  // needed, 15.
  EXPECT_EQ(GetTempPath(14, small), 15u);
  pwin::setTempFolder(L"");
}

TEST(SvcLocalTime, AFixedClockGivesTheSameTimeOnEveryRun) {
  pwin::setFixedLocalTime(pwin::parseLocalTime("2024-05-17T08:30:05"));
  SYSTEMTIME t;
  GetLocalTime(&t);
  EXPECT_EQ(t.wYear, 2024);
  EXPECT_EQ(t.wMonth, 5);
  EXPECT_EQ(t.wDay, 17);
  // Days count from Sunday as 0.
  EXPECT_EQ(t.wDayOfWeek, 5);  // a Friday
  EXPECT_EQ(t.wHour, 8);
  EXPECT_EQ(t.wMinute, 30);
  EXPECT_EQ(t.wSecond, 5);
  pwin::setFixedLocalTime(std::nullopt);

  // In order: a 29 February outside a leap year, hour 24, a wrong separator, a month of one digit,
  // missing seconds, no text and a null pointer. Both "T" and a space are accepted between date
  // and time, as the calls above and below show.
  const char* refused[] = {"2023-02-29 10:00:00", "2024-05-17 24:00:00", "2024-05-17_08:30:05",
                           "2024-5-17 08:30:05", "2024-05-17 08:30", "", nullptr};
  for (const char* text : refused) {
    SCOPED_TRACE(text ? text : "(null)");
    EXPECT_FALSE(pwin::parseLocalTime(text).has_value());
  }
  EXPECT_TRUE(pwin::parseLocalTime("2024-02-29 23:59:59").has_value());
}

TEST(SvcShell, ScriptedRunsOnlyRecordTheEditorAndTheHelpTopic) {
  pwin::TranscriptCapture capture;
  // A text source makes the run a scripted one, in which the shell calls write to the transcript
  // instead of starting anything.
  pwin::Console::instance().setSource(pwin::textSource(L"", L"t.scr"));
  // Nothing may be started: a program by that name would fail the test.
  setenv("VISUAL", "/nonexistent/editor", 1);
  const HINSTANCE r = ShellExecute(nullptr, L"open", L"notepad.exe", L"c:\\data\\axis.021", L"C:\\", SW_SHOWNORMAL);
  // ShellExecute reports success as a number above 32 dressed up as a handle.
  EXPECT_GT(reinterpret_cast<INT_PTR>(r), 32);
  EXPECT_NE(HtmlHelp(nullptr, L"Plotwyn Gradewell Extension.chm::/project-resources/GWX_003_004.html",
                     HH_DISPLAY_TOPIC, 0),
            nullptr);
  // The transcript shows the file as the caller wrote it, not translated to a platform path.
  EXPECT_EQ(capture.text(),
            L"Shell open: notepad.exe c:\\data\\axis.021\n"
            L"Help: Plotwyn Gradewell Extension.chm::/project-resources/GWX_003_004.html\n");
  unsetenv("VISUAL");
  pwin::Console::instance().setSource(nullptr);
}

TEST(SvcGdi, FontsMeasureByTheFixedRule) {
  HDC dc = CreateCompatibleDC(nullptr);
  struct Case {
    int points;
    int lineHeight;
    int charWidth;
  };
  // Every character has the same width at a given size, so the 10 characters measured below come
  // to 60 by 13 at 8 points.
  const Case cases[] = {{8, 13, 6}, {9, 14, 7}, {10, 16, 7}, {12, 19, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    const LOGFONT lf = pwin::pointFont(L"Sans", c.points);
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE extent;
    ASSERT_TRUE(GetTextExtentPoint32(dc, L"Alignment:", 10, &extent));
    EXPECT_EQ(extent.cx, 10 * c.charWidth);
    EXPECT_EQ(extent.cy, c.lineHeight);
    // Dialog units must come from the same character width as drawn text, or controls would not
    // fit their labels.
    EXPECT_EQ(pwin::dialogBaseUnits(c.points).cx, c.charWidth);
    // The old font goes back first, so the new one is no longer in use by the device context when
    // it is deleted.
    SelectObject(dc, old);
    DeleteObject(font);
  }
  DeleteDC(dc);
}

TEST(SvcGdi, BitmapBitsGoBackAsTheyCame) {
  // Two pixels of 4 bytes each.
  const BYTE pixels[8] = {255, 255, 255, 0, 10, 20, 30, 0};
  HBITMAP b = CreateBitmap(2, 1, 1, 32, pixels);
  BYTE read[16] = {};
  EXPECT_EQ(GetBitmapBits(b, sizeof read, read), 8);  // no more than the bitmap has
  EXPECT_EQ(read[5], 20);
  const BYTE face[4] = {240, 240, 240, 0};
  // Four bytes cover the first pixel only. The second must keep its 10, which the last read below
  // checks.
  EXPECT_EQ(SetBitmapBits(b, 4, face), 4);
  GetBitmapBits(b, 8, read);
  EXPECT_EQ(read[0], 240);
  EXPECT_EQ(read[4], 10);
  DeleteObject(b);
  // The size grip the resizable dialogs show.
  HBITMAP grip = LoadBitmap(nullptr, MAKEINTRESOURCE(OBM_SIZE));
  BITMAP bm;
  ASSERT_TRUE(GetObject(grip, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 13);
  DeleteObject(grip);
}

TEST(SvcEnvironment, WindowsFoldersStandInsideTheTemporaryFolderAndSessionSettingsWin) {
  // The trailing slash is given on purpose: TEMP must read back without it, and the folders below
  // must not get a double one.
  pwin::setTempFolder(L"/tmp/velm-env/");
  struct Case {
    const wchar_t* name;
    // The names are looked up without regard to case.
    const wchar_t* value;
  } cases[] = {
      {L"TEMP", L"/tmp/velm-env"},
      {L"appdata", L"/tmp/velm-env/AppData/Roaming"},
      {L"ALLUSERSPROFILE", L"/tmp/velm-env/ProgramData"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name, c.name + std::wcslen(c.name)));
    wchar_t buffer[64];
    const DWORD length = GetEnvironmentVariable(c.name, buffer, 64);
    EXPECT_EQ(std::wstring(buffer, length), c.value);
    // When the buffer is too small the result includes the terminator, unlike the length returned
    // on success: 14 against 13 for TEMP.
    EXPECT_EQ(GetEnvironmentVariable(c.name, buffer, 3), std::wcslen(c.value) + 1) << "the size needed";
  }
  // A value set by the program replaces the built-in one and reads back as written, with no path
  // translation.
  ASSERT_EQ(SetEnvironmentVariable(L"AppData", L"D:\\Roaming"), 1);
  EXPECT_STREQ(_wgetenv(L"APPDATA"), L"D:\\Roaming");
  // Null removes the variable altogether; the built-in folder does not come back until the
  // environment is reset.
  ASSERT_EQ(SetEnvironmentVariable(L"APPDATA", nullptr), 1);
  wchar_t buffer[8];
  EXPECT_EQ(GetEnvironmentVariable(L"APPDATA", buffer, 8), 0u);
  // The error code tells a missing variable from an empty one, since both have length 0.
  EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);
  EXPECT_EQ(_wgetenv(L"VELM_NO_SUCH_VARIABLE_SET"), nullptr);
  pwin::resetEnvironment();
  pwin::setTempFolder(L"");

  OSVERSIONINFO info;
  ASSERT_EQ(GetVersionEx(&info), 1);
  EXPECT_EQ(info.dwMajorVersion, 10u);
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
  pwin::setOsVersion(5, 1, 2600);
  ASSERT_EQ(GetVersionEx(&info), 1);
  EXPECT_EQ(info.dwMajorVersion, 5u);
  pwin::setOsVersion(10, 0, 19045);
  // The caller states the structure's size in this field, and a size of 0 makes the call fail.
  info.dwOSVersionInfoSize = 0;
  EXPECT_EQ(GetVersionEx(&info), 0);
}

namespace {

// A folder tree copied the way system code copies one: list "*.*", skip "." and "..",
// go down into folders, copy files without overwriting.
void copyFolderTree(const std::wstring& source, const std::wstring& destination) {
  // The result is ignored because the folder may already exist. In that case its contents are
  // merged with the source.
  CreateDirectory(destination.c_str(), nullptr);
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFile((source + L"\\*.*").c_str(), &data);
  // Also ends here when the source cannot be listed; the destination folder has been made by then.
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = data.cFileName;
    // Following "." would go down into the same folder without end. The continue still runs the
    // loop condition, so the search moves on to the next entry.
    if (name == L"." || name == L"..") continue;
    // Attributes are flags, so the folder bit is tested by itself. Each level of the recursion has
    // its own data and search handle. In the copy below, the last argument 1 makes CopyFile fail
    // if the target exists, which leaves that file as it was.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      copyFolderTree(source + L"\\" + name, destination + L"\\" + name);
    else
      CopyFile((source + L"\\" + name).c_str(), (destination + L"\\" + name).c_str(), 1);
  } while (FindNextFile(find, &data));
  FindClose(find);
}

}  // namespace

TEST(SvcFiles, AFolderTreeIsListedCopiedAndNothingIsOverwritten) {
  const velm::testing::ScratchFolder folder;
  const std::string root = folder.path().string();
  std::filesystem::create_directories(root + "/src/SYMBOLS");
  // The unnamed stream closes at the end of the statement, so the byte is on disk before the
  // folder is listed.
  std::ofstream(root + "/src/a.txt") << "a";
  std::ofstream(root + "/src/SYMBOLS/b.dwg") << "b";
  std::filesystem::create_directories(root + "/dst");
  // Has the same name as a source file but other contents, to show whether the copy overwrites it.
  std::ofstream(root + "/dst/a.txt") << "mine";
  const std::wstring w = Utf8ToWide(root);

  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFile((w + L"\\src\\*.TXT").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(data.cFileName, L"a.txt") << "patterns ignore case";
  EXPECT_EQ(data.nFileSizeLow, 1u);
  // Only one file matches, so the search is already at its end.
  EXPECT_EQ(FindNextFile(find, &data), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_EQ(FindClose(find), 1);
  EXPECT_EQ(FindFirstFile((w + L"\\nowhere\\*.*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  copyFolderTree(w + L"\\src", w + L"\\dst");
  std::ifstream kept(root + "/dst/a.txt");
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "mine");
  // An exact comparison: a folder carries this one attribute and no others.
  EXPECT_EQ(GetFileAttributes((w + L"\\dst\\SYMBOLS").c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributes((w + L"\\dst\\SYMBOLS\\b.dwg").c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributes((w + L"\\dst\\none").c_str()), INVALID_FILE_ATTRIBUTES);
  // An existing folder is an error for the caller, and copyFolderTree relies on being able to
  // ignore it.
  EXPECT_EQ(CreateDirectory((w + L"\\dst").c_str(), nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // The last argument 0 allows overwriting, so this can only fail for want of a source.
  EXPECT_EQ(CopyFile((w + L"\\src\\none").c_str(), (w + L"\\dst\\x").c_str(), 0), 0);
  EXPECT_EQ(CopyFile((w + L"\\src\\a.txt").c_str(), (w + L"\\dst\\a.txt").c_str(), 0), 1) << "overwrite asked";
}
