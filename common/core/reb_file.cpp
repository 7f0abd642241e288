#include "common/core/reb_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "common/core/reb_fields.h"

namespace reb {

std::string pathToNative(const CString& path) { return WideToUtf8(path.str()); }

RebLineReader::RebLineReader(const CString& path) : m_name(path) {
  m_file = std::fopen(pathToNative(path).c_str(), "rb");
}

RebLineReader::RebLineReader(std::string content, const CString& name)
    : m_memory(true), m_content(std::move(content)), m_name(name) {}

RebLineReader::~RebLineReader() {
  if (m_file) std::fclose(m_file);
}

bool RebLineReader::readRaw(std::string& raw) {
  raw.clear();
  if (m_memory) {
    if (m_pos >= m_content.size()) return false;
    size_t end = m_content.find('\n', m_pos);
    const size_t stop = end == std::string::npos ? m_content.size() : end + 1;
    const size_t take = std::min(stop - m_pos, static_cast<size_t>(kMaxLineBytes));
    raw.assign(m_content, m_pos, take);
    m_pos += take;
    return true;
  }
  if (!m_file) return false;
  char buf[kMaxLineBytes + 1];
  if (!std::fgets(buf, sizeof buf, m_file)) return false;
  raw.assign(buf, std::strlen(buf));
  return true;
}

bool RebLineReader::next(CString& line) {
  std::string raw;
  if (!readRaw(raw)) return false;
  ++m_line;
  while (!raw.empty() && (raw.back() == '\n' || raw.back() == '\r')) raw.pop_back();
  line = CString(AnsiToWide(raw));
  return true;
}

RebFileWriter::RebFileWriter(const CString& path, bool append) : m_target(pathToNative(path)) {
  m_temp = m_target + ".tmpXXXXXX";
  const int fd = ::mkstemp(m_temp.data());
  if (fd < 0) {
    m_temp.clear();
    return;
  }
  m_file = ::fdopen(fd, "wb");
  if (!m_file) {
    ::close(fd);
    std::remove(m_temp.c_str());
    m_temp.clear();
    return;
  }
  if (append) {
    if (FILE* old = std::fopen(m_target.c_str(), "rb")) {
      char buf[65536];
      for (size_t n; (n = std::fread(buf, 1, sizeof buf, old)) > 0;) {
        if (std::fwrite(buf, 1, n, m_file) != n) m_failed = true;
      }
      std::fclose(old);
    }
  }
}

RebFileWriter::~RebFileWriter() {
  if (m_file) {
    std::fclose(m_file);
    std::remove(m_temp.c_str());
  }
}

void RebFileWriter::writeLine(const CString& text) {
  if (!m_file) return;
  writeTextLine(m_file, text);
  if (std::fputs("\r\n", m_file) == EOF) m_failed = true;
  ++m_lines;
}

bool RebFileWriter::commit() {
  if (!m_file) return false;
  const bool flushed = std::fflush(m_file) == 0 && !std::ferror(m_file);
  // mkstemp creates the file for the owner only: give it the usual rights.
  ::fchmod(::fileno(m_file), 0644);
  std::fclose(m_file);
  m_file = nullptr;
  if (m_failed || !flushed || std::rename(m_temp.c_str(), m_target.c_str()) != 0) {
    std::remove(m_temp.c_str());
    return false;
  }
  return true;
}

}  // namespace reb
