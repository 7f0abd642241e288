/*
 * Loads key-file text into registry objects and reads it back by root, path and value name. Most
 * tests start from one sample text, each in a registry of its own, so none sees another's changes.
 * Failed loads are checked for their exact message and for leaving earlier content readable.
 */
#include "win/registry.h"

#include <gtest/gtest.h>

using pwin::RegRoot;
using pwin::RegType;
using pwin::Registry;

namespace {

// A raw string, so backslashes stand as in a file: doubled inside quoted values, single in key
// lines. The sample also has a short root name, a key line ending in a backslash, a space within
// hex bytes and "Lang" given twice with different types.
constexpr wchar_t kKeyFile[] = LR"(Windows Registry Editor Version 5.00

; the host's release
[HKEY_CURRENT_USER\Software\Brennic\Plotwyn]
"CurVer"="R25.0"
"Count"=dword:0000001a
@="default text"

[HKLM\SOFTWARE\ZARN\Turnova\2011\]
"Lang"=expand:"DEU"
"Path"="c:\\Program Files\\Turnova\\ \"quoted\""
"Blob"=hex:01,ff, 20
"Lang"="deu"

[HKEY_LOCAL_MACHINE\SOFTWARE\ZARN\Turnova\2011\DEU]
"InstallDirectory"="c:\\Turnova\\"
)";

Registry loaded() {
  Registry r;
  std::wstring error;
  // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(r.loadText(kKeyFile, L"host.reg", error)) << error;
  return r;
}

}  // namespace

TEST(Registry, ReadsEveryKindOfValueByPathAndName) {
  const Registry r = loaded();
  EXPECT_EQ(r.readString(RegRoot::kCurrentUser, L"Software\\Brennic\\Plotwyn", L"CurVer"), L"R25.0");
  // The digits are hexadecimal: 0000001a is 26.
  EXPECT_EQ(r.readDword(RegRoot::kCurrentUser, L"Software\\Brennic\\Plotwyn", L"Count"), 0x1au);
  // The empty name reads the value written as @.
  EXPECT_EQ(r.readString(RegRoot::kCurrentUser, L"Software\\Brennic\\Plotwyn", L""), L"default text");
  EXPECT_EQ(r.readString(RegRoot::kLocalMachine, L"SOFTWARE\\ZARN\\Turnova\\2011", L"Path"),
            L"c:\\Program Files\\Turnova\\ \"quoted\"");
  const auto blob = r.value(RegRoot::kLocalMachine, L"SOFTWARE\\ZARN\\Turnova\\2011", L"Blob");
  ASSERT_TRUE(blob);
  EXPECT_EQ(blob->type, RegType::kBinary);
  EXPECT_EQ(blob->bytes, (std::vector<BYTE>{0x01, 0xff, 0x20}));
}

// Typed reads do not convert: a dword is not turned into text, nor text into a number. Callers
// that need to know what is there use value(), which gives the type too.
TEST(Registry, AValueOfAnotherTypeIsNotFoundToAStringRead) {
  const Registry r = loaded();
  EXPECT_FALSE(r.readString(RegRoot::kCurrentUser, L"Software\\Brennic\\Plotwyn", L"Count"));
  EXPECT_FALSE(r.readDword(RegRoot::kCurrentUser, L"Software\\Brennic\\Plotwyn", L"CurVer"));
  // The value itself is there, with its type.
  const auto count = r.value(RegRoot::kCurrentUser, L"Software\\Brennic\\Plotwyn", L"Count");
  ASSERT_TRUE(count);
  EXPECT_EQ(count->type, RegType::kDword);
}

TEST(Registry, PathsAndNamesIgnoreCaseAndSeparatorsAndParentsExist) {
  const Registry r = loaded();
  // Leading, doubled and trailing backslashes all drop out, leaving the same two path parts.
  EXPECT_EQ(r.readString(RegRoot::kCurrentUser, L"\\software\\BRENNIC\\\\plotwyn\\", L"curver"), L"R25.0");
  // No line of the sample names this key; it exists because a key below it does.
  EXPECT_TRUE(r.keyExists(RegRoot::kLocalMachine, L"SOFTWARE\\ZARN"));
  // The empty path is the root itself.
  EXPECT_TRUE(r.keyExists(RegRoot::kLocalMachine, L""));
  EXPECT_FALSE(r.keyExists(RegRoot::kLocalMachine, L"SOFTWARE\\Wow6432Node\\ZARN"));
  // The roots are separate: this path was loaded under the local machine only.
  EXPECT_FALSE(r.keyExists(RegRoot::kCurrentUser, L"SOFTWARE\\ZARN"));
  EXPECT_FALSE(r.value(RegRoot::kCurrentUser, L"Software\\Brennic\\Plotwyn", L"Missing"));
  EXPECT_EQ(r.subKeys(RegRoot::kLocalMachine, L"SOFTWARE\\ZARN\\Turnova\\2011"), (std::vector<std::wstring>{L"DEU"}));
  // Direct children only: Turnova and what lies below it are not listed.
  EXPECT_EQ(r.subKeys(RegRoot::kLocalMachine, L"SOFTWARE"), (std::vector<std::wstring>{L"ZARN"}));
}

// "Lang" comes first as expand "DEU" and last as plain "deu". The later line replaces type and
// text but keeps position 0, so four lines give three values.
TEST(Registry, AValueGivenTwiceKeepsTheLastInItsFirstPlace) {
  const Registry r = loaded();
  const auto values = r.values(RegRoot::kLocalMachine, L"SOFTWARE\\ZARN\\Turnova\\2011");
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0].name, L"Lang");
  EXPECT_EQ(values[0].type, RegType::kString);
  EXPECT_EQ(values[0].text, L"deu");
}

TEST(Registry, BadLinesAreNamedAndKeepWhatWasLoaded) {
  struct Case {
    const wchar_t* text;
    const wchar_t* error;
  } cases[] = {
      {L"\"a\"=\"b\"", L"k.reg:1: a value before the first [key] line"},
      {L"[HKCU\\A\n\"x\"=dword:1", L"k.reg:1: a key line must end with ']'"},
      {L"[HKEY_NOWHERE\\A]", L"k.reg:1: unknown root key \"HKEY_NOWHERE\""},
      {L"[-HKCU\\A]", L"k.reg:1: deleting a key is not possible in the host's key file"},
      {L"[HKCU\\A]\n\"x\"=dword:123456789", L"k.reg:2: dword: needs 1 to 8 hexadecimal digits"},
      {L"[HKCU\\A]\n\"x\"=dword:xyz", L"k.reg:2: dword: needs 1 to 8 hexadecimal digits"},
      {L"[HKCU\\A]\n\"x\"=\"c:\\temp\"", L"k.reg:2: inside quotes a backslash must be written \\\\ (and a quote \\\")"},
      {L"[HKCU\\A]\n\"x\"=\"open", L"k.reg:2: the quoted text does not end"},
      {L"[HKCU\\A]\n\"x\"=\"a\" b", L"k.reg:2: text after the closing quote"},
      {L"[HKCU\\A]\n\"x\" \"a\"", L"k.reg:2: expected '=' after the value name"},
      {L"[HKCU\\A]\n\"x\"=hex:1,234", L"k.reg:2: hex: needs bytes of two hexadecimal digits between commas"},
      {L"[HKCU\\A]\n\n; note\n\"x\"=qword:1", L"k.reg:4: unknown kind of value (a quoted text, dword:, expand: or hex:)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.error);
    // A fresh, filled registry for each case, so one failed load cannot hide what another did.
    Registry r = loaded();
    std::wstring error;
    EXPECT_FALSE(r.loadText(c.text, L"k.reg", error));
    EXPECT_EQ(error, c.error);
    // Several cases fail only after a valid key line; even then the earlier content must be
    // readable.
    EXPECT_EQ(r.readString(RegRoot::kCurrentUser, L"Software\\Brennic\\Plotwyn", L"CurVer"), L"R25.0");
  }
}

TEST(Registry, AMissingKeyFileIsNamed) {
  Registry r;
  std::wstring error;
  EXPECT_FALSE(r.loadFile("/nonexistent/host.reg", error));
  // The file was never read, so the message has no line number.
  EXPECT_EQ(error, L"/nonexistent/host.reg: cannot read the key file");
}
