// The host's file commands: OPEN, SAVE, SAVEAS, PLOT, APPLOAD, APPUNLOAD, COMMANDS, DUMP,
// QUIT, UNDO (puts back what the last command that changed the drawing changed),
// SETVAR (a system variable: name, then value), and the menu commands MENUGROUPS
// (lists the loaded menu groups and the menu bar) and MENULOAD FILE (loads a menu
// file, found on the search path).
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "host/draw_commands.h"
#include "host/host_session.h"
#include "mfc/cstring.h"
#include "pwsdk/database.h"
#include "pwsdk/editor.h"
#include "pwsdk/ed/ed_parse.h"
#include "win/console.h"

namespace pwhost {
namespace {

// Both command tables are registered under this one group, which lets removeHostCommands take them
// all out with a single call.
constexpr wchar_t kGroup[] = L"PWHOST";
constexpr size_t kMaxAnswer = 4096;

// Carries one argument from setCommandArgument to the command that takes it. An empty optional
// means that no argument was given, which differs from an argument that is an empty string.
std::optional<std::wstring>& argumentSlot() {
  static std::optional<std::wstring> slot;
  return slot;
}

// Set by QUIT and read through quitRequested; it stays set until resetQuit clears it.
bool& quitFlag() {
  static bool flag = false;
  return flag;
}

void say(const std::wstring& text) { pwin::Console::instance().writeLine(text); }

// The argument from the command line, else asked for. nullopt when none is given.
std::optional<std::wstring> argumentOrAsk(const wchar_t* prompt) {
  // Taking the argument empties the slot, so a second question in the same command goes to the
  // prompt. An empty argument is treated like none.
  if (auto given = takeCommandArgument(); given && !given->empty()) return given;
  wchar_t answer[kMaxAnswer];
  // A cancelled prompt and an empty answer both become nullopt, so callers have a single case in
  // which to stop.
  if (pwedGetString(1, prompt, answer) != RTNORM || answer[0] == 0) return std::nullopt;
  return std::wstring(answer);
}

// A path as typed, made absolute against the current folder.
std::wstring absolutePath(const std::wstring& typed) {
  // The path is tidied as text, without the file having to exist: "../a.dxf" typed in /work/x
  // becomes /work/a.dxf.
  return Utf8ToWide(std::filesystem::absolute(std::filesystem::path(WideToUtf8(typed))).lexically_normal().string());
}

PwDbDatabase* drawing() { return pwdbHostApplicationServices()->workingDatabase(); }

void saveTo(const std::wstring& path) {
  PwDbDatabase* db = drawing();
  if (db == nullptr) return;
  if (db->saveAs(path.c_str()) != Pwdb::eOk) {
    pwedCommandFailed((L"The drawing was not saved: " + db->lastError()).c_str());
    return;
  }
  // The document takes the new name only after the save has succeeded, so a failed SAVEAS leaves
  // it tied to its earlier file.
  pwDocManagerPtr()->setFileName(path);
  say(L"Saved " + path + L".");
}

void cmdOpen() {
  const auto typed = argumentOrAsk(L"Drawing to open: ");
  if (!typed) return;
  std::wstring path = absolutePath(*typed);
  // The current folder comes first. The search folders are tried with the text as typed, not with
  // the absolute path; if they have nothing either, the absolute path stays and the read below
  // reports the failure.
  if (!std::filesystem::exists(std::filesystem::path(WideToUtf8(path))))
    if (auto found = findInFolders(*typed, fileSearchFolders())) path = Utf8ToWide(found->string());
  // The file is read into a database of its own, so a failed read leaves the current drawing
  // untouched.
  auto database = std::make_unique<PwDbDatabase>(false);
  if (database->readDxfFile(path.c_str()) != Pwdb::eOk) {
    pwedCommandFailed((L"The drawing was not opened: " + database->lastError()).c_str());
    return;
  }
  // The order matters: modules hear of the unloading while the old drawing is still the current
  // one, and of the loading once the new one has taken its place.
  sendToModules(PwRx::kUnloadDwgMsg);
  pwDocManagerPtr()->openDocument(std::move(database), path);
  sendToModules(PwRx::kLoadDwgMsg);
  say(L"Opened " + path + L".");
}

void cmdSave() {
  const PwApDocument* doc = pwDocManagerPtr()->curDocument();
  if (doc == nullptr) return;
  // A document without a file name has never been saved or opened from a file, so SAVE has to ask
  // for a path as SAVEAS does.
  if (doc->fileName()[0] != 0) {
    saveTo(doc->fileName());
    return;
  }
  if (const auto typed = argumentOrAsk(L"Save drawing as: ")) saveTo(absolutePath(*typed));
}

void cmdSaveAs() {
  if (const auto typed = argumentOrAsk(L"Save drawing as: ")) saveTo(absolutePath(*typed));
}

// The entities of model space that a plot leaves out because the drawing keeps them as
// found, their data damaged: "TYPE HANDLE" each.
std::vector<std::wstring> damagedInModelSpace(PwDbDatabase* db) {
  std::vector<std::wstring> found;
  const auto* space = PwDbBlockTableRecord::cast(db->objectAt(db->modelSpaceId()));
  if (space == nullptr) return found;
  for (const PwDbObjectId& id : space->entityIds()) {
    const PwDbObject* entity = db->objectAt(id);
    // An empty type name means that the entity is not damaged.
    if (const std::wstring type = pwdbDamagedTypeName(entity); !type.empty())
      found.push_back(type + L" " + entity->handle().text());
  }
  return found;
}

void cmdPlot() {
  const auto typed = argumentOrAsk(L"Plot model space to SVG file: ");
  PwDbDatabase* db = drawing();
  if (!typed || db == nullptr) return;
  const std::wstring path = absolutePath(*typed);
  std::wstring reason;
  // Counts the parts dropped from a plot that otherwise succeeds, so it is reported as a note and
  // not as a failure.
  size_t leftOut = 0;
  const Pwdb::Status es = pwdbPlotSvg(db, path.c_str(), &reason, &leftOut);
  if (es != Pwdb::eOk) {
    // The plotter's own reason is preferred; the name of the status stands in when it gives none.
    pwedCommandFailed((L"The plot was not written: " + (reason.empty() ? Pwdb::statusName(es) : reason)).c_str());
    return;
  }
  if (leftOut > 0)
    say(std::to_wstring(leftOut) + (leftOut == 1 ? L" part" : L" parts") +
        L" of the drawing could not be drawn (a coordinate, radius or text height beyond 1e15 or not a number) and "
        L"were left out of the plot.");
  say(L"Plotted model space to " + path + L".");
  if (const std::vector<std::wstring> skipped = damagedInModelSpace(db); !skipped.empty()) {
    std::wstring list;
    for (const std::wstring& s : skipped) list += (list.empty() ? L"" : L", ") + s;
    say(L"Not plotted, kept as found because their data is damaged: " + list + L".");
  }
}

void cmdAppLoad() {
  if (const auto name = argumentOrAsk(L"Module to load: "); name && !pwrxLoadApp(name->c_str(), true))
    pwedCommandFailed(moduleError().c_str());
}

void cmdAppUnload() {
  // A module that is not loaded, or stays locked, is only reported: the run goes on.
  if (const auto name = argumentOrAsk(L"Module to unload: ")) pwrxUnloadApp(name->c_str(), true);
}

void cmdCommands() {
  // Taken directly, without a prompt, because a missing argument has a meaning here: list every
  // group.
  const auto group = takeCommandArgument();
  const bool all = !group || group->empty();
  int count = 0;
  for (const PwEdCommand* c : pwedCommandStack()->commands()) {
    if (!all && *group != c->groupName()) continue;
    std::wstring line = std::wstring(c->groupName()) + L" " + c->globalName();
    // The string_view makes this compare the texts and not the pointers. The local name is shown
    // only where it differs from the global one.
    if (std::wstring_view(c->localName()) != c->globalName()) line += L" (" + std::wstring(c->localName()) + L")";
    say(line + L", flags " + std::to_wstring(c->commandFlags()));
    ++count;
  }
  say(std::to_wstring(count) + L" command(s)" + (all ? L"." : L" in the group " + *group + L"."));
}

void cmdUndo() {
  PwDbDatabase* db = drawing();
  std::wstring name;
  // No drawing and nothing left to undo end the same way, with a message and without failing the
  // command.
  if (db == nullptr || db->undo(&name) != Pwdb::eOk) {
    say(L"Nothing to undo.");
    return;
  }
  say(L"Undone: " + name);
}

void cmdMenuGroups() {
  for (const std::wstring& line : MenuGroups::instance().listing()) say(line);
}

void cmdMenuLoad() {
  const auto typed = argumentOrAsk(L"Menu file to load: ");
  if (!typed) return;
  std::wstring path = absolutePath(*typed);
  // The same lookup as in OPEN: the current folder, then the search folders with the text as
  // typed.
  if (!std::filesystem::exists(std::filesystem::path(WideToUtf8(path))))
    if (auto found = findInFolders(*typed, fileSearchFolders())) path = Utf8ToWide(found->string());
  std::wstring error;
  MenuGroup group;
  // Reading and adding are separate steps so that they can end differently: an unreadable file
  // fails the command, a refused add does not.
  if (!readMenuFile(path, group, error)) {
    pwedCommandFailed(error.c_str());
    return;
  }
  // A group loaded already is only reported: what the command was for is there.
  const int index = MenuGroups::instance().add(std::move(group), false, error);
  if (index < 0) {
    say(L"*** " + error);
    return;
  }
  // The name is read from the table because `group` was moved into it.
  say(L"Loaded the menu group " + MenuGroups::instance().groups()[index].name + L".");
}

void cmdDump() {
  PwDbDatabase* db = drawing();
  if (db == nullptr) return;
  const auto argument = takeCommandArgument();
  std::wstring text;
  // Without an argument the whole database is dumped, otherwise the one object with that handle;
  // "2A" is handle 42.
  if (!argument || argument->empty()) {
    text = pwdbDumpDatabase(db);
  } else {
    const auto handle = pwed::parseHandle(*argument);
    if (!handle) {
      pwin::Console::instance().mismatch(L"DUMP takes a handle (hexadecimal), not \"" + *argument + L"\"");
      return;
    }
    text = pwdbDumpObject(db, PwDbHandle(*handle));
  }
  // Makes sure the dump ends its last line, so that whatever is written next starts on a new one.
  if (!text.empty() && text.back() != L'\n') text += L'\n';
  pwin::Console::instance().write(text);
}

void cmdQuit() { quitFlag() = true; }

// A system variable's new value, asked for as its kind of value is.
void cmdSetVar() {
  const auto name = argumentOrAsk(L"Variable name: ");
  if (!name) return;
  resbuf value{};
  // Read for its type, which decides below how the new value is asked for. It also shows whether
  // the variable exists.
  if (pwedGetVar(name->c_str(), &value) != RTNORM) {
    pwedCommandFailed((L"There is no variable named " + *name + L".").c_str());
    return;
  }
  // The old string is a copy that belongs to this function. The pointer is not used after this,
  // because the RTSTR case replaces it before the value is set.
  if (value.restype == RTSTR) std::free(value.resval.rstring);
  const std::wstring prompt = L"New value for " + *name + L": ";
  // A type that has no case below leaves this at RTERROR, and the command ends without setting
  // anything.
  int rc = RTERROR;
  wchar_t typed[kMaxAnswer];
  std::wstring shown;
  switch (value.restype) {
    case RTREAL:
      rc = pwedGetReal(prompt.c_str(), &value.resval.rreal);
      break;
    case RTSHORT: {
      int number = 0;
      rc = pwedGetInt(prompt.c_str(), &number);
      value.resval.rint = static_cast<short>(number);
      break;
    }
    case RTPOINT:
    case RT3DPOINT:
      rc = pwedGetPoint(nullptr, prompt.c_str(), value.resval.rpoint);
      break;
    case RTSTR:
      rc = pwedGetString(1, prompt.c_str(), typed);
      // Points into the local buffer, so this string must not be freed, unlike the one that
      // pwedGetVar returned.
      value.resval.rstring = typed;
      break;
    default:
      break;
  }
  if (rc != RTNORM) return;
  // Reached only with a complete answer: an empty or cancelled one has returned above and leaves
  // the variable as it was.
  if (pwedSetVar(name->c_str(), &value) != RTNORM) {
    pwedCommandFailed((L"The variable " + *name + L" is read-only or does not take that value.").c_str());
    return;
  }
  say(L"Set " + *name + L".");
}

// One row of the host's command table. `takesArgument` is what the function of the same name
// reports for the command.
struct HostCommand {
  const wchar_t* name;
  PwRxFunctionPtr handler;
  bool takesArgument;
};

// A row added here is both registered and known to takesArgument; nothing else needs to change.
constexpr HostCommand kCommands[] = {
    {L"OPEN", cmdOpen, true},      {L"SAVE", cmdSave, true},     {L"SAVEAS", cmdSaveAs, true},
    {L"PLOT", cmdPlot, true},      {L"APPLOAD", cmdAppLoad, true}, {L"APPUNLOAD", cmdAppUnload, true},
    {L"COMMANDS", cmdCommands, true}, {L"DUMP", cmdDump, true},  {L"QUIT", cmdQuit, false},
    {L"MENUGROUPS", cmdMenuGroups, false}, {L"MENULOAD", cmdMenuLoad, true}, {L"UNDO", cmdUndo, false},
    {L"SETVAR", cmdSetVar, true},
};

}  // namespace

void registerHostCommands() {
  PwEdCommandStack* stack = pwedCommandStack();
  // The global and local names are the same, so COMMANDS lists these without a second name in
  // brackets.
  for (const auto& c : kCommands) stack->addCommand(kGroup, c.name, c.name, PWRX_CMD_MODAL, c.handler);
  for (const auto& c : drawingCommands()) stack->addCommand(kGroup, c.name, c.name, PWRX_CMD_MODAL, c.handler);
}

void removeHostCommands() { pwedCommandStack()->removeGroup(kGroup); }

// Names are compared exactly, case included. The drawing commands are not in this table and so
// give false, as does an unknown name.
bool takesArgument(std::wstring_view globalName) {
  for (const auto& c : kCommands)
    if (globalName == c.name) return c.takesArgument;
  return false;
}

void setCommandArgument(std::optional<std::wstring> argument) { argumentSlot() = std::move(argument); }

std::optional<std::wstring> takeCommandArgument() {
  auto argument = std::move(argumentSlot());
  // Moving from an optional leaves it holding an emptied string, not nothing. Without the reset
  // the next command would find an argument that was never given.
  argumentSlot().reset();
  return argument;
}

bool quitRequested() { return quitFlag(); }
void resetQuit() { quitFlag() = false; }

}  // namespace pwhost
