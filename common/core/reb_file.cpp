#include "common/core/reb_file.h"

#include <algorithm>
#include <cstring>

#include "common/core/reb_fields.h"
#include "win/file_replace.h"

namespace reb {

std::string pathToNative(const CString& path) { return WideToUtf8(path.view()); }

namespace {

// Read-ahead block of a file; always room for a whole line piece.
constexpr size_t kReadBlock = size_t{1} << 20;
// Written lines gather in a buffer of about this size before they go to the file, bytes.
constexpr size_t kWriteBlock = size_t{1} << 20;

}  // namespace

bool BlockLineSource::next(CString& line) {
  if (m_pos >= m_lines.size()) return false;
  line = m_lines[m_pos].first;
  m_current = m_lines[m_pos].second;
  ++m_pos;
  return true;
}

namespace {

// Length of the UTF-8 sequence that starts with byte b, 0 when b cannot start one.
int utf8Length(unsigned char b) {
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

// Decodes bytes as UTF-8 into out; false (out undefined) when they are not UTF-8.
bool decodeUtf8(std::string_view bytes, std::wstring& out) {
  out.clear();
  for (size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const int n = utf8Length(b);
    if (n == 0 || i + static_cast<size_t>(n) > bytes.size()) return false;
    if (n == 1) {
      out.push_back(static_cast<wchar_t>(b));
      ++i;
      continue;
    }
    char32_t c = b & (0x7F >> n);
    for (int k = 1; k < n; ++k) {
      const auto t = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
      if ((t & 0xC0) != 0x80) return false;
      c = (c << 6) | (t & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are no UTF-8.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
    out.push_back(static_cast<wchar_t>(c));
    i += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void decodeLine(std::string_view bytes, CString& line) {
  // Byte for byte first (ISO 8859-1, and ASCII alike); a line with bytes beyond ASCII
  // that are UTF-8 is decoded again.
  const int size = static_cast<int>(bytes.size());
  wchar_t* out = line.GetBufferSetLength(size);
  unsigned char high = 0;
  for (int i = 0; i < size; ++i) {
    const auto b = static_cast<unsigned char>(bytes[static_cast<size_t>(i)]);
    high |= b;
    out[i] = static_cast<wchar_t>(b);
  }
  line.ReleaseBuffer(size);
  if (high < 0x80) return;
  std::wstring wide;
  // A line that is not UTF-8 stays ISO 8859-1, even in a file that announced UTF-8.
  if (decodeUtf8(bytes, wide)) line = CString(std::move(wide));
}

RebLineReader::RebLineReader(const CString& path) : m_name(path) {
  m_file = std::fopen(pathToNative(path).c_str(), "rb");
  if (m_file) m_content.resize(kReadBlock + kMaxLineBytes + 1);
}

RebLineReader::RebLineReader(std::string content, const CString& name)
    : m_memory(true), m_content(std::move(content)), m_end(m_content.size()), m_name(name) {}

RebLineReader::~RebLineReader() {
  if (m_file) std::fclose(m_file);
}

void RebLineReader::refill() {
  const size_t rest = m_end - m_pos;
  if (rest > 0 && m_pos > 0) std::memmove(m_content.data(), m_content.data() + m_pos, rest);
  m_noFeedEnd = m_noFeedEnd > m_pos ? m_noFeedEnd - m_pos : 0;
  m_pos = 0;
  m_end = rest;
  while (!m_eof && m_end < m_content.size()) {
    const size_t n = std::fread(m_content.data() + m_end, 1, m_content.size() - m_end, m_file);
    if (n == 0) m_eof = true;
    m_end += n;
  }
}

void RebLineReader::skipByteOrderMark() {
  m_started = true;
  if (m_end - m_pos >= 3 && std::memcmp(m_content.data() + m_pos, "\xEF\xBB\xBF", 3) == 0) {
    m_pos += 3;
    m_utf8 = true;
  }
}

bool RebLineReader::nextPiece(const char*& data, size_t& size) {
  if (m_failedLine > 0) return false;
  if (!m_memory) {
    if (!m_file) return false;
    // Room for a whole piece and the LF of a CR LF behind it.
    if (m_end - m_pos <= static_cast<size_t>(kMaxLineBytes) && !m_eof) refill();
  }
  if (!m_started) skipByteOrderMark();
  if (m_pos >= m_end) return false;
  const char* start = m_content.data() + m_pos;
  const size_t limit = std::min(m_end - m_pos, static_cast<size_t>(kMaxLineBytes));
  // The first line end: a LF, or a CR before it. What was searched for a LF in vain is
  // not searched again, so a file of CR-only lines reads in time proportional to its size.
  size_t n = limit;
  if (m_noFeedEnd < m_pos + limit) {
    const size_t searchFrom = std::max(m_noFeedEnd, m_pos);
    const char* base = m_content.data();
    const auto* feed = static_cast<const char*>(std::memchr(base + searchFrom, '\n', m_pos + limit - searchFrom));
    if (feed) {
      n = static_cast<size_t>(feed - start);
    } else {
      m_noFeedEnd = m_pos + limit;
    }
  }
  if (const auto* cr = static_cast<const char*>(std::memchr(start, '\r', n))) n = static_cast<size_t>(cr - start);
  size_t consumed = n;
  // A line end: LF, CR LF or a lone CR. A full piece leaves its line end to the next
  // piece, which then reads as an empty line.
  if (n < limit) {
    ++consumed;
    if (start[n] == '\r' && n + 1 < m_end - m_pos && start[n + 1] == '\n') ++consumed;
  }
  m_pos += consumed;
  data = start;
  size = n;
  ++m_line;
  if (std::memchr(start, '\0', size) != nullptr) {
    m_failedLine = m_line;
    m_error.Format(L"NUL byte in line %d of %ls", m_line, m_name.GetString());
    return false;
  }
  return true;
}

bool RebLineReader::nextBytes(std::string_view& bytes) {
  const char* data = nullptr;
  size_t size = 0;
  if (!nextPiece(data, size)) return false;
  bytes = std::string_view(data, size);
  return true;
}

bool RebLineReader::next(CString& line) {
  std::string_view bytes;
  if (!nextBytes(bytes)) return false;
  decodeLine(bytes, line);
  return true;
}

RebFileWriter::RebFileWriter(const CString& path, bool append, pwin::Durability durability)
    : m_file(std::make_unique<pwin::FileReplacement>(pathToNative(path), durability)) {
  if (!m_file->isOpen()) return;
  m_buffer.reserve(kWriteBlock + 2 * kMaxLineBytes);
  if (append) {
    if (FILE* old = std::fopen(m_file->target().c_str(), "rb")) {
      char buf[65536];
      for (size_t n; (n = std::fread(buf, 1, sizeof buf, old)) > 0;) m_file->write(std::string_view(buf, n));
      std::fclose(old);
    }
  }
}

RebFileWriter::~RebFileWriter() = default;

bool RebFileWriter::isOpen() const { return m_file->isOpen(); }

FILE* RebFileWriter::file() {
  if (isOpen()) flush();
  return m_file->file();
}

const std::wstring& RebFileWriter::error() const { return m_file->error(); }

const std::wstring& RebFileWriter::reason() const { return m_file->reason(); }

void RebFileWriter::writeLine(std::wstring_view text) {
  if (!isOpen()) return;
  const size_t at = m_buffer.size();
  m_buffer.resize(at + text.size() + 2);
  char* out = m_buffer.data() + at;
  for (wchar_t c : text) *out++ = c >= 0 && c < 0x100 ? static_cast<char>(c) : '?';
  *out++ = '\r';
  *out = '\n';
  ++m_lines;
  if (m_buffer.size() >= kWriteBlock) flush();
}

void RebFileWriter::writeLine(std::string_view bytes) {
  if (!isOpen()) return;
  m_buffer.append(bytes);
  m_buffer.append("\r\n", 2);
  ++m_lines;
  if (m_buffer.size() >= kWriteBlock) flush();
}

void RebFileWriter::flush() {
  if (!m_buffer.empty()) m_file->write(m_buffer);
  m_buffer.clear();
}

bool RebFileWriter::commit() {
  if (!isOpen()) return false;
  flush();
  return m_file->commit();
}

}  // namespace reb
