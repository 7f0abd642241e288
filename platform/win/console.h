// The input stream and the transcript of a host session.
//
// Everything a person would type or click comes from one stream of lines: a script,
// a text given by a test, or the terminal. Whoever asks (the command line, a prompt,
// a dialog, a message box) calls ask(); the prompt and the answer are echoed to the
// transcript so a run reads like a host session.
//
// A script line that does not fit what was asked is reported with mismatch(): the run
// is then aborted. From then on every ask() answers "no input" (callers treat it as a
// cancel), so commands unwind the way they do when a user cancels, and the host stops
// the run with the error and a non-zero exit status. On the terminal a mismatch only
// prints the error and the caller asks again.
//
// One console per process, used from the command thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pwin {

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Next line without its end-of-line; false at the end of the input.
  virtual bool next(std::wstring& line) = 0;
  // Where the last line came from, for messages: "demo.scr:12".
  virtual std::wstring where() const = 0;
  virtual bool interactive() const { return false; }
  // Why the last line cannot be taken (it is not UTF-8 text); empty when it can.
  virtual std::wstring problem() const { return {}; }
};

// A script file (UTF-8, optionally starting with a byte-order mark). Lines whose first
// non-blank character is '#' are comments; a line that is not UTF-8 stops the run.
// An empty line is an answer of its own (Enter). Returns null when the file cannot be read.
std::unique_ptr<InputSource> openScriptSource(const std::string& path);
// Lines of a text, for tests; name is used in messages.
std::unique_ptr<InputSource> textSource(std::wstring text, std::wstring name = L"<input>");
// Standard input: interactive when it is a terminal; lines piped in are a script (comments
// skipped, named "stdin:N" in messages), so a failure there stops the run.
std::unique_ptr<InputSource> terminalSource();

class Console {
 public:
  static Console& instance();

  // Replaces the input; clears an earlier abort.
  void setSource(std::unique_ptr<InputSource> source);
  bool hasSource() const { return m_source != nullptr; }

  // Echoes the prompt, reads one line and echoes it. nullopt when the run is aborted
  // or the input ended; an input that ends while something other than the command
  // line (commandLine = false) is asked aborts the run with an error.
  std::optional<std::wstring> ask(std::wstring_view prompt, bool commandLine = false);

  // The line just read does not fit what was asked. Returns true when the caller should
  // ask again (terminal); false when the run is now aborted.
  bool mismatch(std::wstring_view what);
  // Aborts the run with an error of the host's own (for example an unknown command).
  void fail(std::wstring_view what);
  bool aborted() const { return m_aborted; }
  // Whether the input comes from a person (the terminal) rather than a script.
  bool interactive() const { return m_source && m_source->interactive(); }
  const std::wstring& error() const { return m_error; }
  std::wstring where() const;

  // Transcript: text goes to the sink as it comes (standard output by default, UTF-8).
  void write(std::wstring_view text);
  void writeLine(std::wstring_view text);
  void setSink(std::function<void(std::wstring_view)> sink);
  void resetSink();

 private:
  Console();
  std::unique_ptr<InputSource> m_source;
  std::function<void(std::wstring_view)> m_sink;
  bool m_aborted = false;
  std::wstring m_error;
  long m_asksAfterAbort = 0;
};

// Captures the transcript for the life of the object (tests).
class TranscriptCapture {
 public:
  TranscriptCapture();
  ~TranscriptCapture();
  const std::wstring& text() const { return m_text; }
  void clear() { m_text.clear(); }

 private:
  std::wstring m_text;
};

}  // namespace pwin
