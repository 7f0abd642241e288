/*
 * Reads a registry text file into a map and answers lookups from it. The map's index is one folded
 * string per key, the root's short tag followed by the folded segments, so loading and lookup must
 * both build it with foldedPath. Parser goes line by line: a key line creates the key and its
 * parents and makes it current, and the value lines after it fill it. A load works on a map of its
 * own, which replaces the old one only when the whole text was good.
 */
#include "win/registry.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "text/encoding.h"
#include "text/split.h"
#include "text/trim.h"

namespace pwin {
namespace {

struct RootName {
  RegRoot root;
  const wchar_t* full;
  const wchar_t* tag;  // short form, also the first segment of a folded path
};

// Both spellings are in upper case because parseRegRoot compares them with folded text.
constexpr RootName kRoots[] = {
    {RegRoot::kClassesRoot, L"HKEY_CLASSES_ROOT", L"HKCR"},
    {RegRoot::kCurrentUser, L"HKEY_CURRENT_USER", L"HKCU"},
    {RegRoot::kLocalMachine, L"HKEY_LOCAL_MACHINE", L"HKLM"},
    {RegRoot::kUsers, L"HKEY_USERS", L"HKU"},
    {RegRoot::kCurrentConfig, L"HKEY_CURRENT_CONFIG", L"HKCC"},
};

const wchar_t* rootTag(RegRoot root) {
  for (const auto& r : kRoots)
    if (r.root == root) return r.tag;
  return L"?";
}

// Segments of a key path; empty segments (doubled, leading or trailing '\') are dropped.
std::vector<std::wstring_view> splitPath(std::wstring_view path) {
  // The segments are views into the given path, so its text must outlive them. "\A\\B\" gives A
  // and B.
  std::vector<std::wstring_view> segments;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(L'\\', start);
    if (end == std::wstring_view::npos) end = path.size();
    if (end > start) segments.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return segments;
}

// Takes only the first count segments, which lets a key line name each parent in turn: SOFTWARE\X
// under HKLM with count 1 gives "HKLM\SOFTWARE".
std::wstring foldedPath(RegRoot root, const std::vector<std::wstring_view>& segments, size_t count) {
  std::wstring out = rootTag(root);
  for (size_t i = 0; i < count && i < segments.size(); ++i) {
    out += L'\\';
    out += FoldedUpper(segments[i]);
  }
  return out;
}

bool parseHex(std::wstring_view digits, unsigned long& out) {
  if (digits.empty()) return false;
  std::string narrow;
  for (wchar_t c : digits) {
    // Refused before the cast, which could turn a wide character into a digit: 0x130 would be cut
    // to 0x30, the digit 0.
    if (c > 0x7f) return false;
    narrow += static_cast<char>(c);
  }
  const auto [end, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), out, 16);
  // The whole text must be digits. "0x1F" fails because reading stops at the x.
  return ec == std::errc() && end == narrow.data() + narrow.size();
}

// Use one Parser for each text, since the line count and the error belong to a single run. The
// name is kept as a view and must outlive the parser.
class Parser {
 public:
  explicit Parser(std::wstring_view name) : m_name(name) {}

  // keys: the registry's key map (its type is private to Registry).
  bool run(std::wstring_view text, auto& keys) {
    // A byte order mark would otherwise be the first character of the first line and keep that
    // line from being recognised.
    if (!text.empty() && text.front() == 0xfeff) text.remove_prefix(1);
    std::wstring currentPath;
    bool inKey = false;
    size_t pos = 0;
    while (pos <= text.size()) {
      size_t end = text.find(L'\n', pos);
      if (end == std::wstring_view::npos) end = text.size();
      std::wstring_view raw = text.substr(pos, end - pos);
      pos = end + 1;
      ++m_line;
      if (!raw.empty() && raw.back() == L'\r') raw.remove_suffix(1);
      const std::wstring_view line = Trimmed(raw);
      if (line.empty() || line.front() == L';' || line.front() == L'#') continue;
      // The header line is optional and accepted only before the first key; after that it is read
      // as a value line and fails.
      if (!inKey && (line == L"Windows Registry Editor Version 5.00" || line == L"REGEDIT4")) continue;
      if (line.front() == L'[') {
        if (!section(line, keys, currentPath)) return false;
        inKey = true;
        continue;
      }
      if (!inKey) return fail(L"a value before the first [key] line");
      RegValue value;
      if (!valueLine(line, value)) return false;
      auto& values = keys[currentPath].values;
      const std::wstring foldedName = FoldedUpper(value.name);
      bool replaced = false;
      // A name given twice keeps its first place in the order and takes the later spelling and
      // data. A key section that appears twice adds to the same list.
      for (auto& v : values) {
        if (FoldedUpper(v.name) == foldedName) {
          v = value;
          replaced = true;
          break;
        }
      }
      if (!replaced) values.push_back(std::move(value));
    }
    return true;
  }

  const std::wstring& error() const { return m_error; }

 private:
  // Returns false so that a check can report and leave in one statement. The message reads
  // name:line: text.
  bool fail(std::wstring_view what) {
    m_error = std::wstring(m_name) + L":" + std::to_wstring(m_line) + L": " + std::wstring(what);
    return false;
  }

  bool section(std::wstring_view line, auto& keys, std::wstring& currentPath) {
    // This also refuses a lone "[", so at least two characters are left for the cut below.
    if (line.back() != L']') return fail(L"a key line must end with ']'");
    const std::wstring_view body = Trimmed(line.substr(1, line.size() - 2));
    if (!body.empty() && body.front() == L'-') return fail(L"deleting a key is not possible in the host's key file");
    const auto segments = splitPath(body);
    if (segments.empty()) return fail(L"a key line needs a root key");
    const auto root = parseRegRoot(segments.front());
    if (!root) return fail(L"unknown root key \"" + std::wstring(segments.front()) + L"\"");
    const std::vector<std::wstring_view> below(segments.begin() + 1, segments.end());
    // The key and every parent exist.
    for (size_t n = 1; n <= below.size(); ++n) {
      // subKeys reads names from these entries, so each level needs its own. The first spelling
      // met is kept, even when it came from a deeper key's line.
      auto& key = keys[foldedPath(*root, below, n)];
      if (key.name.empty()) key.name = std::wstring(below[n - 1]);
    }
    currentPath = foldedPath(*root, below, below.size());
    // For a bare root such as [HKLM] the loop above does not run; this makes the entry that holds
    // the root's own values.
    keys[currentPath];
    return true;
  }

  // A quoted text starting at text[i]; i ends after the closing quote.
  bool quoted(std::wstring_view text, size_t& i, std::wstring& out) {
    if (i >= text.size() || text[i] != L'"') return fail(L"expected a quoted text");
    ++i;
    out.clear();
    while (i < text.size()) {
      const wchar_t c = text[i++];
      if (c == L'"') return true;
      if (c == L'\\') {
        if (i >= text.size() || (text[i] != L'\\' && text[i] != L'"'))
          return fail(L"inside quotes a backslash must be written \\\\ (and a quote \\\")");
        out += text[i++];
        continue;
      }
      out += c;
    }
    return fail(L"the quoted text does not end");
  }

  bool valueLine(std::wstring_view line, RegValue& value) {
    size_t i = 0;
    // The default value keeps an empty name, which is also what a lookup with an empty name finds.
    if (line.front() == L'@') {
      i = 1;
    } else if (!quoted(line, i, value.name)) {
      return false;
    }
    const std::wstring_view rest = Trimmed(line.substr(i));
    if (rest.empty() || rest.front() != L'=') return fail(L"expected '=' after the value name");
    const std::wstring_view data = Trimmed(rest.substr(1));
    auto quotedOnly = [&](std::wstring_view q, RegType type) {
      size_t j = 0;
      value.type = type;
      if (!quoted(q, j, value.text)) return false;
      // Nothing may follow the closing quote, not even a comment.
      if (!Trimmed(q.substr(j)).empty()) return fail(L"text after the closing quote");
      return true;
    };
    if (!data.empty() && data.front() == L'"') return quotedOnly(data, RegType::kString);
    if (data.starts_with(L"expand:")) return quotedOnly(Trimmed(data.substr(7)), RegType::kExpandString);
    if (data.starts_with(L"dword:")) {
      const std::wstring_view digits = Trimmed(data.substr(6));
      unsigned long n = 0;
      // Eight digits are the most that fit a DWORD; the limit keeps the cast below from cutting
      // the number. "dword:0000001F" gives 31.
      if (digits.size() > 8 || !parseHex(digits, n)) return fail(L"dword: needs 1 to 8 hexadecimal digits");
      value.type = RegType::kDword;
      value.number = static_cast<DWORD>(n);
      return true;
    }
    if (data.starts_with(L"hex:")) {
      value.type = RegType::kBinary;
      const std::wstring_view bytes = Trimmed(data.substr(4));
      // "hex:" with nothing after it is a valid, empty binary value.
      if (bytes.empty()) return true;
      // Empty items are kept so that parseHex refuses them: "01,,02" is an error, not two bytes.
      for (const std::wstring& byte : SplitText(bytes, L",", EmptyItems::kKeep, ItemSpace::kTrim)) {
        unsigned long n = 0;
        if (byte.size() > 2 || !parseHex(byte, n)) return fail(L"hex: needs bytes of two hexadecimal digits between commas");
        value.bytes.push_back(static_cast<BYTE>(n));
      }
      return true;
    }
    return fail(L"unknown kind of value (a quoted text, dword:, expand: or hex:)");
  }

  std::wstring_view m_name;
  int m_line = 0;
  std::wstring m_error;
};

}  // namespace

std::optional<RegRoot> parseRegRoot(std::wstring_view name) {
  const std::wstring folded = FoldedUpper(name);
  for (const auto& r : kRoots)
    if (folded == r.full || folded == r.tag) return r.root;
  return std::nullopt;
}

Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

bool Registry::loadFile(const std::string& path, std::wstring& error) {
  // Binary mode keeps the bytes as they are; the parser removes the carriage returns.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = Utf8ToWide(path) + L": cannot read the key file";
    return false;
  }
  std::ostringstream buf;
  buf << in.rdbuf();
  return loadText(Utf8ToWide(buf.str()), Utf8ToWide(path), error);
}

bool Registry::loadText(std::wstring_view text, std::wstring_view name, std::wstring& error) {
  // A failed load leaves the earlier keys in place. A good one replaces them all; two files are
  // not merged.
  KeyMap keys;
  Parser parser(name);
  if (!parser.run(text, keys)) {
    error = parser.error();
    return false;
  }
  m_keys = std::move(keys);
  return true;
}

// The pointer leads into the map, so it must not be kept across a load. The public lookups return
// copies instead.
const Registry::Key* Registry::find(RegRoot root, std::wstring_view subKey) const {
  const auto segments = splitPath(subKey);
  const auto it = m_keys.find(foldedPath(root, segments, segments.size()));
  return it == m_keys.end() ? nullptr : &it->second;
}

bool Registry::keyExists(RegRoot root, std::wstring_view subKey) const {
  // A root exists even when the key file never names it and the map has no entry for it.
  return splitPath(subKey).empty() || find(root, subKey) != nullptr;
}

std::optional<RegValue> Registry::value(RegRoot root, std::wstring_view subKey, std::wstring_view valueName) const {
  const Key* key = find(root, subKey);
  if (!key) return std::nullopt;
  const std::wstring wanted = FoldedUpper(valueName);
  for (const auto& v : key->values)
    if (FoldedUpper(v.name) == wanted) return v;
  return std::nullopt;
}

std::optional<std::wstring> Registry::readString(RegRoot root, std::wstring_view subKey,
                                                 std::wstring_view valueName) const {
  const auto v = value(root, subKey, valueName);
  // The type must match exactly: an expand: value is not returned here, and value gives it with
  // its type.
  if (!v || v->type != RegType::kString) return std::nullopt;
  return v->text;
}

std::optional<DWORD> Registry::readDword(RegRoot root, std::wstring_view subKey, std::wstring_view valueName) const {
  const auto v = value(root, subKey, valueName);
  if (!v || v->type != RegType::kDword) return std::nullopt;
  return v->number;
}

std::vector<RegValue> Registry::values(RegRoot root, std::wstring_view subKey) const {
  const Key* key = find(root, subKey);
  // A missing key and a key without values look the same here; keyExists tells them apart.
  return key ? key->values : std::vector<RegValue>{};
}

std::vector<std::wstring> Registry::subKeys(RegRoot root, std::wstring_view subKey) const {
  const auto segments = splitPath(subKey);
  // The closing backslash keeps HKLM\SOFT from matching HKLM\SOFTWARE.
  const std::wstring prefix = foldedPath(root, segments, segments.size()) + L'\\';
  std::vector<std::wstring> names;
  for (auto it = m_keys.lower_bound(prefix); it != m_keys.end() && it->first.starts_with(prefix); ++it)
    if (it->first.find(L'\\', prefix.size()) == std::wstring::npos) names.push_back(it->second.name);
  return names;
}

}  // namespace pwin
