// Resources of a module: string tables, dialog templates and bitmaps.
//
// How a module carries them. Every module (plug-in, resource library, program) that has
// resources builds one ResourceDirectory from C++ tables. One source file of the module
// says PWIN_RESOURCE_MODULE(); that defines the module's directory and exports it under
// the unmangled name "pwinResourceDirectory". Any source file of the module adds to it
// with PWIN_RESOURCES(function), where the function fills the directory when the module
// is loaded:
//
//   PWIN_RESOURCE_MODULE()                                  // once per module
//   static void addStrings(pwin::ResourceDirectory& d) {
//     d.strings.push_back({101, L"Input data"});
//     d.dialogs.push_back(myDialogTemplate());
//     d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_OPEN", 0, ". FFFFFF # 000000", {"#..#", ".##."}));
//   }
//   PWIN_RESOURCES(addStrings)
//
// A program that carries resources must export its symbols (CMake ENABLE_EXPORTS).
//
// Resources are found by name or by number, as the Windows calls do: a name is a text,
// a number is passed as MAKEINTRESOURCE(n). A string's number n lies in string-table
// block n / 16 + 1, at place n % 16.
//
// What LockResource gives, by resource type:
// - RT_STRING: one block of 16 strings, each a length (one wchar_t) followed by that
//   many wchar_t, not terminated; an absent string has length 0. SizeofResource gives
//   the block's size in bytes.
// - RT_DIALOG: a const pwin::DialogTemplate*.
// - RT_BITMAP: a const pwin::BitmapResource*.
// The data stays valid while the module stays loaded.
#pragma once

#include <charconv>
#include <cstdint>
#include <map>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "win/dialog_template.h"
#include "win/module.h"

#define MAKEINTRESOURCE(i) (reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<UINT_PTR>(p) >> 16) == 0)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)

// Languages: a module carries one language of each resource; the language asked for is
// not looked at.
#define MAKELANGID(primary, sub) (static_cast<WORD>((static_cast<WORD>(sub) << 10) | static_cast<WORD>(primary)))
constexpr WORD LANG_NEUTRAL = 0x00;
constexpr WORD SUBLANG_NEUTRAL = 0x00;
constexpr WORD SUBLANG_DEFAULT = 0x01;
#define LANG_USER_DEFAULT MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT)
inline WORD GetUserDefaultLangID() { return LANG_USER_DEFAULT; }

struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = void*;

namespace pwin {

struct StringResource {
  UINT id = 0;
  std::wstring text;
};

// Pixels are 0x00RRGGBB, rows from the top.
struct BitmapResource {
  UINT id = 0;        // 0 when the bitmap has only a name
  std::wstring name;  // empty when the bitmap has only a number
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

struct ResourceDirectory {
  std::vector<StringResource> strings;
  std::vector<DialogTemplate> dialogs;
  std::vector<BitmapResource> bitmaps;
};

// A bitmap drawn as text: palette pairs a character with a colour in hexadecimal
// ("  . FFFFFF  # 000000  r C00000"), every row has the same number of characters.
// A character missing from the palette, or rows of different lengths, give an empty
// (0 x 0) bitmap.
inline BitmapResource bitmapFromArt(std::wstring name, UINT id, std::string_view palette,
                                    std::initializer_list<std::string_view> rows) {
  BitmapResource bitmap;
  bitmap.id = id;
  bitmap.name = std::move(name);
  std::map<char, std::uint32_t> colours;
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < palette.size() && (palette[i] == ' ' || palette[i] == '\t' || palette[i] == ',')) ++i;
  };
  for (skipBlanks(); i < palette.size(); skipBlanks()) {
    const char key = palette[i++];
    skipBlanks();
    const size_t start = i;
    while (i < palette.size() && palette[i] != ' ' && palette[i] != '\t' && palette[i] != ',') ++i;
    std::uint32_t colour = 0;
    const auto r = std::from_chars(palette.data() + start, palette.data() + i, colour, 16);
    if (r.ec != std::errc() || r.ptr != palette.data() + i) return bitmap;
    colours[key] = colour & 0xFFFFFFu;
  }
  if (rows.size() == 0) return bitmap;
  const size_t width = rows.begin()->size();
  std::vector<std::uint32_t> pixels;
  for (std::string_view row : rows) {
    if (row.size() != width) return bitmap;
    for (char c : row) {
      auto it = colours.find(c);
      if (it == colours.end()) return bitmap;
      pixels.push_back(it->second);
    }
  }
  bitmap.width = static_cast<int>(width);
  bitmap.height = static_cast<int>(rows.size());
  bitmap.pixels = std::move(pixels);
  return bitmap;
}

// The directory a module exports, or null when it has none.
const ResourceDirectory* moduleResources(HMODULE module);

// Lookups by name or number (MAKEINTRESOURCE); null when the module lacks it.
const DialogTemplate* findDialogTemplate(HMODULE module, LPCWSTR name);
const BitmapResource* findBitmapResource(HMODULE module, LPCWSTR name);
// The text of string number id; false when the module has no such string.
bool findStringResource(HMODULE module, UINT id, std::wstring& text);

// Forgets what was built from the module's directory (FreeLibrary calls it).
void forgetModuleResources(HMODULE module);

}  // namespace pwin

HRSRC FindResource(HMODULE module, LPCWSTR name, LPCWSTR type);
HRSRC FindResourceEx(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL data);

// Copies string id of the module into buffer (at most size - 1 characters and a
// terminator) and returns the number of characters copied; 0 when the module has no
// such string. With size 0, buffer receives a pointer to the read-only text (not
// terminated) and the result is its length.
int LoadString(HINSTANCE module, UINT id, LPWSTR buffer, int size);

// The module's own resource directory; defined by PWIN_RESOURCE_MODULE() in one source
// file of each module. Hidden, so that every module reaches its own.
__attribute__((visibility("hidden"))) pwin::ResourceDirectory& pwinModuleResources();

#define PWIN_RESOURCE_MODULE()                                                                     \
  __attribute__((visibility("hidden"))) pwin::ResourceDirectory& pwinModuleResources() {           \
    static pwin::ResourceDirectory directory;                                                      \
    return directory;                                                                              \
  }                                                                                                \
  extern "C" __attribute__((visibility("default"))) const pwin::ResourceDirectory* pwinResourceDirectory() { \
    return &pwinModuleResources();                                                                 \
  }

#define PWIN_RESOURCES_JOIN2(a, b) a##b
#define PWIN_RESOURCES_JOIN(a, b) PWIN_RESOURCES_JOIN2(a, b)
#define PWIN_RESOURCES(fill)                                                                         \
  namespace {                                                                                       \
  [[maybe_unused]] const bool PWIN_RESOURCES_JOIN(pwinResourcesAdded, __LINE__) =                    \
      ((fill)(pwinModuleResources()), true);                                                        \
  }
