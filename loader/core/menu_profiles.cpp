/*
 * Keeps a list of named menu profiles in memory and mirrors it in a tagged text file. Construction
 * picks the file through the finder and loads it: ReadLines turns it into wide lines,
 * ParseProfiles turns those into profile objects. Changes go the other way: the whole list is
 * formatted by FormatProfile and written again by WriteText. The file is chosen once, and with
 * kind 0 nothing is read or written, so the list lives in memory alone.
 */
#include "loader/core/menu_profiles.h"

#include <cstdio>
#include <cwchar>
#include <fstream>

#include "common/core/reb_file.h"
#include "mfc/cstring.h"
#include "text/encoding.h"
#include "text/split.h"
#include "text/trim.h"

namespace loader {
namespace {

// The position here plus one is the kind that FindProfileFile reports, so the order must stay.
constexpr const wchar_t* kProfileFileNames[2] = {L"VARNHOLDMENU.XML", L"DIRARUDEZERIVOZER.XML"};
constexpr size_t kMaxPathLength = 255;
constexpr const wchar_t* kCannotOpen = L"Cannot open file.";

// Searches from the start again after each erase, so text that closes up into another match goes
// too. `what` must not be empty: it would be found at 0 forever.
std::wstring removeAll(std::wstring s, const std::wstring& what) {
  for (size_t at; (at = s.find(what)) != std::wstring::npos;) s.erase(at, what.size());
  return s;
}

// Ignores what follows the number: "12ab" gives 12, and text that does not start with a number
// gives 0.
int leadingInt(const std::wstring& s) { return int(std::wcstol(s.c_str(), nullptr, 10)); }

bool startsWith(const std::wstring& s, const std::wstring& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The value between <tag> and </tag> on a line, trimmed.
std::wstring tagged(const std::wstring& line, const std::wstring& tag) {
  return std::wstring(Trimmed(removeAll(removeAll(line, L"<" + tag + L">"), L"</" + tag + L">")));
}

}  // namespace

CMenuProfiles::CMenuProfiles(FileFinder finder) : m_file(FindProfileFile(finder)) { Load(); }

ProfileFile CMenuProfiles::FindProfileFile(FileFinder finder) {
  if (!finder) return {};
  std::wstring found[2];
  for (int i = 0; i < 2; ++i) {
    found[i] = finder(kProfileFileNames[i]);
    // An overlong path counts as not found, so the other file can still be chosen as the single
    // one.
    if (found[i].size() > kMaxPathLength) found[i].clear();
  }
  if (!found[0].empty() && found[1].empty()) return {1, found[0]};
  if (found[0].empty() && !found[1].empty()) return {2, found[1]};
  return {};
}

std::vector<std::shared_ptr<MenuProfile>> CMenuProfiles::ParseProfiles(const std::vector<std::wstring>& lines) {
  std::vector<std::shared_ptr<MenuProfile>> out;
  std::shared_ptr<MenuProfile> current;
  struct Flag {
    const wchar_t* tag;
    int MenuProfile::*field;
  };
  static const Flag kFlags[] = {{L"MenuOn", &MenuProfile::MenuOn},
                                {L"VialtoRibbonOn", &MenuProfile::VialtoRibbonOn},
                                {L"RailonRibbonOn", &MenuProfile::RailonRibbonOn},
                                {L"HydronaRibbonOn", &MenuProfile::HydronaRibbonOn},
                                {L"ExtensionsRibbonOn", &MenuProfile::ExtensionsRibbonOn}};
  for (const std::wstring& line : lines) {
    // The block tags must fill the whole line, without indentation. A second opening tag discards
    // the profile begun before it, and a block still open after the last line is not returned.
    if (line == L"<Profile>") {
      current = std::make_shared<MenuProfile>();
      continue;
    }
    if (!current) continue;
    if (line == L"</Profile>") {
      out.push_back(std::move(current));
      current.reset();
      continue;
    }
    if (startsWith(line, L"<Name>")) {
      current->Name = tagged(line, L"Name");
      continue;
    }
    if (startsWith(line, L"<MenuItems>")) {
      std::vector<std::wstring> pieces;
      SplitText(tagged(line, L"MenuItems"), pieces, L",");
      for (const std::wstring& p : pieces) current->MenuItems.push_back(leadingInt(std::wstring(Trimmed(p))));
      continue;
    }
    // A flag the block does not mention keeps the 0 of a new MenuProfile.
    for (const Flag& f : kFlags) {
      if (startsWith(line, L"<" + std::wstring(f.tag) + L">")) {
        (*current).*f.field = leadingInt(tagged(line, f.tag));
        break;
      }
    }
  }
  return out;
}

int CMenuProfiles::Load() {
  Clear();
  if (m_file.kind == 0) return 0;
  std::vector<std::wstring> lines;
  // ReadLines returns at least 1 for a file it could open, so 0 means the open failed. The list
  // was emptied before, so no old profiles remain then.
  if (ReadLines(m_file.path, lines, &m_error) == 0) return 0;
  m_profiles = ParseProfiles(lines);
  return int(m_profiles.size());
}

int CMenuProfiles::ReadLines(const std::wstring& path, std::vector<std::wstring>& lines, std::wstring* error) {
  std::ifstream in(WideToUtf8(path), std::ios::binary);
  if (!in) {
    if (error) *error = kCannotOpen;
    return 0;
  }
  int count = 0;
  std::string bytes;
  while (std::getline(in, bytes)) {
    // Binary mode leaves the CR of a CR LF in place; kept, it would break the whole-line tag
    // comparisons in ParseProfiles.
    if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
    lines.push_back(AnsiToWide(bytes));
    ++count;
  }
  // This entry is counted too: a file of two lines adds three entries and returns 3, an empty file
  // returns 1.
  lines.emplace_back();
  return count + 1;
}

bool CMenuProfiles::WriteText(const std::wstring& path, const std::wstring& text, std::wstring* error) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  // The text must come with bare line feeds, as FormatProfile makes it: a CR LF would turn into CR
  // CR LF.
  for (char c : WideToAnsi(text)) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  reb::RebFileWriter writer(CString(path.c_str()), false);
  // The order of the terms matters: commit is reached only when the file is open and has taken all
  // the bytes.
  bool ok = writer.isOpen() && std::fwrite(bytes.data(), 1, bytes.size(), writer.file()) == bytes.size() &&
            writer.commit();
  if (!ok && error) *error = kCannotOpen;
  return ok;
}

int CMenuProfiles::SplitText(const std::wstring& text, std::vector<std::wstring>& pieces,
                             const std::wstring& delimiters) {
  // The leading :: picks the free function, which this member would otherwise hide. Earlier pieces
  // are replaced and empty ones dropped, so "1,,3" gives two.
  pieces = ::SplitText(text, delimiters, EmptyItems::kDrop);
  return int(pieces.size());
}

// Puts each tag at the start of its own line, because ParseProfiles recognises them only there.
// Items 3 and 7 are written as "3,7"; an empty list leaves the tag pair empty and reads back as no
// items.
std::wstring CMenuProfiles::FormatProfile(const MenuProfile& p) {
  std::wstring items;
  for (size_t i = 0; i < p.MenuItems.size(); ++i) {
    if (i) items += L",";
    items += std::to_wstring(p.MenuItems[i]);
  }
  auto flag = [](const wchar_t* tag, int value) {
    return L"<" + std::wstring(tag) + L">" + std::to_wstring(value) + L"</" + tag + L">\n";
  };
  return L"<Profile>\n<Name>" + p.Name + L"</Name>\n" + flag(L"MenuOn", p.MenuOn) +
         flag(L"VialtoRibbonOn", p.VialtoRibbonOn) + flag(L"RailonRibbonOn", p.RailonRibbonOn) +
         flag(L"HydronaRibbonOn", p.HydronaRibbonOn) + flag(L"ExtensionsRibbonOn", p.ExtensionsRibbonOn) +
         L"<MenuItems>" + items + L"</MenuItems>\n</Profile>\n";
}

MenuProfile CMenuProfiles::newProfile(const std::wstring& name) const {
  MenuProfile p;
  p.Name = name;
  p.MenuOn = 1;
  p.ExtensionsRibbonOn = m_file.kind == 2 ? 1 : 0;
  return p;
}

bool CMenuProfiles::writeAll() {
  std::wstring text;
  for (const auto& p : m_profiles) text += FormatProfile(*p);
  return WriteText(m_file.path, text, &m_error);
}

bool CMenuProfiles::AddProfile(const std::wstring& name) {
  if (m_file.kind == 0) return false;
  m_profiles.push_back(std::make_shared<MenuProfile>(newProfile(name)));
  writeAll();
  return true;
}

// The list is emptied before the kind is checked, so it is empty after a false return as well.
bool CMenuProfiles::ResetProfiles(const std::wstring& name) {
  Clear();
  if (m_file.kind == 0) return false;
  m_profiles.push_back(std::make_shared<MenuProfile>(newProfile(name)));
  writeAll();
  return true;
}

bool CMenuProfiles::SetProfile(const std::wstring& name, const MenuProfile& profile) {
  // A match is overwritten in place, name included, so pointers handed out by CopyProfiles see the
  // new values.
  int at = FindProfile(name);
  if (at < 0 || m_file.kind == 0) {
    m_profiles.push_back(std::make_shared<MenuProfile>(profile));
    return false;
  }
  *m_profiles[size_t(at)] = profile;
  writeAll();
  return true;
}

int CMenuProfiles::FindProfile(const std::wstring& name) const {
  for (size_t i = 0; i < m_profiles.size(); ++i)
    if (m_profiles[i]->Name == name) return int(i);
  return -1;
}

// Appends the shared pointers, not copies of the profiles, and returns how many were added, not
// the size of the target.
int CMenuProfiles::CopyProfiles(std::vector<std::shared_ptr<MenuProfile>>& target) const {
  target.insert(target.end(), m_profiles.begin(), m_profiles.end());
  return int(m_profiles.size());
}

}  // namespace loader
