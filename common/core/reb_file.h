// Reading and writing REB files line by line.
//
// RebLineReader gives the lines of a file in the default code page, without their
// line end (CR LF and LF-only files read alike), counting every line from 1. A line
// longer than kMaxLineBytes is given in pieces, each counting as a line.
//
// RebFileWriter replaces the target on commit() through pwin::FileReplacement, so a
// failed or refused write never leaves half a file where a good one was. In append
// mode the existing content is copied first. Lines end in CR LF.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "mfc/cstring.h"

namespace pwin {
class FileReplacement;
}

namespace reb {

constexpr int kMaxLineBytes = 16382;

class RebLineReader {
 public:
  explicit RebLineReader(const CString& path);
  // Reads a whole file held in memory instead (name is used in messages).
  RebLineReader(std::string content, const CString& name);
  ~RebLineReader();
  RebLineReader(const RebLineReader&) = delete;
  RebLineReader& operator=(const RebLineReader&) = delete;

  bool isOpen() const { return m_file != nullptr || m_memory; }
  bool next(CString& line);
  int lineNumber() const { return m_line; }
  const CString& name() const { return m_name; }

 private:
  // The next piece of at most kMaxLineBytes bytes, up to and with its line feed.
  bool nextPiece(const char*& data, size_t& size);
  void refill();
  FILE* m_file = nullptr;
  bool m_memory = false;
  bool m_eof = false;
  std::string m_content;  // the whole text, or the read-ahead block of a file
  size_t m_pos = 0;
  size_t m_end = 0;
  int m_line = 0;
  CString m_name;
};

class RebFileWriter {
 public:
  // Opens the temporary file; append copies what the target holds.
  RebFileWriter(const CString& path, bool append);
  // Without commit() the temporary file is removed and the target stays as it was.
  ~RebFileWriter();
  RebFileWriter(const RebFileWriter&) = delete;
  RebFileWriter& operator=(const RebFileWriter&) = delete;

  bool isOpen() const;
  // One record: the text in the default code page, then CR LF.
  void writeLine(const CString& text);
  int linesWritten() const { return m_lines; }
  FILE* file() const;
  // Replaces the target by what was written; false when writing or renaming failed.
  bool commit();
  // Why opening or commit() failed: the file and the operating system's reason.
  const std::wstring& error() const;

 private:
  std::unique_ptr<pwin::FileReplacement> m_file;
  int m_lines = 0;
};

// File names are wide in the system and UTF-8 on disk.
std::string pathToNative(const CString& path);

}  // namespace reb
