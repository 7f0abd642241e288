/*
 * Keeps the commands in one list in the order they were added, and finds them by walking it, so
 * groups exist only as a name on each command. Adding checks names against the whole list and
 * stamps the command with the module current at that moment, which a ModuleScope sets around a
 * module's code. That stamp is what later lets a module's commands be removed together.
 */
#include "pwsdk/ed/cmd_stack.h"

#include <algorithm>

#include "mfc/cstring.h"

PWRX_DEFINE_MEMBERS(PwEdCommandStack, PwRxObject, L"", nullptr)

namespace {

bool sameIgnoringCase(const std::wstring& a, const wchar_t* b) { return CString(a).CompareNoCase(b) == 0; }

bool validName(const wchar_t* name) {
  if (name == nullptr || name[0] == 0) return false;
  for (const wchar_t* c = name; *c; ++c)
    if (*c == L' ' || *c == L'\t' || *c == L'\n' || *c == L'\r') return false;
  return true;
}

// The one slot that currentModule() reads and ModuleScope changes; it starts as null, the host
// itself.
void*& currentModuleSlot() {
  static void* module = nullptr;
  return module;
}

}  // namespace

Pwdb::Status PwEdCommandStack::addCommand(const wchar_t* groupName, const wchar_t* globalName,
                                          const wchar_t* localName, int flags, PwRxFunctionPtr handler,
                                          PwEdUIContext* uiContext, int functionCode, HINSTANCE resourceHandle,
                                          PwEdCommand** commandOut) {
  if (commandOut) *commandOut = nullptr;
  if (localName == nullptr) localName = globalName;
  if (!validName(groupName) || !validName(globalName) || !validName(localName) || handler == nullptr)
    return Pwdb::eInvalidInput;
  // Global names are compared just with global names and local with local, so one command's local
  // name may equal another's global name; lookupCmd settles that case.
  if (lookupGlobalCmd(globalName) || lookupLocalCmd(localName)) return Pwdb::eDuplicateKey;
  auto command = std::make_unique<PwEdCommand>();
  command->m_group = groupName;
  command->m_global = globalName;
  command->m_local = localName;
  command->m_flags = flags;
  command->m_handler = handler;
  command->m_uiContext = uiContext;
  command->m_functionCode = functionCode;
  command->m_resourceHandle = resourceHandle;
  command->m_module = pwhost::currentModule();
  // The pointer stays good while the list grows, as the list holds owning pointers and not the
  // commands themselves. It ends with the command's removal.
  if (commandOut) *commandOut = command.get();
  m_commands.push_back(std::move(command));
  return Pwdb::eOk;
}

Pwdb::Status PwEdCommandStack::removeCmd(const wchar_t* groupName, const wchar_t* globalName) {
  if (groupName == nullptr || globalName == nullptr) return Pwdb::eInvalidInput;
  const auto it = std::find_if(m_commands.begin(), m_commands.end(), [&](const auto& c) {
    // The group has to match exactly, the name in any case: "LINE" removes "line", but only from
    // the group as spelled.
    return c->m_group == groupName && sameIgnoringCase(c->m_global, globalName);
  });
  if (it == m_commands.end()) return Pwdb::eKeyNotFound;
  m_commands.erase(it);
  return Pwdb::eOk;
}

Pwdb::Status PwEdCommandStack::removeGroup(const wchar_t* groupName) {
  if (groupName == nullptr) return Pwdb::eInvalidInput;
  const auto removed = std::erase_if(m_commands, [&](const auto& c) { return c->m_group == groupName; });
  return removed > 0 ? Pwdb::eOk : Pwdb::eKeyNotFound;
}

PwEdCommand* PwEdCommandStack::lookupGlobalCmd(const wchar_t* globalName) const {
  if (globalName == nullptr) return nullptr;
  for (const auto& c : m_commands)
    if (sameIgnoringCase(c->m_global, globalName)) return c.get();
  return nullptr;
}

PwEdCommand* PwEdCommandStack::lookupLocalCmd(const wchar_t* localName) const {
  if (localName == nullptr) return nullptr;
  for (const auto& c : m_commands)
    if (sameIgnoringCase(c->m_local, localName)) return c.get();
  return nullptr;
}

PwEdCommand* PwEdCommandStack::lookupCmd(const wchar_t* typedName) const {
  if (typedName == nullptr || typedName[0] == 0) return nullptr;
  // An underscore rules out local names: "_line" looks up "line" among the global ones. A lone "_"
  // leaves an empty name, which addCommand does not admit, so it finds nothing.
  if (typedName[0] == L'_') return lookupGlobalCmd(typedName + 1);
  // Global names win: if one command is globally "copy" and another locally, typing "copy" gives
  // the first.
  if (PwEdCommand* c = lookupGlobalCmd(typedName)) return c;
  return lookupLocalCmd(typedName);
}

std::vector<const PwEdCommand*> PwEdCommandStack::commands() const {
  std::vector<const PwEdCommand*> out;
  for (const auto& c : m_commands) out.push_back(c.get());
  return out;
}

std::vector<std::wstring> PwEdCommandStack::groupNames() const {
  std::vector<std::wstring> out;
  for (const auto& c : m_commands)
    if (std::find(out.begin(), out.end(), c->m_group) == out.end()) out.push_back(c->m_group);
  return out;
}

int PwEdCommandStack::removeCommandsOf(const void* module) {
  // Null marks the host's own commands, which would otherwise all be removed here.
  if (module == nullptr) return 0;
  return static_cast<int>(std::erase_if(m_commands, [&](const auto& c) { return c->m_module == module; }));
}

PwEdCommandStack* pwedCommandStack() {
  // Made on first use and not deleted, so it can still be reached while other static objects are
  // torn down at exit.
  static PwEdCommandStack* stack = new PwEdCommandStack;
  return stack;
}

namespace pwhost {
void* currentModule() { return currentModuleSlot(); }
// The former module is saved before the slot changes, so scopes can nest: the inner one's end
// brings back the outer module. They have to end in reverse order.
ModuleScope::ModuleScope(void* module) : m_previous(currentModuleSlot()) { currentModuleSlot() = module; }
ModuleScope::~ModuleScope() { currentModuleSlot() = m_previous; }
}  // namespace pwhost
