#include "common/core/reb_file.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>
#include <cwchar>

#include "common/core/reb_fields.h"
#include "text/encoding.h"
#include "win/file_read.h"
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

CString lineNumberFormat(const wchar_t* format) {
  std::wstring widened;
  for (const wchar_t* p = format; *p; ++p) {
    widened += *p;
    if (*p != L'%') continue;
    if (p[1] == L'%') {
      widened += *++p;
      continue;
    }
    // Flags, width and precision stay; the length goes in front of a "d".
    const wchar_t* q = p + 1;
    while (*q && std::wcschr(L"-+ #0123456789.", *q)) ++q;
    if (*q == L'd' || *q == L'i') {
      widened.append(p + 1, q);
      widened += L"ll";
      widened += *q;
      p = q;
    }
  }
  return CString(widened.c_str());
}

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
  if (DecodeUtf8(bytes, wide)) line = CString(std::move(wide));
}

RebLineReader::RebLineReader(const CString& path) : m_name(path) {
  // A folder opens as a file that holds nothing: it is told apart first.
  const std::string native = pathToNative(path);
  std::wstring reason = pwin::unreadableFileReason(native);
  if (reason.empty()) m_file = std::fopen(native.c_str(), "rb");
  if (m_file) {
    m_content.resize(kReadBlock + kMaxLineBytes + 1);
    m_size = pwin::openFileSize(m_file);
    return;
  }
  if (reason.empty()) reason = L"it cannot be opened";
  m_error.Format(L"The file %ls cannot be read: %ls.", path.GetString(), reason.c_str());
}

CString rebFileProblem(const CString& path) {
  RebLineReader in(path);
  for (std::string_view bytes; in.nextBytes(bytes);) {
  }
  return in.error();
}

RebLineReader::RebLineReader(std::string content, const CString& name, LineNumber linesBefore)
    : m_memory(true), m_content(std::move(content)), m_end(m_content.size()), m_line(linesBefore),
      m_anyByte(!m_content.empty() || linesBefore > 0), m_size(m_content.size()), m_name(name) {}

RebLineReader::~RebLineReader() {
  if (m_file) std::fclose(m_file);
}

void RebLineReader::refill() {
  const size_t rest = m_end - m_pos;
  if (rest > 0 && m_pos > 0) std::memmove(m_content.data(), m_content.data() + m_pos, rest);
  m_pos = 0;
  m_end = rest;
  while (!m_eof && m_end < m_content.size()) {
    const size_t n = std::fread(m_content.data() + m_end, 1, m_content.size() - m_end, m_file);
    if (n == 0) m_eof = true;
    m_end += n;
  }
  m_anyByte = m_anyByte || m_end > 0;
}

void RebLineReader::skipByteOrderMark() {
  m_started = true;
  if (m_end - m_pos >= 3 && std::memcmp(m_content.data() + m_pos, "\xEF\xBB\xBF", 3) == 0) {
    m_pos += 3;
    m_utf8 = true;
  }
}

namespace {

// The first LF, CR or NUL in [p, end), or end; *ascii turns false when a byte before it
// is above ASCII. One pass over each byte, sixteen at a time where the processor can:
// every byte of a file passes here.
const char* firstLineEnd(const char* p, const char* end, bool& ascii) {
  unsigned high = 0;
#if defined(__SSE2__)
  const __m128i feed = _mm_set1_epi8('\n'), ret = _mm_set1_epi8('\r'), nul = _mm_setzero_si128();
  for (; end - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto ends = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, feed), _mm_cmpeq_epi8(v, ret)), _mm_cmpeq_epi8(v, nul))));
    const auto above = static_cast<unsigned>(_mm_movemask_epi8(v));
    if (ends != 0) {
      const int at = std::countr_zero(ends);
      ascii = ascii && (high | (above & ((1u << at) - 1))) == 0;
      return p + at;
    }
    high |= above;
  }
#endif
  for (; p < end && *p != '\n' && *p != '\r' && *p != '\0'; ++p) high |= static_cast<unsigned char>(*p) & 0x80;
  ascii = ascii && high == 0;
  return p;
}

}  // namespace

bool RebLineReader::nextPiece(const char*& data, size_t& size) {
  if (m_failedLine > 0) return false;
  if (!m_memory) {
    if (!m_file) return false;
    // Room for a whole piece and the LF of a CR LF behind it.
    if (m_end - m_pos <= static_cast<size_t>(kMaxLineBytes) && !m_eof) refill();
  }
  if (!m_started) skipByteOrderMark();
  if (m_pos >= m_end) {
    if (!m_anyByte && m_line == 0 && m_error.IsEmpty())
      m_error.Format(L"The file %ls is empty.", m_name.GetString());
    return false;
  }
  const char* start = m_content.data() + m_pos;
  const size_t limit = std::min(m_end - m_pos, static_cast<size_t>(kMaxLineBytes));
  bool ascii = true;
  const char* stop = firstLineEnd(start, start + limit, ascii);
  const size_t n = static_cast<size_t>(stop - start);
  ++m_line;
  if (n < limit && *stop == '\0') {
    m_failedLine = m_line;
    m_error.Format(L"NUL byte in line %lld of %ls", static_cast<long long>(m_line), m_name.GetString());
    return false;
  }
  size_t consumed = n;
  // A line end: LF, CR LF or a lone CR. A full piece leaves its line end to the next
  // piece, which then reads as an empty line.
  if (n < limit) {
    ++consumed;
    if (start[n] == '\r' && n + 1 < m_end - m_pos && start[n + 1] == '\n') ++consumed;
  }
  m_pos += consumed;
  m_ascii = ascii;
  data = start;
  size = n;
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
  out = WideToAnsiInto(text, out);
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
