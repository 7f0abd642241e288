#include "common/core/reb_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/core/reb_fields.h"
#include "win/file_replace.h"

namespace reb {

std::string pathToNative(const CString& path) { return WideToUtf8(path.str()); }

namespace {

// Read-ahead block of a file; always room for a whole line piece.
constexpr size_t kReadBlock = size_t{1} << 20;

}  // namespace

RebLineReader::RebLineReader(const CString& path) : m_name(path) {
  m_file = std::fopen(pathToNative(path).c_str(), "rb");
  if (m_file) m_content.resize(kReadBlock + kMaxLineBytes);
}

RebLineReader::RebLineReader(std::string content, const CString& name)
    : m_memory(true), m_content(std::move(content)), m_end(m_content.size()), m_name(name) {}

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
}

bool RebLineReader::nextPiece(const char*& data, size_t& size) {
  if (!m_memory) {
    if (!m_file) return false;
    if (m_end - m_pos < static_cast<size_t>(kMaxLineBytes) && !m_eof) refill();
  }
  if (m_pos >= m_end) return false;
  const char* start = m_content.data() + m_pos;
  const size_t limit = std::min(m_end - m_pos, static_cast<size_t>(kMaxLineBytes));
  const auto* feed = static_cast<const char*>(std::memchr(start, '\n', limit));
  size = feed ? static_cast<size_t>(feed - start) + 1 : limit;
  m_pos += size;
  data = start;
  // A file line is read as a C string: it ends at a NUL byte.
  if (!m_memory) {
    const auto* nul = static_cast<const char*>(std::memchr(start, '\0', size));
    if (nul) size = static_cast<size_t>(nul - start);
  }
  return true;
}

bool RebLineReader::next(CString& line) {
  const char* data = nullptr;
  size_t size = 0;
  if (!nextPiece(data, size)) return false;
  ++m_line;
  while (size > 0 && (data[size - 1] == '\n' || data[size - 1] == '\r')) --size;
  // Default code page: one byte a character.
  wchar_t* out = line.GetBufferSetLength(static_cast<int>(size));
  for (size_t i = 0; i < size; ++i) out[i] = static_cast<wchar_t>(static_cast<unsigned char>(data[i]));
  line.ReleaseBuffer(static_cast<int>(size));
  return true;
}

RebFileWriter::RebFileWriter(const CString& path, bool append)
    : m_file(std::make_unique<pwin::FileReplacement>(pathToNative(path))) {
  if (!m_file->isOpen() || !append) return;
  if (FILE* old = std::fopen(m_file->target().c_str(), "rb")) {
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, old)) > 0;) m_file->write(std::string_view(buf, n));
    std::fclose(old);
  }
}

RebFileWriter::~RebFileWriter() = default;

bool RebFileWriter::isOpen() const { return m_file->isOpen(); }

FILE* RebFileWriter::file() const { return m_file->file(); }

const std::wstring& RebFileWriter::error() const { return m_file->error(); }

void RebFileWriter::writeLine(const CString& text) {
  if (!isOpen()) return;
  writeTextLine(m_file->file(), text);
  if (std::fputs("\r\n", m_file->file()) == EOF) m_file->setFailed(errno);
  ++m_lines;
}

bool RebFileWriter::commit() { return isOpen() && m_file->commit(); }

}  // namespace reb
