/*
 * Tests library loading and resource lookup in the platform layer against small libraries of the
 * test build. A test that needs a library holds it in a Loaded, takes functions, strings, dialog
 * templates or bitmaps through its handle, and must finish with them before the Loaded goes out of
 * scope. The string tests look at the same table twice: first as raw blocks read by block(), then
 * through LoadString. Where an error code matters, GetLastError is read straight after the failing
 * call, before another call can replace it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "win/gdi.h"
#include "win/module.h"
#include "win/resources.h"

namespace {

// Loads a library of the test build and frees it at the end of the test.
class Loaded {
 public:
  explicit Loaded(const wchar_t* name) : m_module(LoadLibrary(name)) {}
  // A failed load leaves a null handle, and there is then nothing to free.
  ~Loaded() {
    if (m_module) FreeLibrary(m_module);
  }
  HMODULE get() const { return m_module; }

 private:
  HMODULE m_module;
};

// Returns a whole string table block as raw characters, length prefixes included, or "(none)" if
// the module lacks it. The resource size is in bytes, hence the division. The explicit count keeps
// the zero characters that stand for empty strings, where a plain pointer would end the text at
// the first one.
std::wstring block(HMODULE module, UINT number) {
  HRSRC r = FindResource(module, MAKEINTRESOURCE(number), RT_STRING);
  if (!r) return L"(none)";
  const auto* p = static_cast<const wchar_t*>(LockResource(LoadResource(module, r)));
  return std::wstring(p, SizeofResource(module, r) / sizeof(wchar_t));
}

}  // namespace

TEST(SvcModule, LoadsALibraryByItsWindowsNameFromTheBuildFolder) {
  Loaded lib(L"svc_test_resources.dll");
  ASSERT_NE(lib.get(), nullptr) << pwin::lastLoaderError();
  // The name without its extension finds the library already loaded and gives the same handle.
  EXPECT_EQ(GetModuleHandle(L"svc_test_resources"), lib.get());

  using Answer = int (*)();
  auto answer = reinterpret_cast<Answer>(GetProcAddress(lib.get(), "svcTestAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(GetProcAddress(lib.get(), "noSuchFunction"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);

  wchar_t path[512];
  const DWORD n = GetModuleFileName(lib.get(), path, 512);
  ASSERT_GT(n, 0u);
  // The file on disk follows the platform's naming: "svc_test_resources.dll" was found as
  // "libsvc_test_resources.so".
  EXPECT_TRUE(std::wstring(path).ends_with(L"/libsvc_test_resources.so")) << path;
  // A buffer too small gets the path cut and says so.
  wchar_t small[8];
  // A cut path returns the buffer size itself, 8, which leaves 7 characters and the terminator.
  EXPECT_EQ(GetModuleFileName(lib.get(), small, 8), 8u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::wcslen(small), 7u);
}

TEST(SvcModule, MissingLibraryFailsWithModuleNotFound) {
  EXPECT_EQ(LoadLibrary(L"GWX_NoSuchRes.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(LoadLibrary(L""), nullptr);
  EXPECT_EQ(GetModuleHandle(L"GWX_NoSuchRes.dll"), nullptr);
}

TEST(SvcModule, EachModuleKnowsItsOwnHandle) {
  EXPECT_EQ(pwin::thisModule(), GetModuleHandle(nullptr));
  Loaded lib(L"svc_test_resources.dll");
  auto answer = GetProcAddress(lib.get(), "svcTestAnswer");
  // An address inside a library's code is enough to find the library it belongs to.
  EXPECT_EQ(pwin::moduleFromAddress(reinterpret_cast<const void*>(answer)), lib.get());
}

TEST(SvcResources, StringTableBlocksHoldSixteenLengthPrefixedStrings) {
  Loaded lib(L"svc_test_resources.dll");
  ASSERT_NE(lib.get(), nullptr);
  // Block 1 holds numbers 0..15: 1 "first", 3 "files", 4 "All", 5 "second".
  std::wstring expected;
  // The ten entries not listed are null pointers and become empty strings below.
  const wchar_t* texts[16] = {L"", L"first", L"", L"files", L"All", L"second"};
  for (const wchar_t* t : texts) {
    const std::wstring s = t ? t : L"";
    // Each string is stored as its length and then its characters, without a terminator. An absent
    // string is a lone zero, so this block comes to 16 lengths and 19 characters, 35 in all.
    expected += static_cast<wchar_t>(s.size());
    expected += s;
  }
  EXPECT_EQ(block(lib.get(), 1), expected);
  // Block 2 holds 16..31; block 3 does not exist.
  const std::wstring two = block(lib.get(), 2);
  // Sixteen lengths, the 9 characters of string 17 and the 255 of string 30.
  ASSERT_EQ(two.size(), 16u + 9u + 255u);
  // The zero is built by count because a literal starting with a zero character would convert to
  // an empty string.
  EXPECT_EQ(two.substr(0, 2), std::wstring(1, L'\0') + L'\x9');  // lengths of 16 and 17
  EXPECT_EQ(block(lib.get(), 3), L"(none)");
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
}

TEST(SvcResources, LoadStringCopiesCutsOrPointsAtTheText) {
  Loaded lib(L"svc_test_resources.dll");
  struct Case {
    UINT id;
    int size;
    int result;
    std::wstring text;
  };
  const Case cases[] = {
      {3, 32, 5, L"files"},
      {17, 6, 5, L"block"},  // cut to the buffer, terminated
      {30, 300, 255, std::wstring(255, L'x')},
      {20, 32, 0, L""},      // an empty string
      {2, 32, 0, L""},       // no string in an existing block
      {99, 32, 0, L""},      // no block
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Filled with question marks, so a call that returns 0 must still write a terminator for the
    // text to compare as empty.
    std::wstring buffer(static_cast<size_t>(c.size), L'?');
    EXPECT_EQ(LoadString(lib.get(), c.id, buffer.data(), c.size), c.result);
    EXPECT_EQ(std::wstring(buffer.c_str()), c.text);
  }
  // With size 0 the buffer argument is really the address of a pointer, which is set to the text
  // inside the resource. The next string's length follows that text instead of a terminator, so
  // the returned 9 is needed to read it.
  const wchar_t* pointer = nullptr;
  EXPECT_EQ(LoadString(lib.get(), 17, reinterpret_cast<LPWSTR>(&pointer), 0), 9);
  EXPECT_EQ(std::wstring(pointer, 9), L"block two");
}

TEST(SvcResources, TemplatesAndBitmapsAreFoundByNumberOrName) {
  Loaded lib(L"svc_test_resources.dll");
  const pwin::DialogTemplate* byId = pwin::findDialogTemplate(lib.get(), MAKEINTRESOURCE(950));
  ASSERT_NE(byId, nullptr);
  EXPECT_EQ(byId->caption, L"Module Dialog");
  // The pointers are compared, not the contents: number, name and the general resource calls must
  // all lead to one and the same template.
  EXPECT_EQ(pwin::findDialogTemplate(lib.get(), L"idd_module"), byId);
  EXPECT_EQ(LockResource(LoadResource(lib.get(), FindResource(lib.get(), MAKEINTRESOURCE(950), RT_DIALOG))), byId);
  EXPECT_EQ(pwin::findDialogTemplate(lib.get(), MAKEINTRESOURCE(951)), nullptr);

  // 32 bits a pixel, blue, green, red, rows from the top.
  HBITMAP b = LoadBitmap(lib.get(), L"IDB_TEST");
  ASSERT_NE(b, nullptr);
  BITMAP bm;
  ASSERT_EQ(GetObject(b, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 3);
  EXPECT_EQ(bm.bmHeight, 2);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  // 3 by 2 pixels of 4 bytes each.
  BYTE bits[24];
  ASSERT_EQ(GetBitmapBits(b, sizeof bits, bits), 24);
  // Red, white and green, with the fourth byte of each pixel zero.
  const BYTE firstRow[12] = {0, 0, 255, 0, 255, 255, 255, 0, 0, 255, 0, 0};
  EXPECT_EQ(std::memcmp(bits, firstRow, 12), 0);
  EXPECT_TRUE(DeleteObject(b));
  EXPECT_FALSE(DeleteObject(b));  // a stale handle is refused, not freed twice

  HBITMAP numbered = LoadBitmap(lib.get(), MAKEINTRESOURCE(106));
  EXPECT_NE(numbered, nullptr);
  DeleteObject(numbered);
  EXPECT_EQ(LoadBitmap(lib.get(), L"IDB_MISSING"), nullptr);
}

TEST(SvcResources, ALibraryIsNotGivenTheResourcesOfOneItDependsOn) {
  Loaded plain(L"svc_test_plain");
  ASSERT_NE(plain.get(), nullptr) << pwin::lastLoaderError();
  EXPECT_EQ(pwin::moduleResources(plain.get()), nullptr);
  EXPECT_EQ(FindResource(plain.get(), MAKEINTRESOURCE(1), RT_STRING), nullptr);
  wchar_t buffer[16];
  // String 3 is "files" in svc_test_resources, so a 0 here shows that the search stays inside the
  // module asked.
  EXPECT_EQ(LoadString(plain.get(), 3, buffer, 16), 0);
  // Nor is the program, which has none.
  EXPECT_EQ(pwin::moduleResources(GetModuleHandle(nullptr)), nullptr);
}

TEST(SvcResources, BitmapArtRefusesWhatItCannotRead) {
  struct Case {
    const char* palette;
    std::initializer_list<std::string_view> rows;
    int width;
  };
  // The palette pairs a character with a colour. A width of 0 marks art that must be refused.
  const Case cases[] = {
      {". FFFFFF # 000000", {"#.", ".#"}, 2},
      {". FFFFFF", {"#."}, 0},           // a character missing from the palette
      {". FFFFFF", {"..", "."}, 0},      // rows of different lengths
      {". FFFFFG", {".."}, 0},           // not a colour
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.palette);
    const pwin::BitmapResource b = pwin::bitmapFromArt(L"X", 0, c.palette, c.rows);
    EXPECT_EQ(b.width, c.width);
    // Holds for refused art too: a width of 0 requires an empty pixel list, while the first case
    // needs 2 * 2 = 4 pixels.
    EXPECT_EQ(b.pixels.size(), static_cast<size_t>(b.width * b.height));
  }
}
