// Reading and writing REB files line by line.
//
// RebLineReader gives the lines of a file without their line end (CR LF, LF and CR
// alone all end a line), counting every line from 1. A line longer than kMaxLineBytes
// is given in pieces, each counting as a line. Files of other programs come in UTF-8
// too: a file that starts with the UTF-8 byte-order mark, and any line that is valid
// UTF-8 with characters beyond ASCII, is read as UTF-8 (columns then count
// characters); every other line is ISO 8859-1. A NUL byte stops the reading at its
// line: failedLine() gives that line and error() says why.
//
// Line numbers are 64-bit (LineNumber): a file of more than 2^31 lines is counted on,
// and the readers' "minus the line number" results stay negative.
//
// RebFileWriter replaces the target on commit() through pwin::FileReplacement, so a
// failed or refused write never leaves half a file where a good one was. In append
// mode the existing content is copied first. Lines end in CR LF.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mfc/cstring.h"
#include "win/file_replace.h"

namespace reb {

constexpr int kMaxLineBytes = 16382;

// The number of a line of a file, counted from 1; also the type of the readers' results
// (a count of records, or minus a line number).
using LineNumber = std::int64_t;

// A message table's format text with its "%d" placeholders taking a LineNumber (and
// every other integer then passed as LineNumber too); the text shown stays the same.
CString lineNumberFormat(const wchar_t* format);

// The lines a REB reader walks: a file, or a block of a combined file held in memory.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line without its line end; false at the end (or at a refused line).
  virtual bool next(CString& line) = 0;
  // Number of the line last given, counted in its file from 1.
  virtual LineNumber lineNumber() const = 0;
  virtual const CString& name() const = 0;
  // The number of a line that could not be read (a NUL byte in it), 0 when none.
  virtual LineNumber failedLine() const { return 0; }
};

// Lines held in memory, each with its number in the file it came from.
class BlockLineSource : public LineSource {
 public:
  BlockLineSource(const CString& name, std::vector<std::pair<CString, LineNumber>> lines)
      : m_name(name), m_lines(std::move(lines)) {}
  bool next(CString& line) override;
  LineNumber lineNumber() const override { return m_current; }
  const CString& name() const override { return m_name; }

 private:
  CString m_name;
  std::vector<std::pair<CString, LineNumber>> m_lines;
  size_t m_pos = 0;
  LineNumber m_current = 0;
};

class RebLineReader : public LineSource {
 public:
  explicit RebLineReader(const CString& path);
  // Reads a whole file held in memory instead (name is used in messages); its first line
  // is numbered linesBefore + 1 when it is the rest of a file whose first lines were
  // taken already.
  RebLineReader(std::string content, const CString& name, LineNumber linesBefore = 0);
  ~RebLineReader();
  RebLineReader(const RebLineReader&) = delete;
  RebLineReader& operator=(const RebLineReader&) = delete;

  bool isOpen() const { return m_file != nullptr || m_memory; }
  bool next(CString& line) override;
  // The bytes of the next line without its line end, valid until the next call; the
  // readers that need no wide text take this. False at the end or at a refused line.
  bool nextBytes(std::string_view& bytes);
  // True when the line last given is plain ASCII (found while it was split off).
  bool lastLineIsAscii() const { return m_ascii; }
  LineNumber lineNumber() const override { return m_line; }
  const CString& name() const override { return m_name; }
  LineNumber failedLine() const override { return m_failedLine; }
  // What is wrong with the file, in words that name it: it cannot be opened ("The file
  // x.reb cannot be read: it is a folder."), it holds no byte, once the reading came to
  // its end ("The file x.reb is empty."), or a line holds a NUL byte ("NUL byte in line
  // 3 of x.reb"); empty otherwise.
  const CString& error() const { return m_error; }
  // True once the file showed the UTF-8 byte-order mark.
  bool isUtf8() const { return m_utf8; }
  // The bytes of the whole file (or text) as it was opened; 0 when it is not open.
  std::uint64_t byteSize() const { return m_size; }

 private:
  // The next piece of at most kMaxLineBytes bytes, without its line end.
  bool nextPiece(const char*& data, size_t& size);
  void refill();
  void skipByteOrderMark();
  FILE* m_file = nullptr;
  bool m_memory = false;
  bool m_eof = false;
  std::string m_content;  // the whole text, or the read-ahead block of a file
  size_t m_pos = 0;
  size_t m_end = 0;
  LineNumber m_line = 0;
  LineNumber m_failedLine = 0;
  bool m_ascii = true;
  bool m_utf8 = false;
  bool m_started = false;
  bool m_anyByte = false;
  std::uint64_t m_size = 0;
  CString m_name;
  CString m_error;
};

// What RebLineReader::error() says about a file read to its end (a folder, a missing
// file, an empty file, a NUL byte); empty when nothing is wrong. For the messages of
// readers that found no records.
CString rebFileProblem(const CString& path);

// A line's bytes as text: UTF-8 when they are valid UTF-8 beyond ASCII, else ISO 8859-1.
void decodeLine(std::string_view bytes, CString& line);

class RebFileWriter {
 public:
  // Opens the temporary file; append copies what the target holds.
  RebFileWriter(const CString& path, bool append, pwin::Durability durability = pwin::Durability::kSynced);
  // Without commit() the temporary file is removed and the target stays as it was.
  ~RebFileWriter();
  RebFileWriter(const RebFileWriter&) = delete;
  RebFileWriter& operator=(const RebFileWriter&) = delete;

  bool isOpen() const;
  // One record: the text in the default code page (ISO 8859-1; a character beyond it
  // becomes '?'), then CR LF.
  void writeLine(std::wstring_view text);
  // One record given as the bytes of the file, then CR LF.
  void writeLine(std::string_view bytes);
  int linesWritten() const { return m_lines; }
  // For writing past writeLine: the lines it holds go out first, so both stay in order.
  FILE* file();
  // Replaces the target by what was written; false when writing or renaming failed.
  bool commit();
  // Why opening or commit() failed: the file and the operating system's reason; the
  // reason alone.
  const std::wstring& error() const;
  const std::wstring& reason() const;

 private:
  // Writes out what the buffer holds.
  void flush();
  std::unique_ptr<pwin::FileReplacement> m_file;
  std::string m_buffer;  // lines not yet written, as bytes
  int m_lines = 0;
};

// File names are wide in the system and UTF-8 on disk.
std::string pathToNative(const CString& path);

}  // namespace reb
