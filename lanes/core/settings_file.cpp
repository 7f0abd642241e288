/*
 * Reads and rewrites a text file of one-line settings, working on whole lines held in memory. Both
 * public functions load the file through readLines and look for the key with findTag, so reading
 * and writing agree on which line holds a setting. Writing changes or adds one line, joins all
 * lines again and hands the complete text over to replace the file.
 */
#include "lanes/core/settings_file.h"

#include <fstream>
#include <string>
#include <vector>

#include "text/encoding.h"
#include "win/file_replace.h"

namespace lanes {
namespace {

bool readLines(const std::string& path, std::vector<std::wstring>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  // getline takes the LF and the loops take the CR, so the CR LF added on writing is not doubled.
  while (std::getline(in, line)) {
    while (!line.empty() && line.back() == '\n') line.pop_back();
    while (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(AnsiToWide(line));
  }
  return true;
}

// Where the key's opening tag starts and its value; npos when the line does not hold
// the key with a non-empty value (empty: a pair with nothing between).
struct TagMatch {
  size_t tag = std::wstring::npos;
  std::wstring value;
  bool emptyValue = false;
};

// The closing tag must follow on the same line. For key a, "  <a>5</a>" gives tag 2 and value "5",
// cut from 5 up to 6.
TagMatch findTag(const std::wstring& line, const std::wstring& key) {
  TagMatch m;
  const std::wstring open = L"<" + key + L">", close = L"</" + key + L">";
  const size_t t = line.find(open);
  if (t == std::wstring::npos) return m;
  const size_t v = t + open.size();
  const size_t e = line.find(close, v);
  if (e == std::wstring::npos) return m;
  m.tag = t;
  m.value = line.substr(v, e - v);
  m.emptyValue = e == v;
  return m;
}

}  // namespace

std::wstring readSettingFile(const std::string& path, const std::wstring& key) {
  std::vector<std::wstring> lines;
  if (!readLines(path, lines)) return {};
  for (const std::wstring& line : lines) {
    const TagMatch m = findTag(line, key);
    if (m.tag != std::wstring::npos && !m.emptyValue) return m.value;
  }
  return {};
}

int writeSettingFile(const std::string& path, const std::wstring& key, const std::wstring& value) {
  std::vector<std::wstring> lines;
  if (key.empty() || !readLines(path, lines)) return 0;
  const std::wstring setting = L"<" + key + L">" + value + L"</" + key + L">";
  // lines.size() stands for "not found" in both.
  size_t withValue = lines.size(), empty = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    const TagMatch m = findTag(lines[i], key);
    if (m.tag == std::wstring::npos) continue;
    if (!m.emptyValue) {
      withValue = i;
      break;
    }
    if (empty == lines.size()) empty = i;
  }
  const size_t at = withValue < lines.size() ? withValue : empty;
  if (at < lines.size()) {
    lines[at] = std::wstring(findTag(lines[at], key).tag, L' ') + setting;
  } else {
    // A new setting goes inside the enclosing element, indented like its neighbours.
    size_t before = lines.size();
    // Blank lines at the end are skipped; only the last line with text decides.
    for (size_t i = lines.size(); i-- > 0;) {
      const size_t first = lines[i].find_first_not_of(L" \t");
      if (first != std::wstring::npos) {
        if (lines[i].compare(first, 2, L"</") == 0) before = i;
        break;
      }
    }
    lines.insert(lines.begin() + long(before), L"  " + setting);
  }
  std::string out;
  for (const std::wstring& line : lines) out += WideToAnsi(line) + "\r\n";
  std::wstring error;
  // At least the setting's own line is there, so 0 can only mean failure.
  return pwin::replaceFile(path, out, error) ? int(lines.size()) : 0;
}

}  // namespace lanes
