/*
 * Answers resource lookups from the tables a module exports through one function, found with
 * dlsym. FindResource, like the pwin find functions, starts at moduleResources, but also keeps a
 * cache per module with the packed string blocks and the handles it gave out. A handle is just a
 * pointer and a size, which LoadResource and SizeofResource read back. LoadString runs through the
 * same calls and then walks the packed block. Handles live until forgetModuleResources, or a
 * changed directory pointer, drops the module's cache entry.
 */
#include "win/resources.h"

#include <dlfcn.h>

#include <cwchar>
#include <map>
#include <memory>

#include "text/encoding.h"

// Owns nothing: data points into a cached string block or at an entry of the module's directory.
struct HRSRC__ {
  const void* data = nullptr;
  DWORD size = 0;
};

namespace {

using DirectoryFunction = const pwin::ResourceDirectory* (*)();

// What was built from one module's directory: string-table blocks and the handles
// handed out. Rebuilt when the module's directory changes (reloaded module).
struct ModuleCache {
  const pwin::ResourceDirectory* directory = nullptr;
  // By block number, counted from 1. Handles point into these vectors, so a block must not change
  // once it is built.
  std::map<UINT, std::vector<wchar_t>> blocks;
  std::map<UINT, std::unique_ptr<HRSRC__>> blockHandles;
  std::map<const void*, std::unique_ptr<HRSRC__>> itemHandles;
};

std::map<HMODULE, ModuleCache>& caches() {
  static std::map<HMODULE, ModuleCache> c;
  return c;
}

HMODULE orProgram(HMODULE module) { return module ? module : GetModuleHandle(nullptr); }

ModuleCache* cacheOf(HMODULE module) {
  const pwin::ResourceDirectory* dir = pwin::moduleResources(module);
  if (!dir) return nullptr;
  ModuleCache& cache = caches()[module];
  // A new entry has a null directory, so first use builds here too. Replacing the cache destroys
  // the handles given out earlier for this module.
  if (cache.directory != dir) {
    cache = ModuleCache{};
    cache.directory = dir;
    std::map<UINT, std::vector<std::wstring>> texts;
    std::map<UINT, std::vector<bool>> present;
    for (const pwin::StringResource& s : dir->strings) {
      // String 101 goes to block 101 / 16 + 1 = 7, at place 101 % 16 = 5.
      const UINT block = s.id / 16 + 1;
      auto& t = texts[block];
      auto& p = present[block];
      if (t.empty()) {
        t.resize(16);
        p.resize(16, false);
      }
      if (p[s.id % 16]) continue;  // the first string of a number counts
      p[s.id % 16] = true;
      t[s.id % 16] = s.text;
    }
    for (const auto& [block, strings] : texts) {
      std::vector<wchar_t>& data = cache.blocks[block];
      // All 16 places are written, an absent one as a lone 0, because a reader finds its string by
      // counting lengths from the block's start.
      for (const std::wstring& s : strings) {
        data.push_back(static_cast<wchar_t>(s.size()));
        data.insert(data.end(), s.begin(), s.end());
      }
    }
  }
  return &cache;
}

bool sameName(LPCWSTR wanted, UINT id, const std::wstring& name) {
  // An id of 0 means the entry has no number, so asking for number 0 matches nothing.
  if (IS_INTRESOURCE(wanted)) return id != 0 && id == static_cast<UINT>(reinterpret_cast<UINT_PTR>(wanted));
  return !name.empty() && CompareTextNoCase(name.c_str(), wanted ? wanted : L"") == 0;
}

HRSRC itemHandle(ModuleCache& cache, const void* item, DWORD size) {
  // Keyed by the item's address, so repeated lookups of one resource return the same handle.
  auto& h = cache.itemHandles[item];
  if (!h) h = std::make_unique<HRSRC__>(HRSRC__{item, size});
  return h.get();
}

}  // namespace

namespace pwin {

const ResourceDirectory* moduleResources(HMODULE module) {
  module = orProgram(module);
  if (!module) return nullptr;
  dlerror();
  void* symbol = dlsym(module, "pwinResourceDirectory");
  if (!symbol) return nullptr;
  // dlsym also looks into what the module depends on: take only the module's own.
  if (moduleFromAddress(symbol) != module) return nullptr;
  return reinterpret_cast<DirectoryFunction>(symbol)();
}

const DialogTemplate* findDialogTemplate(HMODULE module, LPCWSTR name) {
  const ResourceDirectory* dir = moduleResources(module);
  if (!dir || !name) return nullptr;
  for (const DialogTemplate& t : dir->dialogs)
    if (sameName(name, t.id, t.name)) return &t;
  return nullptr;
}

const BitmapResource* findBitmapResource(HMODULE module, LPCWSTR name) {
  const ResourceDirectory* dir = moduleResources(module);
  if (!dir || !name) return nullptr;
  for (const BitmapResource& b : dir->bitmaps)
    if (sameName(name, b.id, b.name)) return &b;
  return nullptr;
}

bool findStringResource(HMODULE module, UINT id, std::wstring& text) {
  const ResourceDirectory* dir = moduleResources(module);
  if (!dir) return false;
  for (const StringResource& s : dir->strings) {
    if (s.id == id) {
      text = s.text;
      return true;
    }
  }
  return false;
}

// Ends the life of every handle and string block cached for the module; null stands for the
// program.
void forgetModuleResources(HMODULE module) { caches().erase(orProgram(module)); }

}  // namespace pwin

HRSRC FindResourceEx(HMODULE module, LPCWSTR type, LPCWSTR name, WORD) { return FindResource(module, name, type); }

HRSRC FindResource(HMODULE module, LPCWSTR name, LPCWSTR type) {
  module = orProgram(module);
  if (!name || !type || !IS_INTRESOURCE(type)) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  ModuleCache* cache = cacheOf(module);
  if (!cache) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  if (type == RT_STRING) {
    if (!IS_INTRESOURCE(name)) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
    const auto block = static_cast<UINT>(reinterpret_cast<UINT_PTR>(name));
    auto it = cache->blocks.find(block);
    if (it == cache->blocks.end()) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
    auto& h = cache->blockHandles[block];
    // Made on the first request. The size is in bytes: 16 lengths plus 10 characters are 26
    // wchar_t, or 104 bytes where wchar_t takes 4.
    if (!h) h = std::make_unique<HRSRC__>(HRSRC__{it->second.data(), static_cast<DWORD>(it->second.size() * sizeof(wchar_t))});
    return h.get();
  }
  if (type == RT_DIALOG) {
    if (const pwin::DialogTemplate* t = pwin::findDialogTemplate(module, name))
      return itemHandle(*cache, t, sizeof(pwin::DialogTemplate));
  } else if (type == RT_BITMAP) {
    if (const pwin::BitmapResource* b = pwin::findBitmapResource(module, name))
      return itemHandle(*cache, b, static_cast<DWORD>(b->pixels.size() * sizeof(std::uint32_t)));
  } else {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

// The const is dropped only because HGLOBAL cannot carry it; the memory belongs to the cache or
// the directory and must not be written or freed.
HGLOBAL LoadResource(HMODULE, HRSRC resource) { return resource ? const_cast<void*>(resource->data) : nullptr; }
LPVOID LockResource(HGLOBAL data) { return data; }
DWORD SizeofResource(HMODULE, HRSRC resource) { return resource ? resource->size : 0; }
BOOL FreeResource(HGLOBAL) { return FALSE; }

int LoadString(HINSTANCE module, UINT id, LPWSTR buffer, int size) {
  if (!buffer || size < 0) return 0;
  // A missing block gives a null handle, which LoadResource and LockResource pass on as null, so
  // one test of p covers every failure.
  HRSRC block = FindResource(module, MAKEINTRESOURCE(id / 16 + 1), RT_STRING);
  const auto* p = static_cast<const wchar_t*>(LockResource(LoadResource(module, block)));
  if (!p) {
    if (size > 0) buffer[0] = L'\0';
    return 0;
  }
  // Each step skips a length and its characters. For string 101 it skips five entries and stops at
  // the sixth.
  for (UINT k = 0; k < id % 16; ++k) p += 1 + static_cast<size_t>(p[0]);
  const int length = static_cast<int>(p[0]);
  // Here buffer is really the address of a pointer. It receives a place inside the cached block,
  // so it is good only as long as that cache entry.
  if (size == 0) {
    *reinterpret_cast<const wchar_t**>(buffer) = p + 1;
    return length;
  }
  // One place is kept for the terminator: a text of 10 characters with size 5 copies 4, and size 1
  // gives an empty text.
  const int n = length < size - 1 ? length : size - 1;
  std::wmemcpy(buffer, p + 1, static_cast<size_t>(n));
  buffer[n] = L'\0';
  return n;
}
