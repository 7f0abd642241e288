/*
 * Tests the registry calls against a registry held in memory and filled from text. The fixture
 * loads the same keys before each test and clears them afterwards, because Registry is one shared
 * instance. Tests open a key, query or enumerate it and close it again. Size and length arguments
 * work both ways, going in as the room available and coming back as the amount used or needed, so
 * they are set again before a call that depends on them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "win/reg_api.h"
#include "win/registry.h"

namespace {

// The tests rely on the order, number and sizes of these entries, so a change here means changing
// the expected counts too. The raw literal keeps backslashes as they stand, and the doubled ones
// inside quoted values are the file format's own escapes.
constexpr const wchar_t* kKeys = LR"(Windows Registry Editor Version 5.00
[HKEY_CURRENT_USER\Software\Brennic\Plotwyn]
"CurVer"="R25.0"
"Count"=dword:0000001a
"Blob"=hex:01,ff,20
[HKLM\SOFTWARE\ZARN\Turnova\2.1]
"Lang"="de"
"Path"="C:\\Prod\\"
[HKLM\SOFTWARE\ZARN\Turnova\3.0]
[HKLM\SOFTWARE\Wow6432Node\ZARN\Turnova\2011]
"Lang"="en"
"Level"=dword:00000002
"Home"=expand:"%APPDATA%\\Turnova"
)";

class SvcRegistryApi : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running on an empty registry.
  void SetUp() override {
    std::wstring error;
    ASSERT_TRUE(pwin::Registry::instance().loadText(kKeys, L"test.reg", error)) << error;
  }
  void TearDown() override { pwin::Registry::instance().clear(); }

  // Opens a key for reading in the 64-bit view. A failure is recorded but does not stop the test,
  // which then gets a null key. The caller closes the key.
  HKEY open(HKEY root, const wchar_t* path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(root, path, 0, KEY_READ | KEY_WOW64_64KEY, &key), ERROR_SUCCESS) << path;
    return key;
  }
};

}  // namespace

TEST_F(SvcRegistryApi, ValuesReadAsTheirTypeLaysThemOut) {
  // Neither the lower case nor the trailing backslash keeps the key from being found.
  HKEY key = open(HKEY_CURRENT_USER, L"software\\brennic\\plotwyn\\");
  ASSERT_NE(key, nullptr);
  DWORD type = 0;
  DWORD size = 0;
  // Without a data buffer the call reports only type and size, which is how the buffer below gets
  // its length.
  ASSERT_EQ(RegQueryValueEx(key, L"CurVer", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 6 * sizeof(wchar_t));  // the text and its terminator
  std::vector<wchar_t> text(size / sizeof(wchar_t));
  ASSERT_EQ(RegQueryValueEx(key, L"CurVer", nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(text.data()), L"R25.0");

  DWORD count = 0;
  size = sizeof count;
  ASSERT_EQ(RegQueryValueEx(key, L"Count", nullptr, &type, reinterpret_cast<LPBYTE>(&count), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  // The file gives the number in hexadecimal: 1a is 26.
  EXPECT_EQ(count, 26u);

  BYTE blob[2];
  size = sizeof blob;
  // Two bytes of room for a value of three: the call fails, yet still reports the type and the
  // size needed.
  EXPECT_EQ(RegQueryValueEx(key, L"Blob", nullptr, &type, blob, &size), ERROR_MORE_DATA);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(size, 3u);

  EXPECT_EQ(RegQueryValueEx(key, L"Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(SvcRegistryApi, KeysOpenForReadingOnly) {
  struct Case {
    HKEY root;
    const wchar_t* path;
    REGSAM access;
    LSTATUS status;
  };
  // Key 3.0 exists only in the plain branch, so its success through the 32-bit view shows that the
  // view falls back there. Spelling out Wow6432Node gets no such fallback, and 2.1 is not found
  // below it. Asking for any right to write is denied even though the key exists.
  const Case cases[] = {
      {HKEY_LOCAL_MACHINE, L"SOFTWARE\\ZARN\\Turnova\\2.1\\", KEY_QUERY_VALUE, ERROR_SUCCESS},
      {HKEY_LOCAL_MACHINE, L"SOFTWARE\\ZARN\\Turnova\\3.0", KEY_READ | KEY_WOW64_32KEY, ERROR_SUCCESS},
      {HKEY_LOCAL_MACHINE, L"SOFTWARE\\Wow6432Node\\ZARN\\Turnova\\2.1", KEY_READ, ERROR_FILE_NOT_FOUND},
      {HKEY_CURRENT_USER, L"Software\\Brennic\\Plotwyn", KEY_ALL_ACCESS, ERROR_ACCESS_DENIED},
      {HKEY_CURRENT_USER, L"Software\\Brennic\\Plotwyn", KEY_SET_VALUE, ERROR_ACCESS_DENIED},
      {reinterpret_cast<HKEY>(static_cast<UINT_PTR>(12345)), L"x", KEY_READ, ERROR_INVALID_HANDLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(c.root, c.path, 0, c.access, &key), c.status);
    // A key must come back exactly when the call succeeds, so a failed open has nothing to close.
    EXPECT_EQ(key != nullptr, c.status == ERROR_SUCCESS);
    if (key) RegCloseKey(key);
  }
}

TEST_F(SvcRegistryApi, SubKeysOpenBelowAnOpenKeyAndEnumerate) {
  HKEY turnova = open(HKEY_LOCAL_MACHINE, L"SOFTWARE\\ZARN\\Turnova");
  // The path is relative to the open key, not to a root.
  HKEY version = open(turnova, L"2.1");
  DWORD type = 0;
  wchar_t path[32];
  DWORD size = sizeof path;
  ASSERT_EQ(RegQueryValueEx(version, L"Path", nullptr, &type, reinterpret_cast<LPBYTE>(path), &size), ERROR_SUCCESS);
  // The doubled backslashes of the file have become single ones.
  EXPECT_EQ(std::wstring(path), L"C:\\Prod\\");

  std::vector<std::wstring> names;
  wchar_t name[16];
  for (DWORD i = 0;; ++i) {
    // Reset on each round, since the call replaces the capacity with the length of the name, for
    // example 3 for "2.1".
    DWORD chars = 16;
    const LSTATUS s = RegEnumKeyEx(turnova, i, name, &chars, nullptr, nullptr, nullptr, nullptr);
    if (s == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(s, ERROR_SUCCESS);
    names.emplace_back(name, chars);
  }
  // 2011 is not listed because it lies below Wow6432Node.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"2.1", L"3.0"}));

  // Values in file order; a name buffer too small is refused with the need.
  HKEY plotwyn = open(HKEY_CURRENT_USER, L"Software\\Brennic\\Plotwyn");
  DWORD values = 0, longestName = 0, largest = 0;
  ASSERT_EQ(RegQueryInfoKey(plotwyn, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, &longestName,
                            &largest, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(values, 3u);
  // "CurVer" has 6 characters, counted without a terminator.
  EXPECT_EQ(longestName, 6u);
  // The largest data is the text "R25.0" with its terminator, which outweighs the 4-byte number
  // and the 3-byte blob.
  EXPECT_EQ(largest, 6 * sizeof(wchar_t));
  DWORD chars = 3;
  EXPECT_EQ(RegEnumValue(plotwyn, 0, name, &chars, nullptr, &type, nullptr, nullptr), ERROR_MORE_DATA);
  chars = 16;
  ASSERT_EQ(RegEnumValue(plotwyn, 1, name, &chars, nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(name), L"Count");
  EXPECT_EQ(type, REG_DWORD);
  chars = 16;
  // Three values have the indexes 0 to 2, so 3 is the first one past the end.
  EXPECT_EQ(RegEnumValue(plotwyn, 3, name, &chars, nullptr, &type, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  for (HKEY k : {turnova, version, plotwyn}) RegCloseKey(k);
}

TEST_F(SvcRegistryApi, TheThirtyTwoBitViewReadsTheWow6432NodeBranch) {
  // The 64-bit view has no 2011 key; the 32-bit view finds it, also below an open key.
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"SOFTWARE\\ZARN\\Turnova\\2011", 0, KEY_QUERY_VALUE, &key),
            ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"SOFTWARE\\ZARN\\Turnova\\2011", 0,
                         KEY_QUERY_VALUE | KEY_WOW64_32KEY, &key),
            ERROR_SUCCESS);
  HKEY software = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"software", 0, KEY_READ | KEY_WOW64_32KEY, &software), ERROR_SUCCESS);
  HKEY below = nullptr;
  // No view is named here: the key below inherits the 32-bit view its parent was opened with.
  EXPECT_EQ(RegOpenKeyEx(software, L"ZARN\\Turnova\\2011", 0, KEY_READ, &below), ERROR_SUCCESS);
  // The current user's keys have one view.
  HKEY user = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\Brennic\\Plotwyn", 0, KEY_READ | KEY_WOW64_32KEY, &user),
            ERROR_SUCCESS);

  // Enumerating the values: names and string data of every plain string, the others
  // counted but left out.
  std::vector<std::wstring> names, data;
  DWORD enumerated = 0;
  // The step also runs after the continue below, so skipped values are counted as well.
  for (;; ++enumerated) {
    wchar_t name[16383];
    DWORD chars = 16383, type = 0, size = 0;
    // The first call learns the data size, and the second fetches the data. The first also
    // overwrites chars with the name's length, so the capacity has to be restored in between,
    // while size already matches the new buffer.
    if (RegEnumValue(key, enumerated, name, &chars, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
    std::vector<BYTE> bytes(size);
    chars = 16383;
    ASSERT_EQ(RegEnumValue(key, enumerated, name, &chars, nullptr, &type, bytes.data(), &size), ERROR_SUCCESS);
    // Drops "Level", a number, and "Home", whose expandable string has a type of its own.
    if (type != REG_SZ) continue;
    names.emplace_back(name);
    data.emplace_back(reinterpret_cast<const wchar_t*>(bytes.data()));
  }
  EXPECT_EQ(enumerated, 3u);
  EXPECT_EQ(names, std::vector<std::wstring>{L"Lang"});
  EXPECT_EQ(data, std::vector<std::wstring>{L"en"});
  for (HKEY k : {key, software, below, user}) RegCloseKey(k);
}
