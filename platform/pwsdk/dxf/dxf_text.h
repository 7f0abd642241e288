// The text form of groups in an ASCII drawing file: a code line and a value line.
//
// Texts are written in the Windows-1252 code page that the header declares; other
// characters (and a backslash that would start such a sequence) as \U+XXXX,
// characters beyond 16 bits as two such sequences. Reading
// decodes them again, from files in the Windows-1252 code page (versions before
// AC1021) or in UTF-8 (later versions). Reals are written in their shortest exact
// form. Not for extensions.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "pwsdk/db/rb_item.h"

namespace pwin {
class FileReplacement;
}

class PwDbDxfTextWriter {
 public:
  explicit PwDbDxfTextWriter(size_t reserve = 0) { m_out.reserve(reserve); }
  // Text beyond a megabyte goes on into the file (a failed write is the file's error);
  // without one, str() gathers all of it.
  explicit PwDbDxfTextWriter(pwin::FileReplacement* file);
  void group(int code, std::string_view value);
  void text(int code, const std::wstring& value);
  void integer(int code, long long value);
  void real(int code, double value);
  void handle(int code, PwDbHandle handle);
  // One item; object ids are written as the handles of their objects.
  void item(const PwRbItem& item);
  // What has not gone into the file yet.
  std::string& str() { return m_out; }
  // Hands what is left to the file.
  void flush();

  static std::string encodeText(const std::wstring& value);
  static std::string formatReal(double value);

 private:
  void spill();

  std::string m_out;
  pwin::FileReplacement* m_file = nullptr;
};

struct PwDbDxfRawTag {
  int code;
  std::string_view value;
  int line;  // of the code line, from 1
};

// The groups of a drawing file, read piece by piece, so that no more of the file is held
// than the reader still looks at. The reader takes groups by index (from 0, in file
// order), looks ahead as far as it needs and releases what lies behind it. A code line
// that is no number, or a missing value line, ends the groups with a fault that names
// the line.
class PwDbDxfTagStream {
 public:
  // The file is read this many bytes at a time (a group longer than that is read whole).
  static constexpr size_t kPieceBytes = 4 * 1024 * 1024;
  explicit PwDbDxfTagStream(size_t pieceBytes = kPieceBytes) : m_pieceBytes(pieceBytes) {}
  PwDbDxfTagStream(const PwDbDxfTagStream&) = delete;
  PwDbDxfTagStream& operator=(const PwDbDxfTagStream&) = delete;
  ~PwDbDxfTagStream();

  // Opens the file (path in UTF-8); false with the reason ("it is a folder").
  bool open(const std::string& path, std::wstring& reason);

  // Whether there is a group at index i (not released); reads on as far as needed.
  bool has(size_t i);
  // The group at index i, which has(i) found.
  const PwDbDxfRawTag& operator[](size_t i) const { return m_tags[i - m_first]; }
  // The groups before index i are not looked at again.
  void release(size_t i);
  // Reads to the end of the file, releasing as it goes; false at a fault.
  bool drain();

  // The fault that ended the groups, naming its line; empty when there is none.
  const std::wstring& fault() const { return m_fault; }
  // True once a look past the last group found a fault instead of the end of the file.
  bool metFault() const { return m_metFault; }
  // The line of the last group read (1 when there is none).
  int lastLine() const { return m_lastLine; }

 private:
  struct Chunk {
    std::string bytes;
    size_t endTag = 0;  // the index after its last group
  };
  enum class Line { kWhole, kNeedMore, kNone };
  // Reads more of the file and splits off its whole groups; false at the end or a fault.
  bool readMore();
  Line lineAt(const std::string& bytes, size_t pos, std::string_view* line, size_t* next) const;
  // Splits the groups of the bytes from its start; the offset of the first byte not
  // used (the start of an incomplete group).
  size_t split(Chunk& chunk);
  bool fail(int line, const std::wstring& what);

  size_t m_pieceBytes;
  int m_fd = -1;
  bool m_atEnd = false;  // the file has been read to its end
  bool m_done = false;   // no group follows
  std::string m_carry;   // the start of a group the last piece cut off
  std::deque<Chunk> m_chunks;
  std::deque<PwDbDxfRawTag> m_tags;  // from index m_first on
  size_t m_first = 0;
  int m_line = 0;  // lines split so far
  int m_lastLine = 1;
  std::wstring m_fault;
  bool m_metFault = false;
};

class PwDbDxfTextReader {
 public:
  // Decodes a text value (code page or UTF-8, then \U+XXXX sequences).
  std::wstring decodeText(std::string_view value) const;
  void setUtf8(bool utf8) { m_utf8 = utf8; }

  // Turns the tags from index i on into one item (a point takes its y and z tags too)
  // and advances i. Object ids are reserved in the database under their handles.
  // False (error names the line) for a value that does not fit its code.
  bool item(PwDbDxfTagStream& tags, size_t& i, PwDbDatabase& database, PwRbItem& out, std::wstring& error) const;

 private:
  bool m_utf8 = false;
};

// An integer, or a real without a fractional part; false for a value outside 64 bits.
bool pwdbParseInteger(std::string_view text, long long& value);
// Whether the value fits the integer type of its group.
bool pwdbIntegerFits(PwRbType type, long long value);
bool pwdbParseReal(std::string_view text, double& value);
