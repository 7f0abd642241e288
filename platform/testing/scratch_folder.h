// A fresh folder for the files one test writes, removed with everything in it when the
// test ends; and pwhost run as a program in such a folder.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velm::testing {

// The bytes of a file as they are; empty when it cannot be read.
inline std::string fileContents(const std::filesystem::path& file) {
  std::ostringstream s;
  s << std::ifstream(file, std::ios::binary).rdbuf();
  return s.str();
}

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velm-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path path(const std::string& name) const { return m_path / name; }
  // Writes the bytes as they are (no line-end translation).
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(m_path / name, std::ios::binary) << bytes;
  }
  std::string contents(const std::string& name) const { return fileContents(m_path / name); }

 private:
  std::filesystem::path m_path;
};

struct HostRun {
  int status = -1;
  std::string transcript;  // standard output, and standard error unless kept apart
  std::string errors;      // standard error, when kept apart
  bool says(const std::string& text) const { return transcript.find(text) != std::string::npos; }
};

// How pwhost runs beside its arguments.
struct HostRunOptions {
  // The lines of standard input, written to stdin.txt in the folder (piped in, a
  // script); none: no input at all.
  std::string input;
  // The input typed on a terminal instead: standard input is a pseudo-terminal that
  // gets the lines and then the end of input.
  bool terminal = false;
  // Standard error in HostRun::errors (through stderr.txt in the folder), not in the
  // transcript: for tests of what pwhost says there.
  bool separateErrors = false;
  // The folder as pwhost's temporary folder, so the test sees the files left there.
  bool temporaryFilesInFolder = false;
  // A shell command run before pwhost in the same shell, such as a limit ("ulimit -v N").
  std::string before;
};

// Runs pwhost in the folder with the arguments: its exit status and what it wrote.
inline HostRun runPwhostIn(const std::filesystem::path& folder, const std::string& arguments,
                           const HostRunOptions& how = {}) {
  std::string command = "cd '" + folder.string() + "' && ";
  if (!how.before.empty()) command += how.before + " && ";
  if (how.temporaryFilesInFolder) command += "TMPDIR='" + folder.string() + "' ";
  command += "'" + std::string(VELM_BIN_DIR) + "/pwhost' " + arguments;
  int master = -1, slave = -1;
  if (how.terminal) {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return {};
    const std::string slaveName = ptsname(master);
    // Kept open here so that the terminal lasts until pwhost has read it; no echo.
    slave = open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    termios mode{};
    tcgetattr(slave, &mode);
    mode.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(slave, TCSANOW, &mode);
    command += " < '" + slaveName + "'";
    // The terminal's line discipline holds the lines until they are read; ^D ends the
    // input (a second one in case the last line has no line end).
    const std::string typed = how.input + "\x04\x04";
    if (write(master, typed.data(), typed.size()) != ssize_t(typed.size())) return {};
  } else if (!how.input.empty()) {
    std::ofstream(folder / "stdin.txt", std::ios::binary) << how.input;
    command += " < stdin.txt";
  } else {
    command += " < /dev/null";
  }
  command += how.separateErrors ? " 2> stderr.txt" : " 2>&1";
  HostRun r;
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) return r;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) r.transcript.append(buffer, n);
  const int raw = pclose(out);
  if (slave >= 0) close(slave);
  if (master >= 0) close(master);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  if (how.separateErrors) r.errors = fileContents(folder / "stderr.txt");
  return r;
}

// Runs pwhost in the folder on the script lines (script.scr) with the options before it.
inline HostRun runPwhost(const ScratchFolder& folder, const std::string& script, const std::string& options,
                         const HostRunOptions& how = {}) {
  folder.write("script.scr", script);
  return runPwhostIn(folder.path(), options + " script.scr", how);
}

}  // namespace velm::testing
