/*
 * Loads, tracks and unloads extension modules and passes the host's messages to them. Loading
 * finds the file, opens it, checks its two exports and interface version, lists it and then sends
 * kInitAppMsg; a refusal takes it off the list again. Built-in modules join the same list without
 * a library. The address of a Module serves as its application id, which the dynamic linker's
 * methods look up again in the list. The last error text is shared by loading and unloading, and
 * pwrx_abort ends the process.
 */
#include "pwsdk/ed/rx_entry.h"

#include <dlfcn.h>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "mfc/cstring.h"
#include "pwsdk/ed/cmd_stack.h"
#include "pwsdk/ed/docman.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/ed/ed_lisp.h"
#include "win/console.h"

PWRX_DEFINE_MEMBERS(PwRxDynamicLinker, PwRxObject, L"", nullptr)

namespace fs = std::filesystem;

namespace {

// Held through unique_ptr so that its address, handed to the module as its id, stays the same when
// the list grows or shrinks.
struct Module {
  std::wstring name;       // listed name
  std::wstring requested;  // name it was loaded with
  std::wstring path;
  // Stays null for a built-in module, which dropModule then does not close.
  void* library = nullptr;
  PwRxEntryPointFunc entry = nullptr;
  bool unlocked = false;
  bool mdiAware = false;
};

// Allocated once and not deleted, so the list can still be used while static objects are being
// destroyed at exit.
std::vector<std::unique_ptr<Module>>& modules() {
  static auto* list = new std::vector<std::unique_ptr<Module>>;
  return *list;
}

std::wstring& errorText() {
  static std::wstring text;
  return text;
}

bool sameName(std::wstring_view a, std::wstring_view b) {
  return CString(std::wstring(a)).CompareNoCase(std::wstring(b).c_str()) == 0;
}

std::wstring stem(const std::wstring& name) {
  const auto dot = name.rfind(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

std::wstring baseName(std::wstring_view name) {
  const auto slash = name.find_last_of(L"/\\");
  return std::wstring(slash == std::wstring_view::npos ? name : name.substr(slash + 1));
}

// Folders and case do not matter for a match, and the first module in load order wins. A module
// requested as "demo" and found as libdemo.so answers to "demo", "libdemo" and "LIBDEMO.SO". Two
// files of the same name in different folders therefore count as one module.
Module* findModule(const wchar_t* name) {
  if (name == nullptr || name[0] == 0) return nullptr;
  const std::wstring wanted = baseName(name);
  for (const auto& m : modules())
    if (sameName(m->name, wanted) || sameName(stem(m->name), wanted) || sameName(m->requested, name) ||
        sameName(baseName(m->requested), wanted))
      return m.get();
  return nullptr;
}

// Compares addresses without reading through appId, so a pointer to a module already dropped can
// be tested here.
Module* moduleById(void* appId) {
  for (const auto& m : modules())
    if (m.get() == appId) return m.get();
  return nullptr;
}

// Any report that is not a failure clears the last error, even when nothing is printed.
void report(bool printIt, const std::wstring& text, bool failure) {
  if (failure) errorText() = text;
  else errorText().clear();
  if (printIt) pwin::Console::instance().writeLine(text);
}

std::wstring inQuotes(std::wstring_view name) { return L"\"" + std::wstring(name) + L"\""; }

std::vector<std::wstring> moduleFolders() {
  std::vector<std::wstring> folders = pwhost::searchPath();
  std::error_code ec;
  // The folder of the running executable is searched last; if the link cannot be read, it is left
  // out.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) folders.push_back(Utf8ToWide(self.parent_path().string()));
  return folders;
}

std::optional<fs::path> findModuleFile(const std::wstring& name) {
  if (name.find_first_of(L"/\\") != std::wstring::npos) {
    // A path: as given, relative to the current folder.
    const fs::path p(WideToUtf8(name));
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return fs::absolute(p);
    return std::nullopt;
  }
  const std::vector<std::wstring> candidates = {name, name + L".pwx", L"lib" + name + L".so", name + L".so"};
  const auto folders = moduleFolders();
  // The form of the name takes precedence over the folder: for "demo", a file demo in the last
  // folder is chosen before demo.pwx in the first.
  for (const auto& candidate : candidates)
    if (auto found = pwhost::findInFolders(candidate, folders)) return found;
  return std::nullopt;
}

// Calls the entry point on behalf of the module; an exception counts as a refusal.
PwRx::AppRetCode call(Module& m, PwRx::AppMsgCode message) {
  pwhost::ModuleScope scope(&m);
  try {
    return m.entry(message, &m);
  } catch (...) {
    pwin::Console::instance().writeLine(L"*** " + inQuotes(m.name) + L" failed with an exception in its entry point.");
    return PwRx::kRetError;
  }
}

// Takes the module out of the list with what it left registered.
void dropModule(Module& m) {
  // Functions and commands are removed by the module's address, so this comes before the Module is
  // destroyed. A module that cleaned up after itself leaves a count of 0 and no message is
  // written.
  pwhost::removeLispFunctionsOf(&m);
  const int left = pwedCommandStack()->removeCommandsOf(&m);
  if (left > 0)
    pwin::Console::instance().writeLine(inQuotes(m.name) + L" left " + std::to_wstring(left) +
                                        L" command(s) registered; they are removed.");
  // Erasing the entry destroys m, so the handle is copied first. Callers must not touch their
  // reference or pointer afterwards either.
  void* library = m.library;
  auto& list = modules();
  std::erase_if(list, [&](const auto& p) { return p.get() == &m; });
  if (library) dlclose(library);
}

bool initialise(Module& m, bool printIt) {
  if (call(m, PwRx::kInitAppMsg) != PwRx::kRetOK) {
    // Copied because dropModule destroys m, and the report still needs the name.
    const std::wstring name = m.name;
    dropModule(m);
    report(printIt, inQuotes(name) + L" refused to load.", true);
    return false;
  }
  // A drawing that is already open was announced before this module was listed, so the module is
  // told now. Its answer does not affect the load.
  if (pwDocManagerPtr()->curDocument()) call(m, PwRx::kLoadDwgMsg);
  return true;
}

}  // namespace

bool pwrxLoadApp(const wchar_t* moduleName, bool printIt) {
  if (moduleName == nullptr || moduleName[0] == 0) {
    report(printIt, L"No module name given.", true);
    return false;
  }
  // Loading a module twice counts as success, but it gets no second kInitAppMsg.
  if (const Module* loaded = findModule(moduleName)) {
    report(printIt, inQuotes(loaded->name) + L" is loaded already.", false);
    return true;
  }
  const std::wstring name = moduleName;
  const auto file = findModuleFile(name);
  if (!file) {
    report(printIt, L"Cannot find the module " + inQuotes(name) + L" on the search path.", true);
    return false;
  }
  // RTLD_NOW makes unresolved symbols fail here instead of at a later call, and RTLD_LOCAL keeps
  // the module's symbols from resolving those of others. With RTLD_NODELETE the library stays
  // mapped after dlclose, so its static objects keep their state if it is loaded again.
  void* library = dlopen(file->c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (library == nullptr) {
    const char* why = dlerror();
    report(printIt, inQuotes(name) + L" cannot be loaded: " + Utf8ToWide(why ? why : "unknown error"), true);
    return false;
  }
  auto entry = reinterpret_cast<PwRxEntryPointFunc>(dlsym(library, "pwrxEntryPoint"));
  auto version = reinterpret_cast<int (*)()>(dlsym(library, "pwrxGetApiVersion"));
  if (entry == nullptr || version == nullptr) {
    dlclose(library);
    report(printIt, inQuotes(name) + L" is not an extension module (it needs pwrxEntryPoint and pwrxGetApiVersion).", true);
    return false;
  }
  // Checked before the entry point is first called, so a module built for another interface
  // version receives no message.
  if (const int v = version(); v != PWRX_API_VERSION) {
    dlclose(library);
    report(printIt, inQuotes(name) + L" was built for interface version " + std::to_wstring(v) +
                        L"; this host offers version " + std::to_wstring(PWRX_API_VERSION) + L".", true);
    return false;
  }
  auto module = std::make_unique<Module>();
  module->name = Utf8ToWide(file->filename().string());
  module->requested = name;
  module->path = Utf8ToWide(file->string());
  module->library = library;
  module->entry = entry;
  Module& m = *module;
  // Must be listed before initialise: during kInitAppMsg the module calls unlockApplication, which
  // finds it only through the list. Moving the unique_ptr leaves the Module in place, so m remains
  // valid.
  modules().push_back(std::move(module));
  if (!initialise(m, printIt)) return false;
  report(printIt, inQuotes(m.name) + L" loaded.", false);
  return true;
}

bool pwrxUnloadApp(const wchar_t* moduleName, bool printIt) {
  Module* m = findModule(moduleName);
  if (m == nullptr) {
    report(printIt, inQuotes(moduleName ? moduleName : L"") + L" is not loaded.", true);
    return false;
  }
  // A module starts out locked and can be unloaded only after it has called unlockApplication,
  // which the base application class does on kInitAppMsg.
  if (!m->unlocked) {
    report(printIt, inQuotes(m->name) + L" cannot be unloaded: it did not unlock itself.", true);
    return false;
  }
  if (call(*m, PwRx::kUnloadAppMsg) != PwRx::kRetOK) {
    report(printIt, inQuotes(m->name) + L" refused to unload.", true);
    return false;
  }
  const std::wstring name = m->name;
  dropModule(*m);
  report(printIt, inQuotes(name) + L" unloaded.", false);
  return true;
}

bool pwrxAppIsLoaded(const wchar_t* moduleName) { return findModule(moduleName) != nullptr; }

// Builds a new chain in load order, with a fresh copy of each name; null when no module is loaded.
resbuf* pwrxLoadedApps() {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const auto& m : modules()) {
    resbuf* item = pwutNewRb(RTSTR);
    item->resval.rstring = pwutNewString(m->name.c_str());
    if (tail) tail->rbnext = item;
    else head = item;
    tail = item;
  }
  return head;
}

bool PwRxDynamicLinker::unlockApplication(void* appId) const {
  Module* m = moduleById(appId);
  if (m) m->unlocked = true;
  return m != nullptr;
}

bool PwRxDynamicLinker::lockApplication(void* appId) const {
  Module* m = moduleById(appId);
  if (m) m->unlocked = false;
  return m != nullptr;
}

// Also false for a module that is not loaded, so false alone does not mean that it can be
// unloaded.
bool PwRxDynamicLinker::isApplicationLocked(const wchar_t* moduleName) const {
  const Module* m = findModule(moduleName);
  return m != nullptr && !m->unlocked;
}

bool PwRxDynamicLinker::registerAppMDIAware(void* appId) const {
  Module* m = moduleById(appId);
  if (m) m->mdiAware = true;
  return m != nullptr;
}

bool PwRxDynamicLinker::registerAppNotMDIAware(void* appId) const {
  Module* m = moduleById(appId);
  if (m) m->mdiAware = false;
  return m != nullptr;
}

bool PwRxDynamicLinker::loadModule(const wchar_t* moduleName, bool printIt) const {
  return pwrxLoadApp(moduleName, printIt);
}

bool PwRxDynamicLinker::unloadModule(const wchar_t* moduleName, bool printIt) const {
  return pwrxUnloadApp(moduleName, printIt);
}

PwRxDynamicLinker* pwrxDynamicLinker() {
  static PwRxDynamicLinker* linker = new PwRxDynamicLinker;
  return linker;
}

namespace pwhost {

std::vector<ModuleInfo> loadedModules() {
  std::vector<ModuleInfo> out;
  for (const auto& m : modules()) out.push_back({m->name, m->path, m->unlocked, m->mdiAware});
  return out;
}

// Goes through the same initialisation as a loaded file, but without a library, path or version
// check. False for an empty name, a null entry point, a name already taken or a refusal by the
// module.
bool registerBuiltInModule(const std::wstring& name, PwRxEntryPointFunc entryPoint) {
  if (name.empty() || entryPoint == nullptr || findModule(name.c_str())) return false;
  auto module = std::make_unique<Module>();
  module->name = name;
  module->requested = name;
  module->entry = entryPoint;
  Module& m = *module;
  modules().push_back(std::move(module));
  return initialise(m, false);
}

void sendToModules(PwRx::AppMsgCode message) {
  // A copy: a module may load or unload others while it is told.
  std::vector<Module*> list;
  for (const auto& m : modules()) list.push_back(m.get());
  // The id is looked up again before each call, so a module dropped meanwhile is skipped. One
  // loaded during the loop is not in the copy and does not get this message here.
  for (Module* m : list)
    if (moduleById(m)) call(*m, message);
}

// Works from the last loaded to the first and ignores both the lock and the module's answer. The
// second lookup covers a module that was dropped during its own call.
void unloadAllModules() {
  while (!modules().empty()) {
    Module* m = modules().back().get();
    call(*m, PwRx::kUnloadAppMsg);
    if (moduleById(m)) dropModule(*m);
  }
}

const std::wstring& moduleError() { return errorText(); }

}  // namespace pwhost

namespace {
pwhost::AbortHandler& abortHandler() {
  static pwhost::AbortHandler handler = nullptr;
  return handler;
}
}  // namespace

void pwhost::setAbortHandler(AbortHandler handler) { abortHandler() = handler; }

void pwrx_abort(const wchar_t* format, ...) {
  wchar_t buffer[1024] = L"";
  va_list args;
  va_start(args, format);
  if (format) std::vswprintf(buffer, 1024, format, args);
  va_end(args);
  const std::wstring message = buffer;
  pwin::Console::instance().writeLine(L"*** Fatal error: " + message);
  // The handler may return; the process ends below in either case.
  if (abortHandler()) abortHandler()(message);
  // _Exit runs no destructors or exit handlers and need not flush streams, so pending output is
  // written out here.
  std::fflush(stdout);
  std::fprintf(stderr, "pwhost: fatal error: %s\n", WideToUtf8(message).c_str());
  std::_Exit(pwhost::kExitAborted);
}
