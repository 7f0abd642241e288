/*
 * Checks the pure text rules behind the support path, with no host or registry needed.
 * hostReleaseName turns a version into a release name, turnovaFolders builds the four folders from
 * it, and mergeSupportPath appends those the path lacks, lowers the folders in place and returns
 * how many it added.
 */
#include "loader/core/support_paths.h"

#include <gtest/gtest.h>

namespace loader {
namespace {

// A leading "R" and trailing letters do not matter, but the digit after the point does: 17.2 and
// 17.1 are different releases. An unknown version comes back unchanged.
TEST(SupportPaths, HostReleaseNames) {
  struct {
    const wchar_t* version;
    const wchar_t* name;
  } cases[] = {{L"R18.1s", L"PWHOST 2011"}, {L"18.0", L"PWHOST 2010"}, {L"17.2x", L"PWHOST 2009"},
               {L"17.1", L"PWHOST 2008"},   {L"25.0", L"25.0"}};
  for (const auto& c : cases) EXPECT_EQ(hostReleaseName(c.version), c.name);
}

// The release's year goes into the product's folder name. Only the shared folder, the last one,
// depends on the Windows major version.
TEST(SupportPaths, FoldersPerWindowsGeneration) {
  auto newer = turnovaFolders(L"C:\\Prod\\", L"DE", L"C:\\AppData", L"C:\\All", L"PWHOST 2011", 6);
  ASSERT_EQ(newer.size(), 4u);
  EXPECT_EQ(newer[0], L"C:\\Prod\\Program Data");
  EXPECT_EQ(newer[1], L"C:\\Prod\\Program Data\\PWHOST 2011");
  EXPECT_EQ(newer[2], L"C:\\AppData\\ZARN\\Turnova 2011 DE");
  EXPECT_EQ(newer[3], L"C:\\All\\ZARN\\Turnova 2011 DE\\SYMBOLS\\Tc_TurningCurves");
  auto older = turnovaFolders(L"C:\\Prod\\", L"DE", L"C:\\AppData", L"C:\\All", L"PWHOST 2011", 5);
  EXPECT_EQ(older[3], L"C:\\All\\Application Data\\ZARN\\Turnova 2011 DE\\SYMBOLS\\Tc_TurningCurves");
}

TEST(SupportPaths, MergeComparesWholeEntries) {
  std::wstring path = L"C:\\Tools;c:\\prod\\program data";
  auto folders = turnovaFolders(L"C:\\Prod\\", L"DE", L"C:\\AppData", L"C:\\All", L"PWHOST 2011", 6);
  // Folder 0 is there in lower case already, so three of the four are added.
  EXPECT_EQ(mergeSupportPath(path, folders), 3);
  EXPECT_EQ(path.substr(0, 53), L"C:\\Tools;c:\\prod\\program data;c:\\prod\\program data\\pw");
  EXPECT_EQ(folders[1], L"c:\\prod\\program data\\pwhost 2011");
  // A second run appends nothing.
  auto again = turnovaFolders(L"C:\\Prod\\", L"DE", L"C:\\AppData", L"C:\\All", L"PWHOST 2011", 6);
  EXPECT_EQ(mergeSupportPath(path, again), 0);
  // An entry that merely contains a folder's text is another folder.
  std::wstring longer = L"c:\\prod\\program data\\old";
  std::vector<std::wstring> one = {L"C:\\Prod\\Program Data"};
  EXPECT_EQ(mergeSupportPath(longer, one), 1);
}

// Case folds by the platform's rule, whatever the locale: an umlaut in a user's folder
// is the same letter in either case.
TEST(SupportPaths, MergeFoldsLettersBeyondAscii) {
  std::wstring path = L"c:\\users\\j\u00fcrgen\\zarn\\turnova 2011 de\\ ;C:\\PROD\\PROGRAM DATA\\PWHOST 2011";
  auto folders = turnovaFolders(L"C:\\Prod\\", L"DE", L"C:\\Users\\J\u00dcRGEN", L"C:\\All", L"PWHOST 2011", 6);
  // The first entry matches folder 2 despite its closing backslash and blank, the second matches
  // folder 1 despite its capitals. Folders 0 and 3 remain.
  EXPECT_EQ(mergeSupportPath(path, folders), 2);
  EXPECT_EQ(folders[2], L"c:\\users\\j\u00fcrgen\\zarn\\turnova 2011 de");
  // Entries already there keep their spelling; only the appended ones are lower case.
  EXPECT_EQ(path, L"c:\\users\\j\u00fcrgen\\zarn\\turnova 2011 de\\ ;C:\\PROD\\PROGRAM DATA\\PWHOST 2011"
                  L";c:\\prod\\program data;c:\\all\\zarn\\turnova 2011 de\\symbols\\tc_turningcurves");
}

}  // namespace
}  // namespace loader
