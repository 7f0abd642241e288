/*
 * Turns program arguments into a running session: options are parsed, the input source is chosen,
 * the host is set up, and lines are read and dispatched until the input ends, QUIT runs or the
 * console aborts. Each line is a function call, a menu choice, a selection or a command, and
 * commands pass through one bracket that locks the document, marks undo and collects failures.
 * Most state lives in process-wide objects (console, document manager, registry, menu groups), so
 * a session must be ended before another starts. Failures on a line travel through the console's
 * aborted state, not through return values.
 */
#include "host/host_session.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "host/host_application.h"
#include "mfc/cstring.h"
#include "mfc/resource_module.h"
#include "mfc/wnd.h"
#include "pwsdk/database.h"
#include "pwsdk/editor.h"
#include "pwsdk/ed/ed_parse.h"
#include "win/command_failure.h"
#include "win/console.h"
#include "win/module.h"
#include "win/registry.h"

namespace pwhost {
namespace {

std::wstring inQuotes(std::wstring_view s) { return L"\"" + std::wstring(s) + L"\""; }

// Runs the command's handler on behalf of its module, inside the write bracket of
// the document and with CMDNAMES set.
void runCommand(const PwEdCommand& command, std::optional<std::wstring> argument) {
  // A command may remove itself (its module unloading): keep what is needed.
  const std::wstring name = command.globalName();
  const int flags = command.commandFlags();
  const PwRxFunctionPtr handler = command.functionAddr();
  void* module = command.module();

  // A command without the PWRX_CMD_USEPICKSET flag must not see an earlier selection. One with the
  // flag keeps it until the handler has returned, when it is cleared in either case.
  if (!(flags & PWRX_CMD_USEPICKSET)) clearPickFirst();
  setCommandNames(name);
  setCommandArgument(std::move(argument));
  PwApDocManager* docs = pwDocManagerPtr();
  PwApDocument* doc = docs->curDocument();
  const bool lock = doc && !(flags & PWRX_CMD_SESSION);
  // Counted before the host takes its own lock, so the count is what must be restored. With 0
  // before, the host's lock makes 1; if the handler leaves one more, unlocking once gives 1 > 0,
  // and one lock is reported and released.
  const int locksBefore = doc ? doc->lockCount() : 0;
  if (lock) docs->lockDocument(doc, PwAp::kWrite, name.c_str(), name.c_str(), false);
  // Each command's changes can be undone, but undoing is not itself undone.
  if (PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase(); db && name != L"UNDO")
    db->startUndoMark(name);

  std::wstring failure;
  bool shownFailure = false;
  bool reportedFailure = false;
  pwin::setCommandRunning(true);
  {
    ModuleScope scope(module);
    try {
      handler();
    } catch (const std::exception& e) {
      // Exceptions stop here as text, because the code below must still balance the locks and
      // clear the argument and names for the next command.
      failure = Utf8ToWide(e.what());
    } catch (...) {
      failure = L"unknown exception";
    }
  }
  pwin::setCommandRunning(false);
  // The mark is asked for even after an exception, but then the exception's text wins and both
  // flags stay false.
  if (const std::optional<pwin::CommandFailure> marked = pwin::takeCommandFailure(); marked && failure.empty()) {
    failure = marked->reason;
    shownFailure = marked->shown();
    reportedFailure = true;
  }

  // The document may have changed (OPEN); balance the locks of the one still open.
  if (PwApDocument* now = docs->curDocument(); now && now == doc) {
    if (lock) docs->unlockDocument(now);
    if (now->lockCount() > locksBefore) {
      pwin::Console::instance().writeLine(L"*** " + name + L" left " +
                                          std::to_wstring(now->lockCount() - locksBefore) +
                                          L" document lock(s) held; they are released.");
      while (now->lockCount() > locksBefore) docs->unlockDocument(now);
    }
  }
  // An argument the handler did not take must not reach the next command.
  setCommandArgument(std::nullopt);
  setCommandNames(L"");
  clearPickFirst();
  pwin::Console& console = pwin::Console::instance();
  // On the terminal the user reads the reason (an error box has shown it already) and
  // goes on; a script stops here.
  if (reportedFailure && console.interactive()) {
    // Only a marked failure comes this way. A thrown exception goes to mismatch even on the
    // terminal, as it was not reported through the failure mark.
    if (!shownFailure) console.writeLine(L"*** " + failure);
  }
  else if (!failure.empty()) console.mismatch(L"the command " + name + L" failed: " + failure);
}

}  // namespace

// On failure the error text is set and nullopt returned; on success the error is left untouched.
// No file is opened here, so a missing drawing or script shows up later.
std::optional<Options> parseArguments(const std::vector<std::string>& arguments, std::wstring& error) {
  Options options;
  std::vector<std::string> positional;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // Takes the next argument and advances i, so the loop does not see the value again. For --load
    // m s.scr, i goes from 0 to 1 here and the loop goes on at 2. A value may itself begin with a
    // dash.
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) {
        error = Utf8ToWide(a) + L" needs a value";
        return false;
      }
      out = arguments[++i];
      return true;
    };
    std::string v;
    if (a == "--search-path") {
      if (!value(v)) return std::nullopt;
      options.searchPath.push_back(Utf8ToWide(v));
    } else if (a == "--load") {
      if (!value(v)) return std::nullopt;
      options.modules.push_back(Utf8ToWide(v));
    } else if (a == "--registry") {
      // A repeated --registry replaces the earlier file, whereas search paths and modules add up
      // in the order given.
      if (!value(options.registryFile)) return std::nullopt;
    } else if (a.size() > 1 && a.front() == '-') {
      error = L"unknown option " + Utf8ToWide(a);
      return std::nullopt;
    } else {
      positional.push_back(a);
    }
  }
  // A drawing is a .dxf file; anything else is the script.
  for (const auto& p : positional) {
    // Lower-cased, so PLAN.DXF counts as a drawing too.
    const std::wstring ext = CString(Utf8ToWide(std::filesystem::path(p).extension().string())).MakeLower().GetString();
    std::string& slot = ext == L".dxf" ? options.drawing : options.script;
    if (!slot.empty()) {
      error = L"more than one " + std::wstring(ext == L".dxf" ? L"drawing" : L"script") + L" given: " +
              Utf8ToWide(slot) + L" and " + Utf8ToWide(p);
      return std::nullopt;
    }
    slot = p;
  }
  return options;
}

std::wstring usageText() {
  return L"usage: pwhost [--search-path DIR]... [--load MODULE]... [--registry FILE] [DRAWING.dxf] [SCRIPT]\n";
}

Session::~Session() { end(); }

bool Session::start(const Options& options) {
  end();
  // Set before the first step that can fail, because end() does nothing without it and a
  // half-finished start would stay in place.
  m_started = true;
  m_error.clear();
  // A QUIT left from an earlier session would otherwise end this one after its first command.
  resetQuit();
  if (!options.registryFile.empty() &&
      !pwin::Registry::instance().loadFile(options.registryFile, m_error))
    return false;
  setSearchPath(options.searchPath);
  // Libraries loaded by name (resource libraries) are found on the search path too.
  pwin::setLibrarySearchPath(options.searchPath);
  pwui::setMainWindow(CWnd::FromHandle(pwsw_pwhostMainWnd()));
  registerHostApplication();
  registerHostCommands();

  auto database = std::make_unique<PwDbDatabase>(options.drawing.empty());
  std::wstring fileName;
  if (!options.drawing.empty()) {
    // Made absolute so that the document's name does not depend on the working directory later on.
    const std::filesystem::path path = std::filesystem::absolute(options.drawing);
    fileName = Utf8ToWide(path.string());
    if (database->readDxfFile(fileName.c_str()) != Pwdb::eOk) {
      m_error = database->lastError();
      return false;
    }
  }
  pwDocManagerPtr()->openDocument(std::move(database), fileName);
  if (!fileName.empty()) pwin::Console::instance().writeLine(L"Opened " + fileName + L".");

  // Modules come last, when the host's commands are registered and a document is open. The first
  // that fails ends the start, and end() unloads those before it.
  for (const auto& module : options.modules) {
    if (!pwrxLoadApp(module.c_str(), true)) {
      m_error = moduleError();
      return false;
    }
  }
  return true;
}

// Returns true even for a line that failed: mismatch records that in the console, and runCommands
// checks it before reading on. The special forms are tried before the command lookup.
bool Session::commandLine(std::wstring_view line) {
  pwin::Console& console = pwin::Console::instance();
  line = Trimmed(line);
  if (line.empty()) return true;
  if (line.front() == L'(') {
    // A function's changes are undone as one, like a command's.
    if (PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase()) db->startUndoMark(std::wstring(line));
    std::wstring problem;
    if (!evaluateLispLine(line, problem)) console.mismatch(problem);
    return true;
  }
  if (auto choice = pwed::afterKeyword(line, L"menu")) {
    // A menu item chosen: its command line runs as if typed.
    const std::wstring text(*choice);
    // Split at the first bar, with blanks trimmed on both sides: "Tools | List commands" gives the
    // menu "Tools" and the item "List commands".
    const size_t bar = text.find(L'|');
    std::wstring command, problem;
    if (bar == std::wstring::npos) {
      console.mismatch(L"a menu line is: menu MENU | ITEM");
      return true;
    }
    if (!MenuGroups::instance().findItem(std::wstring(Trimmed(std::wstring_view(text).substr(0, bar))),
                                         std::wstring(Trimmed(std::wstring_view(text).substr(bar + 1))),
                                         command, problem)) {
      console.mismatch(problem);
      return true;
    }
    // An item that chooses a menu item again would never end.
    if (pwed::afterKeyword(Trimmed(command), L"menu")) {
      console.mismatch(L"the menu item " + text + L" chooses another menu item");
      return true;
    }
    console.writeLine(command);
    // The check above limits this to one further level of recursion.
    return commandLine(command);
  }
  if (auto targets = pwed::afterKeyword(line, L"select")) {
    std::wstring problem;
    if (!selectPickFirst(*targets, problem)) console.mismatch(problem);
    return true;
  }
  // For "SAVEAS out.dxf" the blank is at 6, giving the name SAVEAS and the argument out.dxf.
  // Without a blank the whole line is the name and the argument stays nullopt.
  const size_t blank = line.find_first_of(L" \t");
  const std::wstring name(line.substr(0, blank));
  std::optional<std::wstring> argument;
  if (blank != std::wstring_view::npos) argument = std::wstring(Trimmed(line.substr(blank)));

  const PwEdCommand* command = pwedCommandStack()->lookupCmd(name.c_str());
  if (command == nullptr) {
    console.mismatch(L"Unknown command " + inQuotes(name) + L".");
    return true;
  }
  // Modules' commands have a non-null module and are refused an argument, even if they share a
  // name with a host command that takes one.
  if (argument && !(command->module() == nullptr && takesArgument(command->globalName()))) {
    console.mismatch(L"the command " + std::wstring(command->globalName()) +
                     L" takes its input on the lines that follow, not on the command line");
    return true;
  }
  runCommand(*command, std::move(argument));
  return !quitRequested();
}

// The aborted state is checked before each read, so no line after a failed one is consumed, and
// again at the end to choose the exit status.
int Session::runCommands() {
  pwin::Console& console = pwin::Console::instance();
  while (!console.aborted()) {
    const auto line = console.ask(L"Command: ", true);
    if (!line) break;
    if (!commandLine(*line)) break;
  }
  return console.aborted() ? kExitStopped : kExitOk;
}

void Session::end() {
  if (!m_started) return;
  m_started = false;
  // Modules go first, while the document, the host's commands and the application object still
  // exist for their unload code.
  unloadAllModules();
  MenuGroups::instance().clear();
  pwDocManagerPtr()->closeDocument();
  removeHostCommands();
  revokeHostApplication();
  pwui::setMainWindow(nullptr);
  pwin::setLibrarySearchPath({});
  clearPickFirst();
  setCommandNames(L"");
}

// The input source is opened before the session starts, so an unreadable script ends the run
// before any drawing or module is loaded.
int runHost(const Options& options) {
  pwin::Console& console = pwin::Console::instance();
  if (!options.script.empty()) {
    auto source = pwin::openScriptSource(options.script);
    if (!source) {
      std::fprintf(stderr, "pwhost: cannot read the script %s\n", options.script.c_str());
      return kExitStartFailed;
    }
    console.setSource(std::move(source));
  } else {
    console.setSource(pwin::terminalSource());
  }
  Session session;
  if (!session.start(options)) {
    std::fprintf(stderr, "pwhost: %s\n", WideToUtf8(session.error()).c_str());
    session.end();
    return kExitStartFailed;
  }
  const int status = session.runCommands();
  session.end();
  if (status != kExitOk) std::fprintf(stderr, "pwhost: %s\n", WideToUtf8(console.error()).c_str());
  return status;
}

}  // namespace pwhost
