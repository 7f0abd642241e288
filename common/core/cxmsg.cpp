/*
 * Loads numbered message texts from a file, decodes their escapes and hands them out by number.
 * CxMsgCatalogue creates a CxMsg at the first request; its constructor resolves the name through
 * the installed lookup and keeps the lines that parseLine accepts. The lookup and both reporters
 * are shared by the whole process and set without a lock, so install them before threads ask for
 * texts. fillMessage puts arguments into a text fetched this way.
 */
#include "common/core/cxmsg.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "text/trim.h"

namespace {

// Most bytes of a catalogue line read at once; the rest of a longer line is a line
// of its own.
constexpr size_t kCatalogueLineBytes = 2045;

// A function-local static is constructed at the first call, so even a global object can install a
// lookup during program start.
CxMsgFileLookup& fileLookup() {
  static CxMsgFileLookup lookup;
  return lookup;
}

CxMsgReporter& reporter() {
  static CxMsgReporter report;
  return report;
}

CxMsgReporter& boxReporter() {
  static CxMsgReporter report;
  return report;
}

void report(const CString& text) {
  if (reporter()) {
    reporter()(text);
  } else {
    std::fputs(WideToUtf8(text.str()).c_str(), stderr);
  }
}

}  // namespace

void setCxMsgFileLookup(CxMsgFileLookup lookup) { fileLookup() = std::move(lookup); }
void setCxMsgReporter(CxMsgReporter r) { reporter() = std::move(r); }
void setCxMsgBoxReporter(CxMsgReporter r) { boxReporter() = std::move(r); }

CString findSupportFile(const CString& name) {
  CString full;
  // A lookup that answers true but leaves the path empty counts as not found.
  if (fileLookup() && fileLookup()(name, full) && !full.IsEmpty()) return full;
  return name;
}

CString findHelpFile() { return findSupportFile(L"Plotwyn Gradewell Extension.chm"); }

CxMsg::CxMsg(const CString& fileName, CxMsgFailureReport failure) {
  const CString path = findSupportFile(fileName);
  FILE* file = std::fopen(WideToUtf8(path.str()).c_str(), "rb");
  if (!file) {
    CString text;
    if (failure == CxMsgFailureReport::messageBox && boxReporter()) {
      text.Format(L"Error opening text file: %s", path.GetString());
      boxReporter()(text);
    } else {
      text.Format(L"Error opening text file: %s\n", path.GetString());
      report(text);
    }
    return;
  }
  // Set only after the file has opened, since isLoaded() tests whether this name is empty.
  m_fileName = fileName;
  char buffer[kCatalogueLineBytes + 1];
  while (std::fgets(buffer, sizeof buffer, file)) {
    msgstr entry;
    if (parseLine(std::string(buffer, std::strlen(buffer)), entry)) m_entries.push_back(std::move(entry));
  }
  std::fclose(file);
}

bool CxMsg::parseLine(const std::string& bytes, msgstr& entry) {
  size_t i = 0;
  while (i < bytes.size() && IsAsciiSpace(bytes[i])) ++i;
  if (i >= bytes.size() || bytes[i] < '0' || bytes[i] > '9') return false;
  // The limit is tested after every digit, so the next multiplication starts from at most
  // 0x7fffffff and cannot overflow.
  long long number = 0;
  for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
    number = number * 10 + (bytes[i] - '0');
    if (number > 0x7fffffff) return false;  // not a message number
  }
  if (number == 0) return false;
  while (i < bytes.size() && IsAsciiSpace(bytes[i])) ++i;
  std::string text = bytes.substr(i);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  entry.number = static_cast<int>(number);
  entry.text = decodeEscapes(CString(AnsiToWide(text)));
  return true;
}

CString CxMsg::decodeEscapes(const CString& text) {
  static const struct {
    wchar_t after;
    wchar_t becomes;
  } kinds[] = {
      {L'a', L'\a'}, {L'b', L'\b'}, {L'f', L'\f'},  {L'n', L'\n'}, {L'r', L'\r'},  {L't', L'\t'},
      {L'v', L'\v'}, {L'\'', L'\''}, {L'"', L'"'}, {L'\\', L'\\'}, {L'?', L'?'},
  };
  // Each round replaces the leftmost sequence of the first kind that occurs, so a
  // doubled backslash before n yields a backslash and a line feed. Every round
  // shortens the text, so the loop ends.
  std::wstring s = text.str();
  for (bool replaced = true; replaced;) {
    replaced = false;
    for (const auto& kind : kinds) {
      const wchar_t seq[] = {L'\\', kind.after, 0};
      const size_t at = s.find(seq);
      if (at != std::wstring::npos) {
        s.replace(at, 2, 1, kind.becomes);
        replaced = true;
        // Starting again from the first kind lets a backslash made in one round join the character
        // after it: two backslashes and a question mark end as a lone question mark.
        break;
      }
    }
  }
  return CString(std::move(s));
}

CString CxMsg::get(int number) const {
  for (const msgstr& e : m_entries) {
    if (e.number == number) return e.text;
  }
  CString missing;
  missing.Format(L"*%d*", number);
  return missing;
}

CString CxMsgCatalogue::get(int number) {
  // The lock covers the lookup too, so release() cannot destroy the catalogue while get() reads
  // it. A failure reporter runs inside the lock and must not call back into the same catalogue.
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_catalogue) m_catalogue = std::make_unique<CxMsg>(m_name, m_failure);
  return m_catalogue->get(number);
}

void CxMsgCatalogue::release() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_catalogue.reset();
}

CString fillMessage(const CString& text, std::initializer_list<CString> args) {
  const std::wstring& s = text.str();
  std::wstring out;
  auto next = args.begin();
  // Inserted arguments are not scanned again, so a %s inside one stays as it is. "%d of %s, 5%%"
  // with 3 and A gives "3 of A, 5%".
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == L'%' && i + 1 < s.size()) {
      const wchar_t c = s[i + 1];
      if (c == L'%') {
        out += L'%';
        ++i;
        continue;
      }
      if (c == L's' || c == L'd') {
        if (next != args.end()) out += (next++)->str();
        ++i;
        continue;
      }
    }
    out += s[i];
  }
  return CString(std::move(out));
}
