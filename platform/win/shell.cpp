/*
 * Writes requests to open a file or show help to the console and, in an interactive session,
 * starts a program for the open requests. ShellExecute builds an argument list and hands it to
 * spawn, which notes the new process id; a later ShellExecute call collects that process through
 * reapChildren once it has ended. HtmlHelp starts nothing.
 */
#include "win/shell.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "text/encoding.h"
#include "win/console.h"
#include "win/paths.h"

extern char** environ;

namespace {

std::vector<pid_t>& children() {
  static std::vector<pid_t> pids;
  return pids;
}

// Collects the programs that have ended, so none is left a zombie.
void reapChildren() {
  auto& pids = children();
  for (auto it = pids.begin(); it != pids.end();) {
    int status = 0;
    // 0 means still running, so the entry stays. The process id (ended) and -1 (cannot be waited
    // for) both drop it, and erase already gives the next position.
    if (waitpid(*it, &status, WNOHANG) != 0)
      it = pids.erase(it);
    else
      ++it;
  }
}

bool isTextEditor(std::wstring_view file) {
  const auto slash = file.find_last_of(L"\\/");
  const std::wstring_view base = slash == std::wstring_view::npos ? file : file.substr(slash + 1);
  return CompareTextNoCase(base, L"notepad.exe") == 0 || CompareTextNoCase(base, L"notepad") == 0;
}

// Splits at blanks only, so "vi -R" becomes "vi" and "-R", while quotes are kept as ordinary
// characters.
std::vector<std::string> editorCommand() {
  const char* editor = std::getenv("VISUAL");
  if (!editor || !*editor) editor = std::getenv("EDITOR");
  std::vector<std::string> words;
  if (editor && *editor) {
    std::string current;
    for (const char* p = editor; *p; ++p) {
      if (*p == ' ' || *p == '\t') {
        if (!current.empty()) words.push_back(current);
        current.clear();
      } else {
        current += *p;
      }
    }
    if (!current.empty()) words.push_back(current);
  }
  if (words.empty()) words.emplace_back("xdg-open");
  return words;
}

bool spawn(const std::vector<std::string>& args, const std::string& folder) {
  std::vector<char*> argv;
  // argv borrows the strings' memory, so args must stay unchanged until posix_spawnp returns.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  struct stat st {};
  // A folder that does not exist is passed over, and the program then starts in the host's current
  // folder.
  if (!folder.empty() && stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  // Searches PATH when the name has no slash. The result is an error number, and pid counts only
  // when it is 0.
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  children().push_back(pid);
  return true;
}

// The handle is a number in disguise and must not be dereferenced.
HINSTANCE shellResult(int code) { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(code)); }

}  // namespace

HINSTANCE ShellExecute(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR folder, int) {
  reapChildren();
  if (!file || !*file) return shellResult(SE_ERR_NOASSOC);
  const std::wstring v = verb && *verb ? verb : L"open";
  std::wstring record = L"Shell " + v + L": " + file;
  if (parameters && *parameters) record += L" " + std::wstring(parameters);
  pwin::Console& console = pwin::Console::instance();
  console.writeLine(record);
  // Without a person at the terminal the request counts as done: 42 is above 32, the limit for
  // success.
  if (!console.interactive()) return shellResult(42);

  std::vector<std::string> args;
  if (isTextEditor(file)) {
    args = editorCommand();
    // Added as a single argument, so blanks in a path do not split it.
    if (parameters && *parameters) args.push_back(pwin::nativePathUtf8(parameters));
  } else {
    args = {"xdg-open", pwin::nativePathUtf8(file)};
  }
  const std::string dir = folder && *folder ? pwin::nativePathUtf8(folder) : std::string();
  return shellResult(spawn(args, dir) ? 42 : SE_ERR_FNF);
}

HWND HtmlHelp(HWND, LPCWSTR file, UINT command, DWORD_PTR data) {
  // Only its address matters, as a non-null handle that stays the same for every call.
  static int viewer = 0;
  const std::wstring f = file ? file : L"";
  pwin::Console& console = pwin::Console::instance();
  switch (command) {
    case HH_DISPLAY_TOPIC:
      console.writeLine(L"Help: " + f + (data ? std::wstring(reinterpret_cast<LPCWSTR>(data)) : std::wstring()));
      return &viewer;
    case HH_DISPLAY_TOC:
    case HH_DISPLAY_INDEX:
    case HH_DISPLAY_SEARCH:
      console.writeLine(L"Help: " + f);
      return &viewer;
    case HH_HELP_CONTEXT:
      console.writeLine(L"Help: " + f + L" context " + std::to_wstring(data));
      return &viewer;
    default:
      return nullptr;
  }
}
