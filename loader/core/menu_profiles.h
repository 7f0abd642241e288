// Named menu profiles kept in a small tagged text file: whether the menu and each of
// the product ribbons are on and which menu items are chosen.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace loader {

struct MenuProfile {
  std::wstring Name;
  int MenuOn = 0;
  int VialtoRibbonOn = 0;
  int RailonRibbonOn = 0;
  int HydronaRibbonOn = 0;
  int ExtensionsRibbonOn = 0;
  std::vector<int> MenuItems;
};

// The profile file in use: kind 1 "VARNHOLDMENU.XML", kind 2 "DIRARUDEZERIVOZER.XML",
// kind 0 none (neither or both are found).
struct ProfileFile {
  int kind = 0;
  std::wstring path;
};

// Finds a file by name on the host's search path; empty when not found.
using FileFinder = std::wstring (*)(const std::wstring& name);

class CMenuProfiles {
 public:
  // Without a finder the store is of kind 0 and empty.
  explicit CMenuProfiles(FileFinder finder = nullptr);
  ~CMenuProfiles() { Clear(); }

  static ProfileFile FindProfileFile(FileFinder finder);
  int Load();
  bool AddProfile(const std::wstring& name);
  bool ResetProfiles(const std::wstring& name);
  bool SetProfile(const std::wstring& name, const MenuProfile& profile);
  // Position of the first profile of that name (case-sensitive); -1 when there is none.
  int FindProfile(const std::wstring& name) const;
  int CopyProfiles(std::vector<std::shared_ptr<MenuProfile>>& target) const;
  void Clear() { m_profiles.clear(); }
  int GetFileKind() const { return m_file.kind; }
  const std::vector<std::shared_ptr<MenuProfile>>& profiles() const { return m_profiles; }

  static std::wstring FormatProfile(const MenuProfile& profile);
  // Reads the lines of a file (one byte per character), each whole however long, and
  // one empty entry for the end of the file. Messages go to `error` when given.
  static int ReadLines(const std::wstring& path, std::vector<std::wstring>& lines, std::wstring* error = nullptr);
  // One byte a character (ISO 8859-1; a character beyond it as '?'), each line end as CR LF.
  static bool WriteText(const std::wstring& path, const std::wstring& text, std::wstring* error = nullptr);
  static int SplitText(const std::wstring& text, std::vector<std::wstring>& pieces, const std::wstring& delimiters);
  // The profiles of the lines, in file order.
  static std::vector<std::shared_ptr<MenuProfile>> ParseProfiles(const std::vector<std::wstring>& lines);

  // The last "Cannot open file." of a read or write; empty when all went well.
  const std::wstring& lastError() const { return m_error; }

 private:
  MenuProfile newProfile(const std::wstring& name) const;
  bool writeAll();

  ProfileFile m_file;
  std::vector<std::shared_ptr<MenuProfile>> m_profiles;
  std::wstring m_error;
};

}  // namespace loader
