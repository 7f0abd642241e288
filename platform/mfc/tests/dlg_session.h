// A scripted session for dialog tests: the lines of a script as the input stream and
// the transcript captured, both undone at the end.
#pragma once

#include <string>

#include "win/console.h"

class DlgSession {
 public:
  explicit DlgSession(std::wstring script) {
    pwin::Console::instance().setSource(pwin::textSource(std::move(script), L"t.scr"));
  }
  ~DlgSession() { pwin::Console::instance().setSource(nullptr); }
  const std::wstring& transcript() const { return m_capture.text(); }
  bool aborted() const { return pwin::Console::instance().aborted(); }
  const std::wstring& error() const { return pwin::Console::instance().error(); }
  bool shows(const std::wstring& text) const { return transcript().find(text) != std::wstring::npos; }

 private:
  pwin::TranscriptCapture m_capture;
};
