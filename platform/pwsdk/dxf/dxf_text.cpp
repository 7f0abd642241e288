// Groups as text lines.
#include "pwsdk/dxf/dxf_text.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "pwsdk/db/db_database.h"
#include "pwsdk/dxf/dxf_file.h"
#include "text/trim.h"
#include "win/file_read.h"
#include "win/file_replace.h"

namespace {

// Windows-1252 characters of the bytes 0x80 to 0x9F.
constexpr wchar_t kCp1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The Windows-1252 byte of a character above 0x7F, or -1 when it has none.
int cp1252Byte(unsigned int c) {
  // From 0xA0 to 0xFF the code page and Unicode agree, so é (0xE9) is its own byte. Above that the
  // table index gives the byte: the euro sign 0x20AC stands at index 0 and becomes 0x80.
  if (c >= 0xA0 && c <= 0xFF) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i) {
    // Bytes that the code page leaves undefined are not used for writing.
    if (static_cast<unsigned int>(kCp1252[i]) == c && c > 0xFF) return 0x80 + i;
  }
  return -1;
}


// Gives -1 for a character that is no hexadecimal digit; callers test the sign before they use the
// combined number.
int hexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// Group codes are 16-bit numbers.
constexpr long long kMinGroupCode = -32768;
constexpr long long kMaxGroupCode = 32767;

std::wstring lineMessage(int line, const std::wstring& what) {
  return L"line " + std::to_wstring(line) + L": " + what;
}

}  // namespace

// First tries the whole text as an integer, then as a real. "12.0" stops the integer parse at the
// point and is accepted by the real parse as 12; "12.5" is refused. The value may already hold the
// leading 12 when the result is false, so it counts only after true.
bool pwdbParseInteger(std::string_view text, long long& value) {
  text = Trimmed(text);
  // std::from_chars takes a minus sign but no plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc() && end == text.data() + text.size()) return true;
  if (ec == std::errc::result_out_of_range) return false;
  // Some writers put integers with a decimal part. The bounds are exact powers of two,
  // so a real outside them is refused before the conversion could overflow.
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  double real = 0.0;
  // std::from_chars also reads "inf", and infinity equals its own truncation, so the finite test
  // is needed beside the comparison.
  if (!pwdbParseReal(text, real) || !std::isfinite(real) || real != std::trunc(real)) return false;
  // -2^63 is itself a valid 64-bit value and passes; 2^63 is one more than the largest and does
  // not.
  if (real < -kLimit || real >= kLimit) return false;
  value = static_cast<long long>(real);
  return true;
}

// Each range joins the signed and the unsigned reading of its width. A 16-bit group of 65535
// passes and stays 65535; it is not folded to -1. 64-bit values need no test, as parsing has
// bounded them already.
bool pwdbIntegerFits(PwRbType type, long long value) {
  switch (type) {
    // 16-bit groups come signed from some writers and unsigned (flags) from others.
    case PwRbType::kInt16: return value >= -32768 && value <= 65535;
    case PwRbType::kBool: return value >= -128 && value <= 255;
    case PwRbType::kInt32: return value >= -2147483648LL && value <= 4294967295LL;
    default: return true;
  }
}

// The whole trimmed text must be a number, so "1.5x" and an empty text fail. std::from_chars does
// not depend on the locale: the decimal sign is a point everywhere.
bool pwdbParseReal(std::string_view text, double& value) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Writing.

namespace {

// Text gathered before it goes on into the file, bytes.
constexpr size_t kWriteBytes = 1024 * 1024;

}  // namespace

// The extra 4096 bytes take the group that crosses the spill limit, so the buffer need not grow
// for a group of ordinary length.
PwDbDxfTextWriter::PwDbDxfTextWriter(pwin::FileReplacement* file) : m_file(file) { m_out.reserve(kWriteBytes + 4096); }

void PwDbDxfTextWriter::spill() {
  if (m_file && m_out.size() >= kWriteBytes) flush();
}

// Without a file the text stays in the buffer, where str() finds it.
void PwDbDxfTextWriter::flush() {
  if (!m_file) return;
  m_file->write(m_out);
  m_out.clear();
}

// std::to_chars without a precision gives the shortest text that reads back as the same double. 5
// gives "5" and becomes "5.0"; "1e+30" is left alone because of its exponent, and "inf" and "nan"
// because of their n.
std::string PwDbDxfTextWriter::formatReal(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "0";
  std::string out(buffer, end);
  // Reals keep a decimal point so that readers see them as reals.
  if (out.find_first_of(".eEn") == std::string::npos) out += ".0";
  return out;
}

// The result holds no line end or other control character, which group() relies on: a line end
// inside a value would shift every code and value line after it.
std::string PwDbDxfTextWriter::encodeText(const std::wstring& value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  // Writes exactly four digits, highest first, so its argument must not exceed 0xFFFF.
  auto escape = [&](unsigned int c) {
    out += "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
  };
  for (size_t i = 0; i < value.size(); ++i) {
    const auto c = static_cast<unsigned int>(value[i]);
    // A backslash that would begin an escape is itself escaped. The plain text \U+0041 is written
    // as \U+005CU+0041; decodeText turns the first seven characters into a backslash and does not
    // scan its output again, so the text comes back unchanged.
    const bool startsEscape = c == '\\' && i + 2 < value.size() && (value[i + 1] == L'U' || value[i + 1] == L'u') &&
                              value[i + 2] == L'+';
    if (c >= 0x20 && c < 0x7F && !startsEscape) {
      out += static_cast<char>(c);
    } else if (const int byte = cp1252Byte(c); byte >= 0) {
      out += static_cast<char>(byte);
    } else if (c > 0xFFFF && c <= 0x10FFFF) {
      // Splits the character into a surrogate pair. For 0x1F600, v is 0xF600: the upper ten bits
      // 0x3D give D83D, the lower ten bits 0x200 give DE00. decodeText joins them again.
      const unsigned int v = c - 0x10000;
      escape(0xD800 + (v >> 10));
      escape(0xDC00 + (v & 0x3FF));
    } else {
      // Control characters and the escaped backslash arrive here too. A value beyond Unicode has
      // no four-digit form and becomes the replacement character.
      escape(c > 0x10FFFF ? 0xFFFD : c);
    }
  }
  return out;
}

// The code is right-aligned to three places: 0 gives two spaces and "0", while 1001 stays as it
// is. The value goes out unchanged, so the caller must keep line ends out of it. Spilling comes
// after the whole group.
void PwDbDxfTextWriter::group(int code, std::string_view value) {
  char buffer[16];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, code);
  const size_t width = static_cast<size_t>(end - buffer);
  if (width < 3) m_out.append(3 - width, ' ');
  m_out.append(buffer, end);
  m_out += '\n';
  m_out.append(value);
  m_out += '\n';
  spill();
}

void PwDbDxfTextWriter::text(int code, const std::wstring& value) { group(code, encodeText(value)); }

void PwDbDxfTextWriter::integer(int code, long long value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  group(code, std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

void PwDbDxfTextWriter::real(int code, double value) { group(code, formatReal(value)); }

void PwDbDxfTextWriter::handle(int code, PwDbHandle handle) {
  group(code, pwdbToUtf8(handle.text()));
}

void PwDbDxfTextWriter::item(const PwRbItem& item) {
  switch (item.type) {
    case PwRbType::kText: text(item.code, item.text); break;
    case PwRbType::kPoint:
      real(item.code, item.v[0]);
      // The coordinates of a point share a base code: a point of code 10 writes x under 10, y
      // under 20 and z under 30. Leaving out the z is what makes it two-dimensional when read
      // back.
      real(item.code + 10, item.v[1]);
      if (!item.is2d) real(item.code + 20, item.v[2]);
      break;
    case PwRbType::kReal: real(item.code, item.v[0]); break;
    case PwRbType::kInt16: case PwRbType::kInt32: case PwRbType::kInt64: case PwRbType::kBool:
      integer(item.code, item.integer);
      break;
    case PwRbType::kHandle: handle(item.code, item.handle); break;
    // The reader fills both the id and the handle; an item whose id is null still writes the
    // handle it carries.
    case PwRbType::kObjectId: handle(item.code, item.id.isNull() ? item.handle : item.id.handle()); break;
    case PwRbType::kBinary: {
      static const char kHex[] = "0123456789ABCDEF";
      std::string hex;
      for (unsigned char b : item.bytes) {
        hex += kHex[b >> 4];
        hex += kHex[b & 15];
      }
      group(item.code, hex);
      break;
    }
    case PwRbType::kNone: break;
  }
}

// Reading.

PwDbDxfTagStream::~PwDbDxfTagStream() {
  if (m_fd >= 0) ::close(m_fd);
}

bool PwDbDxfTagStream::open(const std::string& path, std::wstring& reason) {
  m_fd = pwin::openFileToRead(path, reason);
  return m_fd >= 0;
}

// Ends the reading but leaves the groups split off before the fault in place, so the reader still
// gets them.
bool PwDbDxfTagStream::fail(int line, const std::wstring& what) {
  m_fault = lineMessage(line, what);
  m_done = true;
  return false;
}

// Finds the line that starts at pos. Running out of bytes means kNeedMore while the file goes on
// and kNone once it has been read to its end. The line points into bytes, and next may lie one
// past their size when the last line has no line end.
PwDbDxfTagStream::Line PwDbDxfTagStream::lineAt(const std::string& bytes, size_t pos, std::string_view* line,
                                                size_t* next) const {
  if (pos >= bytes.size()) return m_atEnd ? Line::kNone : Line::kNeedMore;
  size_t end = bytes.find('\n', pos);
  if (end == std::string::npos) {
    // The last line of the file may go without its line end.
    if (!m_atEnd) return Line::kNeedMore;
    end = bytes.size();
  }
  *line = std::string_view(bytes).substr(pos, end - pos);
  // Lines may end in CR LF; the CR belongs to the line end, not to the value.
  if (!line->empty() && line->back() == '\r') line->remove_suffix(1);
  *next = end + 1;
  return Line::kWhole;
}

// Adds groups only when both lines are whole. The line count moves on with each added group, so an
// incomplete group can be split again from its start with the right line numbers.
size_t PwDbDxfTagStream::split(Chunk& chunk) {
  const std::string& bytes = chunk.bytes;
  size_t pos = 0;
  for (;;) {
    std::string_view codeLine, valueLine;
    size_t afterCode = 0, afterValue = 0;
    const Line code = lineAt(bytes, pos, &codeLine, &afterCode);
    if (code == Line::kNeedMore) return pos;
    if (code == Line::kNone) {
      m_done = true;
      return pos;
    }
    const int codeLineNumber = m_line + 1;
    const std::string_view codeText = Trimmed(codeLine);
    if (codeText.empty() && afterCode >= bytes.size()) {
      // An empty last line ends the file; whether it is the last is known at the end.
      if (!m_atEnd) return pos;
      m_done = true;
      return bytes.size();
    }
    long long value = 0;
    double real = 0.0;
    // The two parses choose the message: "abc" is no number at all, while "10.5" or a number
    // beyond 64 bits is a number but out of range. "10.0" is taken as 10.
    const bool integer = pwdbParseInteger(codeText, value);
    if (!integer && !pwdbParseReal(codeText, real)) {
      fail(codeLineNumber, L"a group code was expected.");
      return pos;
    }
    if (!integer || value < kMinGroupCode || value > kMaxGroupCode) {
      fail(codeLineNumber, L"the group code " + pwdbFromUtf8(std::string(codeText)) + L" is out of range.");
      return pos;
    }
    // The value is not trimmed here, since blanks may belong to a text. An empty value line is a
    // valid value.
    const Line text = lineAt(bytes, afterCode, &valueLine, &afterValue);
    if (text == Line::kNeedMore) return pos;
    if (text == Line::kNone) {
      fail(codeLineNumber, L"the value of group " + std::to_wstring(value) + L" is missing.");
      return pos;
    }
    // Texts end at a NUL character wherever the system hands them on.
    if (valueLine.find('\0') != std::string_view::npos) {
      fail(codeLineNumber + 1, L"the value holds a NUL character.");
      return pos;
    }
    // The value is a view into the bytes of the chunk, so the chunk must neither move nor go while
    // the group is held.
    m_tags.push_back(PwDbDxfRawTag{static_cast<int>(value), valueLine, codeLineNumber});
    m_lastLine = codeLineNumber;
    m_line += 2;
    pos = afterValue;
  }
}

// Returns true only when at least one group was added, which lets has() loop on it. A fault behind
// new groups still gives true; the next call then finds m_done set and returns false.
bool PwDbDxfTagStream::readMore() {
  if (m_done || m_fd < 0) return false;
  // The chunk is filled in its place: the groups point into its bytes.
  m_chunks.emplace_back();
  Chunk& chunk = m_chunks.back();
  // The cut-off start goes in front of the new bytes, so the group becomes whole in one string.
  chunk.bytes = std::move(m_carry);
  m_carry.clear();
  const size_t before = m_tags.size();
  size_t used = 0;
  // A group longer than a piece takes more pieces, each as large as all before it.
  for (size_t piece = m_pieceBytes;; piece = std::max(piece, chunk.bytes.size())) {
    const size_t had = chunk.bytes.size();
    chunk.bytes.resize(had + piece);
    size_t got = 0;
    // A read may return fewer bytes than asked for; only a result of 0 means the end of the file.
    while (got < piece) {
      const ssize_t n = ::read(m_fd, chunk.bytes.data() + had + got, piece - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        // Saved first, because later calls may change errno. Dropping the chunk is possible since
        // no group points into it yet.
        const int code = errno;
        m_chunks.pop_back();
        return fail(m_line + 1, L"the file cannot be read on: " + pwdbFromUtf8(std::strerror(code)) + L".");
      }
      if (n == 0) {
        m_atEnd = true;
        break;
      }
      got += static_cast<size_t>(n);
    }
    chunk.bytes.resize(had + got);
    used = split(chunk);
    // Splitting again only when no group came of it, so no group points into moved bytes.
    if (m_tags.size() != before || m_done || m_atEnd) break;
  }
  // The unused tail is copied out for the next chunk. After m_done nothing is split any more, so
  // it is not needed.
  if (used < chunk.bytes.size() && !m_done) m_carry.assign(chunk.bytes, used, std::string::npos);
  if (m_tags.size() == before) {
    m_chunks.pop_back();
    return false;
  }
  // Counted from the start of the file like the index of has(), so it stays right while groups are
  // released.
  chunk.endTag = m_first + m_tags.size();
  return true;
}

// Groups before a fault are served normally; the fault counts as met only when an index beyond
// them is asked for. An index already released gives false.
bool PwDbDxfTagStream::has(size_t i) {
  while (i >= m_first + m_tags.size()) {
    if (!readMore()) {
      if (!m_fault.empty()) m_metFault = true;
      return false;
    }
  }
  return i >= m_first;
}

// Groups go first, then the chunks none of them points into. A chunk with groups 0 to 99 has
// endTag 100 and goes with release(100).
void PwDbDxfTagStream::release(size_t i) {
  while (m_first < i && !m_tags.empty()) {
    m_tags.pop_front();
    ++m_first;
  }
  while (!m_chunks.empty() && m_chunks.front().endTag <= m_first) m_chunks.pop_front();
}

// Each round asks for the first group not yet split off, which forces a further read, and then
// releases everything up to that group. The chunks before it go too, so memory does not grow with
// the file.
bool PwDbDxfTagStream::drain() {
  for (size_t i = m_first + m_tags.size(); has(i); i = m_first + m_tags.size()) release(i + 1);
  return m_fault.empty();
}

std::wstring PwDbDxfTextReader::decodeText(std::string_view value) const {
  std::wstring wide;
  wide.reserve(value.size());
  bool ascii = true;
  for (char c : value) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  // ASCII bytes mean the same in both encodings, so m_utf8 matters only for other texts.
  if (ascii) {
    for (char c : value) wide += static_cast<wchar_t>(c);
  } else if (m_utf8) {
    wide = pwdbFromUtf8(std::string(value));
  } else {
    for (char c : value) {
      const auto b = static_cast<unsigned char>(c);
      wide += (b >= 0x80 && b <= 0x9F) ? kCp1252[b - 0x80] : static_cast<wchar_t>(b);
    }
  }
  if (wide.find(L"\\U+") == std::wstring::npos && wide.find(L"\\u+") == std::wstring::npos) return wide;
  std::wstring out;
  out.reserve(wide.size());
  for (size_t i = 0; i < wide.size(); ++i) {
    // An escape takes seven characters, the last at i + 6. A shorter one at the end of the text,
    // or one with a wrong digit, stays as written.
    if (wide[i] == L'\\' && i + 6 < wide.size() + 0 && (wide[i + 1] == L'U' || wide[i + 1] == L'u') &&
        wide[i + 2] == L'+') {
      int v = 0;
      bool ok = true;
      for (int k = 3; k < 7; ++k) {
        const int d = hexValue(wide[i + static_cast<size_t>(k)]);
        ok = ok && d >= 0;
        v = v * 16 + (d < 0 ? 0 : d);
      }
      // \U+0000 stays as written, like the NUL byte it would be refused as.
      if (ok && v != 0) {
        out += static_cast<wchar_t>(v);
        i += 6;
        continue;
      }
    }
    out += wide[i];
  }
  // Join surrogate pairs into one character.
  std::wstring joined;
  joined.reserve(out.size());
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned int>(out[i]);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < out.size()) {
      const auto d = static_cast<unsigned int>(out[i + 1]);
      if (d >= 0xDC00 && d <= 0xDFFF) {
        // D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. This needs a wchar_t wider
        // than 16 bits. Half a pair on its own is kept as it is.
        joined += static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00));
        ++i;
        continue;
      }
    }
    joined += out[i];
  }
  return joined;
}

bool PwDbDxfTextReader::item(PwDbDxfTagStream& tags, size_t& i, PwDbDatabase& database, PwRbItem& out,
                             std::wstring& error) const {
  // The reference stays valid while tags.has() reads on, because adding at the end of a deque does
  // not move its elements. Releasing groups in here would break it.
  const PwDbDxfRawTag& tag = tags[i];
  out = PwRbItem();
  out.code = tag.code;
  out.type = pwutRbType(tag.code);
  auto bad = [&](const wchar_t* what) {
    error = lineMessage(tag.line, L"group " + std::to_wstring(tag.code) + L" " + what);
    return false;
  };
  switch (out.type) {
    case PwRbType::kNone:
      // Kept as text and written back as it was.
      out.type = PwRbType::kText;
      out.text = decodeText(tag.value);
      break;
    case PwRbType::kText: out.text = decodeText(tag.value); break;
    case PwRbType::kReal:
      if (!pwdbParseReal(tag.value, out.v[0])) return bad(L"needs a real number.");
      break;
    case PwRbType::kInt16: case PwRbType::kInt32: case PwRbType::kInt64: case PwRbType::kBool:
      if (!pwdbParseInteger(tag.value, out.integer)) return bad(L"needs an integer.");
      if (!pwdbIntegerFits(out.type, out.integer)) return bad(L"holds an integer out of its range.");
      // Flags such as 255 or -1 pass the range test and become 1.
      if (out.type == PwRbType::kBool) out.integer = out.integer != 0 ? 1 : 0;
      break;
    case PwRbType::kPoint: {
      if (!pwdbParseReal(tag.value, out.v[0])) return bad(L"needs a real number.");
      out.is2d = true;
      // A coordinate a writer left out is 0; a z without its y still belongs to the point.
      for (int axis = 1; axis <= 2; ++axis) {
        // For code 10 this looks for 20, then 30. Tags 10 and 30 alone give a three-dimensional
        // point with y = 0; after 10 alone i stays on that tag and the point is two-dimensional.
        if (tags.has(i + 1) && tags[i + 1].code == tag.code + 10 * axis) {
          ++i;
          if (!pwdbParseReal(tags[i].value, out.v[axis])) {
            error = lineMessage(tags[i].line, L"group " + std::to_wstring(tags[i].code) + L" needs a real number.");
            return false;
          }
          if (axis == 2) out.is2d = false;
        }
      }
      break;
    }
    case PwRbType::kHandle:
    case PwRbType::kObjectId: {
      const std::wstring text = decodeText(Trimmed(tag.value));
      if (!PwDbHandle::parse(text.c_str(), out.handle)) return bad(L"needs a handle.");
      // A null handle refers to no object, so nothing is reserved for it and the id stays null.
      if (out.type == PwRbType::kObjectId && !out.handle.isNull())
        database.getPwDbObjectId(out.id, true, out.handle);
      break;
    }
    case PwRbType::kBinary: {
      const std::string_view hex = Trimmed(tag.value);
      // An even count keeps the second digit of each pair inside the text. An empty value gives no
      // bytes.
      if (hex.size() % 2 != 0) return bad(L"needs hexadecimal bytes.");
      for (size_t k = 0; k < hex.size(); k += 2) {
        const int hi = hexValue(static_cast<wchar_t>(hex[k])), lo = hexValue(static_cast<wchar_t>(hex[k + 1]));
        if (hi < 0 || lo < 0) return bad(L"needs hexadecimal bytes.");
        out.bytes.push_back(static_cast<unsigned char>(hi * 16 + lo));
      }
      break;
    }
  }
  // i stands on the last tag used, which for a point may be its y or z, so one step leads to the
  // next item.
  ++i;
  return true;
}
