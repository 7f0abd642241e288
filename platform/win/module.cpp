/*
 * Maps the Windows module calls onto the dynamic linker, so a module handle is the handle dlopen
 * returned. A library name becomes a short list of file names, which findLibraryFile tries folder
 * by folder; loading and looking up a loaded module both go through it, and both fall back to the
 * linker's own search. The host sets the search path before the loads that need it. The last error
 * and the loader's message are single values for the whole process, not one per thread.
 */
#include "win/module.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "text/encoding.h"
#include "win/paths.h"
#include "win/resources.h"

namespace {

DWORD g_lastError = ERROR_SUCCESS;
std::string g_loaderError;

// Built on first use, so a call made during static initialisation already finds it ready.
std::vector<std::wstring>& searchPath() {
  static std::vector<std::wstring> folders;
  return folders;
}

// Opened once and never closed. The handle stays the same for the life of the process, and
// GetModuleFileName relies on that when it compares a module with it.
HMODULE mainProgram() {
  static HMODULE handle = dlopen(nullptr, RTLD_LAZY);
  return handle;
}

// readlink writes no terminator, so the text is built from the returned length. Empty when the
// link cannot be read.
std::string programPath() {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return std::string(buffer, static_cast<size_t>(n));
}

// "/opt/a/b" gives "/opt/a". A file directly under the root gives an empty text, which becomes the
// root again once the caller adds "/".
std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool fileExists(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

bool endsWithNoCase(std::wstring_view text, std::wstring_view tail) {
  if (text.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i)
    if (FoldLower(text[text.size() - tail.size() + i]) != FoldLower(tail[i])) return false;
  return true;
}

// File names to try for a library name, in order.
std::vector<std::string> fileCandidates(std::wstring_view name) {
  std::wstring base(name);
  // "Foo.DLL" gives Foo.so, libFoo.so and Foo, in that order. A name that ends in ".so" after this
  // step stands only for itself.
  if (endsWithNoCase(base, L".dll")) base.resize(base.size() - 4);
  const std::string b = WideToUtf8(base);
  std::vector<std::string> names;
  if (endsWithNoCase(base, L".so")) {
    names.push_back(b);
  } else {
    names.push_back(b + ".so");
    names.push_back("lib" + b + ".so");
    names.push_back(b);
  }
  return names;
}

// Whether the address lies in the main program (the first object of the link chain).
bool inMainProgram(const void* address) {
  // The callback is a plain function pointer and cannot capture, so the address and the answer
  // travel through the data pointer.
  struct Query {
    const void* address;
    bool found = false;
  } query{address};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) -> int {
        auto* q = static_cast<Query*>(data);
        const auto a = reinterpret_cast<ElfW(Addr)>(q->address);
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& ph = info->dlpi_phdr[i];
          if (ph.p_type != PT_LOAD) continue;
          const ElfW(Addr) start = info->dlpi_addr + ph.p_vaddr;
          // The memory size is used, not the size in the file, so zero-initialised data counts
          // too. A segment at 0x1200 with size 0x100 holds 0x1200 to 0x12ff.
          if (a >= start && a < start + ph.p_memsz) q->found = true;
        }
        return 1;  // only the first object, the program
      },
      &query);
  return query.found;
}

}  // namespace

DWORD GetLastError() { return g_lastError; }
void SetLastError(DWORD error) { g_lastError = error; }

namespace pwin {

void setLibrarySearchPath(std::vector<std::wstring> folders) { searchPath() = std::move(folders); }
const std::vector<std::wstring>& librarySearchPath() { return searchPath(); }
const std::string& lastLoaderError() { return g_loaderError; }

std::wstring findLibraryFile(std::wstring_view name) {
  if (name.empty()) return {};
  const std::wstring path = nativePath(name);
  // A name with a folder is looked for in that folder alone; the search folders are not tried.
  if (path.find(L'/') != std::wstring::npos) {
    const std::string folder = folderOf(WideToUtf8(path));
    const std::wstring file = path.substr(path.rfind(L'/') + 1);
    for (const std::string& candidate : fileCandidates(file)) {
      const std::string full = folder + "/" + candidate;
      if (fileExists(full)) return Utf8ToWide(full);
    }
    return {};
  }
  std::vector<std::string> folders;
  folders.push_back(folderOf(programPath()));
  if (const char* bin = std::getenv("VELM_BIN_DIR"); bin && *bin) folders.emplace_back(bin);
  for (const std::wstring& f : searchPath()) folders.push_back(WideToUtf8(nativePath(f)));
  const std::vector<std::string> names = fileCandidates(name);
  // Every file name is tried in one folder before the next folder, so libX.so beside the program
  // wins over X.so in a later folder.
  for (const std::string& folder : folders) {
    // An unknown program folder is empty; joined with "/" it would search the root of the file
    // system.
    if (folder.empty()) continue;
    for (const std::string& candidate : names) {
      const std::string full = folder + "/" + candidate;
      if (fileExists(full)) return Utf8ToWide(full);
    }
  }
  return {};
}

HMODULE moduleFromAddress(const void* address) {
  if (!address) return nullptr;
  // The program is handled first because the file name dladdr reports for it need not lead dlopen
  // back to its handle.
  if (inMainProgram(address)) return mainProgram();
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname) return nullptr;
  // Opening a loaded object again gives its handle; close at once to keep the count.
  void* handle = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle;
}

}  // namespace pwin

HMODULE LoadLibrary(LPCWSTR name) { return LoadLibraryEx(name, nullptr, 0); }

HMODULE LoadLibraryEx(LPCWSTR name, HANDLE, DWORD) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::wstring file = pwin::findLibraryFile(name);
  void* handle = nullptr;
  if (!file.empty()) {
    // RTLD_NOW resolves the functions here, so a missing one fails the load instead of a later
    // call. RTLD_LOCAL keeps the library's symbols from serving libraries loaded afterwards.
    handle = dlopen(WideToUtf8(file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      // The message is copied at once, since a later loader call may overwrite it. A file that
      // exists but does not load ends the search; later folders are not tried.
      const char* e = dlerror();
      g_loaderError = e ? e : "";
      SetLastError(ERROR_BAD_EXE_FORMAT);
      return nullptr;
    }
  } else if (std::wstring_view(name).find_first_of(L"/\\") == std::wstring_view::npos) {
    // The system's own search, with the same file names.
    for (const std::string& candidate : fileCandidates(name)) {
      handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle) break;
      const char* e = dlerror();
      g_loaderError = e ? e : "";
    }
  }
  if (!handle) {
    if (file.empty() && g_loaderError.empty()) g_loaderError = "not found: " + WideToUtf8(name);
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  return handle;
}

BOOL FreeLibrary(HMODULE module) {
  if (!module) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Done before dlclose, while the handle is still valid and the module still mapped.
  pwin::forgetModuleResources(module);
  if (dlclose(module) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  if (!module || !name) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  dlerror();
  void* symbol = dlsym(module, name);
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

HMODULE GetModuleHandle(LPCWSTR name) {
  if (!name) return mainProgram();
  const std::wstring file = pwin::findLibraryFile(name);
  void* handle = nullptr;
  if (!file.empty()) {
    // RTLD_NOLOAD gives a handle only when the object is loaded already; nothing new is mapped.
    handle = dlopen(WideToUtf8(file).c_str(), RTLD_LAZY | RTLD_NOLOAD);
  } else {
    for (const std::string& candidate : fileCandidates(name)) {
      handle = dlopen(candidate.c_str(), RTLD_LAZY | RTLD_NOLOAD);
      if (handle) break;
    }
  }
  if (!handle) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // The lookup above raised the load count, so it is given back here. The handle then lives only
  // as long as the loads others hold.
  dlclose(handle);
  return handle;
}

DWORD GetModuleFileName(HMODULE module, LPWSTR buffer, DWORD size) {
  std::string path;
  if (!module || module == mainProgram()) {
    path = programPath();
  } else {
    link_map* map = nullptr;
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name) {
      path = map->l_name;
      // A library opened by a relative name has a relative path here. It is resolved against the
      // current folder and stays as it is when that fails.
      if (!path.empty() && path[0] != '/') {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved)) path = resolved;
      }
    }
  }
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  const std::wstring wide = Utf8ToWide(path);
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The terminator needs a place too: a path of 10 characters fits in size 11. With size 10, 9
  // characters and the terminator are written and 10 is returned.
  if (wide.size() >= size) {
    std::wmemcpy(buffer, wide.data(), size - 1);
    buffer[size - 1] = L'\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::wmemcpy(buffer, wide.data(), wide.size());
  buffer[wide.size()] = L'\0';
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(wide.size());
}
