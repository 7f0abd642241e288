// pwhost's session: start-up from the command line, the command loop and its end.
//
//   pwhost [--search-path DIR]... [--load MODULE]... [--registry FILE] [DRAWING.dxf] [SCRIPT]
//
// Start-up reads the registry key file, sets the search path (for support files, modules
// and the libraries modules load by name), makes the host's automation application
// "Plotwyn.Application.25" run and the host's main window the parent of dialogs, opens
// the drawing (or starts a new one) and loads the modules in the order given. The input
// stream is the script or, without one, standard input: the terminal, or lines piped in,
// which are a script like a script file. The command line takes, one line
// at a time:
//   a command name (global name, "_" + global name or local name; case ignored), for
//     the host's file commands followed by their argument (SAVEAS out.dxf);
//   "select T1 T2 ..." (handles or points x,y): the pick-first selection;
//   "(NAME ARG ...)": a call of a function defined for the scripting language
//     (pwsdk/ed/ed_lisp.h), its value echoed;
//   "menu MENU | ITEM": the item of a loaded menu group, whose command line runs;
//   QUIT, which ends the run like the end of the input. Empty lines are skipped.
// Each command runs with its global name in CMDNAMES and, unless it runs in the
// application context, a write lock on the document. A command that throws or has failed
// (pwedCommandFailed, an error box, a failed safe write: win/command_failure.h) stops a
// script run at that line; on the terminal the reason is shown (unless an error box
// showed it) and the session goes on. At the end every module is unloaded.
//
// Exit status: 0 after the input ended or QUIT; 1 when the run was stopped (an unknown
// command, a line that does not fit, a command that failed); 2 when the host could not
// start (arguments, registry file, drawing, script or module); 3 when an extension
// stopped the host with pwrx_abort.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pwhost {

inline constexpr int kExitOk = 0;
inline constexpr int kExitStopped = 1;
inline constexpr int kExitStartFailed = 2;

struct Options {
  std::vector<std::wstring> searchPath;
  std::vector<std::wstring> modules;
  std::string registryFile;
  std::string drawing;
  std::string script;
};

// The options of a command line (without the program name); nullopt with the reason.
std::optional<Options> parseArguments(const std::vector<std::string>& arguments, std::wstring& error);
std::wstring usageText();

class Session {
 public:
  Session() = default;
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Everything but the input stream. False with the reason in error(); what was set up
  // is taken down again by end().
  bool start(const Options& options);
  // Takes command lines from the console until the input ends, QUIT, or the run stops.
  // Returns the exit status.
  int runCommands();
  // One line of the command line. False after QUIT.
  bool commandLine(std::wstring_view line);
  // Unloads the modules, closes the document, removes the host's commands.
  void end();

  const std::wstring& error() const { return m_error; }

 private:
  bool m_started = false;
  std::wstring m_error;
};

// The whole run of pwhost with these options: start, input, commands, end.
int runHost(const Options& options);

// The host's own commands (group "PWHOST"): OPEN, SAVE, SAVEAS, PLOT, APPLOAD,
// APPUNLOAD, COMMANDS, DUMP, QUIT, UNDO, MENUGROUPS, MENULOAD and the drawing commands
// LAYER, LINE, PLINE, 3DPOLY, TEXT. COMMANDS [GROUP] lists the registered commands (of one group) in the order they
// were added, one line each: group, global name, local name when it differs, flags.
void registerHostCommands();
void removeHostCommands();
// True for the host's commands that take an argument on the command line.
bool takesArgument(std::wstring_view globalName);
// The argument given with the running command on the command line (taken once), or
// nullopt when none was given.
void setCommandArgument(std::optional<std::wstring> argument);
std::optional<std::wstring> takeCommandArgument();
// True once QUIT ran.
bool quitRequested();
void resetQuit();

}  // namespace pwhost
