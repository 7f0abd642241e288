/*
 * Answers the questions of commands from a replaceable source of lines and writes the transcript
 * to a replaceable sink. Console::ask shows the prompt, takes the next line from the source and
 * checks its problem() before handing it on. A person at a terminal is asked again after a
 * mismatch; for any other source the first failure aborts the run, and ask returns nothing until
 * setSource installs a new source.
 */
#include "win/console.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "text/encoding.h"

namespace pwin {
namespace {

// A command that keeps asking after the run was aborted would loop for ever: stop the
// process instead.
constexpr long kMaxAsksAfterAbort = 10000;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr wchar_t kNotUtf8[] = L"the line is not UTF-8 text";

// Holds all lines from the start, comments and blank ones too, so that m_index, one past the line
// last handed out, is also that line's number counted from 1.
class LineSource : public InputSource {
 public:
  // Text that is already wide has no encoding to check, so each line is marked valid.
  LineSource(std::wstring text, std::wstring name) : m_name(std::move(name)) {
    std::wistringstream in(text);
    for (std::wstring line; std::getline(in, line);) {
      if (!line.empty() && line.back() == L'\r') line.pop_back();
      m_lines.push_back(Line{line, true});
    }
  }
  // The lines of a file's bytes: each is checked on its own, so the bad one is named.
  LineSource(std::string_view bytes, std::wstring name) : m_name(std::move(name)) {
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
    while (!bytes.empty()) {
      const size_t end = bytes.find('\n');
      std::string_view line = bytes.substr(0, end);
      // A last line without a line feed gives npos: substr has then taken the rest, and everything
      // is removed, which ends the loop.
      bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      const bool valid = IsValidUtf8(line);
      // A bad line keeps its place with empty text, so the numbering holds and the error comes up
      // only when the run reaches that line.
      m_lines.push_back(Line{valid ? Utf8ToWide(line) : std::wstring(), valid});
    }
  }
  bool next(std::wstring& line) override {
    while (m_index < m_lines.size()) {
      const Line& l = m_lines[m_index++];
      const auto first = l.text.find_first_not_of(L" \t");
      // Only comments are skipped, also indented ones. Blank lines are handed out, since an empty
      // line is an answer too.
      if (l.valid && first != std::wstring::npos && l.text[first] == L'#') continue;
      line = l.text;
      m_valid = l.valid;
      return true;
    }
    return false;
  }
  std::wstring where() const override { return m_name + L":" + std::to_wstring(m_index); }
  std::wstring problem() const override { return m_valid ? std::wstring() : kNotUtf8; }

 private:
  struct Line {
    std::wstring text;
    bool valid;
  };
  std::vector<Line> m_lines;
  size_t m_index = 0;
  bool m_valid = true;
  std::wstring m_name;
};

// Standard input. On a terminal a person types; lines piped in are a script: comments
// are skipped and a line that does not fit stops the run.
class TerminalSource : public InputSource {
 public:
  TerminalSource() : m_interactive(::isatty(STDIN_FILENO) == 1) {}
  bool next(std::wstring& line) override {
    std::string raw;
    while (true) {
      if (!std::getline(std::cin, raw)) return false;
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      // The count goes up before the test, so a byte order mark is removed from the first line
      // only.
      if (++m_line == 1 && raw.starts_with(kByteOrderMark)) raw.erase(0, kByteOrderMark.size());
      m_valid = IsValidUtf8(raw);
      line = m_valid ? Utf8ToWide(raw) : std::wstring();
      const auto first = line.find_first_not_of(L" \t");
      // A line typed by a person is returned even if it starts with #; a bad line is returned so
      // that ask can report it.
      if (m_interactive || !m_valid || first == std::wstring::npos || line[first] != L'#') return true;
    }
  }
  std::wstring where() const override { return (m_interactive ? L"terminal:" : L"stdin:") + std::to_wstring(m_line); }
  bool interactive() const override { return m_interactive; }
  std::wstring problem() const override { return m_valid ? std::wstring() : kNotUtf8; }

 private:
  bool m_interactive;
  int m_line = 0;
  bool m_valid = true;
};

void writeStdout(std::wstring_view text) {
  const std::string utf8 = WideToUtf8(text);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  // Prompts have no line end, so without the flush one could stay in the buffer while the program
  // waits for input.
  std::fflush(stdout);
}

}  // namespace

std::unique_ptr<InputSource> openScriptSource(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream buf;
  buf << in.rdbuf();
  // The view looks at a temporary string that lives until this statement ends; that is enough
  // because LineSource copies the lines while it is constructed.
  return std::make_unique<LineSource>(std::string_view(buf.str()), Utf8ToWide(path));
}

std::unique_ptr<InputSource> textSource(std::wstring text, std::wstring name) {
  return std::make_unique<LineSource>(std::move(text), std::move(name));
}

std::unique_ptr<InputSource> terminalSource() { return std::make_unique<TerminalSource>(); }

Console::Console() : m_sink(writeStdout) {}

Console& Console::instance() {
  static Console console;
  return console;
}

// A new source starts a new run: the abort, its message and the count of late questions all go.
void Console::setSource(std::unique_ptr<InputSource> source) {
  m_source = std::move(source);
  m_aborted = false;
  m_error.clear();
  m_asksAfterAbort = 0;
}

std::wstring Console::where() const { return m_source ? m_source->where() : std::wstring(L"<no input>"); }

std::optional<std::wstring> Console::ask(std::wstring_view prompt, bool commandLine) {
  if (m_aborted) {
    if (++m_asksAfterAbort > kMaxAsksAfterAbort) {
      write(L"\n*** The run was stopped, but a command kept asking for input.\n");
      // Ends the process at once, without running static destructors or exit handlers.
      std::_Exit(3);
    }
    return std::nullopt;
  }
  write(prompt);
  std::wstring line;
  while (true) {
    if (!m_source || !m_source->next(line)) {
      write(L"\n");
      // At the command line the end of the input is the normal end of a run; in the middle of a
      // command it leaves a question unanswered and counts as a failure.
      if (!commandLine) fail(L"the input ended while this was asked: " + std::wstring(prompt));
      return std::nullopt;
    }
    // Echoed so that the transcript of a script shows the answers; a terminal has already shown
    // what was typed.
    if (!m_source->interactive()) writeLine(line);
    const std::wstring problem = m_source->problem();
    if (problem.empty()) return line;
    // Text that is not UTF-8 would arrive changed: it is refused, not guessed at.
    if (!mismatch(problem)) return std::nullopt;
    write(prompt);
  }
}

// True means ask again, false that the run is now aborted.
bool Console::mismatch(std::wstring_view what) {
  if (m_source && m_source->interactive()) {
    writeLine(L"*** " + std::wstring(what));
    return true;
  }
  fail(what);
  return false;
}

void Console::fail(std::wstring_view what) {
  // The first failure is kept, with the place where it happened; later ones must not overwrite it.
  if (m_aborted) return;
  m_aborted = true;
  m_error = where() + L": " + std::wstring(what);
  writeLine(L"*** " + m_error);
}

void Console::write(std::wstring_view text) {
  if (m_sink) m_sink(text);
}

void Console::writeLine(std::wstring_view text) {
  write(text);
  write(L"\n");
}

void Console::setSink(std::function<void(std::wstring_view)> sink) { m_sink = std::move(sink); }
void Console::resetSink() { m_sink = writeStdout; }

TranscriptCapture::TranscriptCapture() {
  // The sink keeps this object's address, so the object must stay where it is until its destructor
  // runs.
  Console::instance().setSink([this](std::wstring_view t) { m_text.append(t); });
}

// Goes back to standard output, not to the sink set before, so captures do not nest: the end of an
// inner one also ends the outer.
TranscriptCapture::~TranscriptCapture() { Console::instance().resetSink(); }

}  // namespace pwin
