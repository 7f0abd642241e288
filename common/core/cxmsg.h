// The message catalogue of a plug-in: numbered user texts in a plain text file that
// the host finds on its search path.
//
// File format, one entry a line: optional white space, a decimal number above 0,
// optional white space, then the text to the end of the line. Lines that do not start
// (after white space) with a digit, and lines numbered 0, are ignored. Line ends are
// removed; other trailing white space stays. The C escapes \a \b \f \n \r \t \v \' \"
// \\ \? are decoded. Bytes are ISO 8859-1. A number given twice keeps both entries; the
// first one is the one looked up.
//
// Core code has no host: the plug-in installs the host's file lookup and the printer
// of its command line once, before the first catalogue is loaded. Without them a name
// is opened as given and the opening error goes to stderr.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <vector>

#include "mfc/cstring.h"

// Turns a file name into the full path found on the search path; false when the name
// is not found there.
using CxMsgFileLookup = std::function<bool(const CString& name, CString& fullPath)>;
// Shows one line of text to the user (the host's command line, or a message box).
using CxMsgReporter = std::function<void(const CString& text)>;

void setCxMsgFileLookup(CxMsgFileLookup lookup);
void setCxMsgReporter(CxMsgReporter reporter);
// Shows an error in a message box; without one the line reporter takes it.
void setCxMsgBoxReporter(CxMsgReporter reporter);

// Where a catalogue that cannot be opened says so.
enum class CxMsgFailureReport { commandLine, messageBox };

// The full path of a file on the search path, or the bare name when it is not found.
CString findSupportFile(const CString& name);

// The help file of the kit: its full path when the search path has it, else its name.
CString findHelpFile();

class CxMsg {
 public:
  struct msgstr {
    int number = 0;
    CString text;
  };

  // Loads the catalogue; when the file cannot be opened, reports
  // "Error opening text file: <path>" and stays empty.
  explicit CxMsg(const CString& fileName, CxMsgFailureReport failure = CxMsgFailureReport::commandLine);
  CxMsg(const CxMsg&) = delete;
  CxMsg& operator=(const CxMsg&) = delete;

  // The text of the first entry with this number, or "*number*" when there is none.
  CString get(int number) const;

  bool isLoaded() const { return !m_fileName.IsEmpty(); }
  const CString& fileName() const { return m_fileName; }
  const std::vector<msgstr>& entries() const { return m_entries; }

  // Reads one catalogue line (bytes without or with their line end) into an entry;
  // false when the line is not an entry.
  static bool parseLine(const std::string& bytes, msgstr& entry);
  // Decodes the escape sequences of a catalogue text.
  static CString decodeEscapes(const CString& text);

 private:
  CString m_fileName;
  std::vector<msgstr> m_entries;
};

// A plug-in's catalogue, loaded on the first call of get() and kept until release()
// (the plug-in's unload). A missing file is reported once, at that first call.
// Safe against concurrent first calls.
class CxMsgCatalogue {
 public:
  explicit CxMsgCatalogue(const wchar_t* fileName,
                          CxMsgFailureReport failure = CxMsgFailureReport::commandLine)
      : m_name(fileName), m_failure(failure) {}
  CString get(int number);
  void release();

 private:
  CString m_name;
  CxMsgFailureReport m_failure;
  std::mutex m_mutex;
  std::unique_ptr<CxMsg> m_catalogue;
};

// Fills the "%s" and "%d" places of a catalogue text with the given texts in order;
// "%%" gives "%". A text with fewer places drops the rest of the arguments, one with
// more leaves them empty: a changed catalogue can never break a message.
CString fillMessage(const CString& text, std::initializer_list<CString> args);
