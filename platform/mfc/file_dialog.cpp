/*
 * Plays an open or save-as dialog as a question and answer on the console. The constructor points
 * m_ofn at buffers the object holds; callers can change its fields before DoModal, which reads
 * them afresh. DoModal prints the line from describe, lets askForPath repeat the question until an
 * answer passes, and copies the path into the buffer at m_ofn.lpstrFile. The getters work from
 * that buffer alone, so before DoModal, and after a cancel, they still give the initial file name.
 */
#include "mfc/file_dialog.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "win/console.h"
#include "win/message_box.h"
#include "text/trim.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

// Counts the closing '\0', so the longest path that fits has 4095 characters.
constexpr DWORD kFileBufferSize = 4096;  // characters

// Index just after the last slash or backslash: 6 for "/data/axis.021", 0 without a folder. For
// "/data/" it is the length, which makes the name empty.
size_t nameStart(const std::wstring& path) {
  const auto slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? 0 : slash + 1;
}

bool exists(const std::wstring& path) {
  // With an error code the call does not throw; a path that cannot be examined counts as missing.
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(WideToUtf8(path)), ec);
}

// Joins texts only: "." and ".." stay in the path. If the current folder cannot be read, the path
// comes back unchanged.
std::wstring absolute(const std::wstring& path) {
  if (path.empty() || path[0] == L'/') return path;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return path;
  std::wstring folder = Utf8ToWide(cwd);
  if (folder.empty() || folder.back() != L'/') folder += L'/';
  return folder + path;
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags,
                         LPCWSTR filter, CWnd* parent, DWORD, BOOL)
    : CDialog(static_cast<UINT>(0), parent), m_bOpenFileDialog(openFileDialog), m_file(kFileBufferSize, L'\0') {
  if (defaultExtension) m_defaultExtension = defaultExtension;
  if (filter) {
    // "a|b|c|d||" becomes "a\0b\0c\0d\0\0".
    m_filter = filter;
    std::replace(m_filter.begin(), m_filter.end(), L'|', L'\0');
    // Needed when the filter lacks its closing "||": "a|b" becomes "a\0b\0", and the string's own
    // terminator supplies the second '\0' that ends the list.
    m_filter.push_back(L'\0');
  }
  if (fileName) {
    const std::wstring f(fileName);
    // A longer name is cut to 4095 characters; the zero-filled buffer supplies the terminator.
    std::copy_n(f.begin(), std::min<size_t>(f.size(), kFileBufferSize - 1), m_file.begin());
  }
  m_ofn.hwndOwner = parent ? parent->m_hWnd : nullptr;
  m_ofn.lpstrFilter = filter ? m_filter.c_str() : nullptr;
  m_ofn.lpstrFile = m_file.data();
  m_ofn.nMaxFile = kFileBufferSize;
  m_ofn.lpstrDefExt = m_defaultExtension.empty() ? nullptr : m_defaultExtension.c_str();
  m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
}

std::wstring CFileDialog::describe() const {
  std::wstring line = std::wstring(L"File dialog (") + (m_bOpenFileDialog ? L"open" : L"save") + L") \"" +
                      (m_ofn.lpstrTitle ? m_ofn.lpstrTitle : (m_bOpenFileDialog ? L"Open" : L"Save As")) + L"\"";
  std::wstring names;
  // An empty text ends the walk. "A\0*.a\0B\0*.b\0\0" yields "A | B".
  if (const wchar_t* p = m_ofn.lpstrFilter) {
    // Pairs of name and pattern; only the names are shown.
    for (bool isName = true; *p; p += std::wcslen(p) + 1, isName = !isName)
      if (isName) names += (names.empty() ? L"" : L" | ") + std::wstring(p);
  }
  if (!names.empty()) line += L": " + names;
  if (m_ofn.lpstrDefExt && *m_ofn.lpstrDefExt) line += L" (default ." + std::wstring(m_ofn.lpstrDefExt) + L")";
  return line;
}

// Writes path before checking it, so its content counts only when the result is true.
bool CFileDialog::askForPath(std::wstring& path) {
  pwin::Console& console = pwin::Console::instance();
  for (;;) {
    const std::optional<std::wstring> line = console.ask(L"File name: ");
    if (!line) return false;
    std::wstring answer(Trimmed(*line));
    // Compared before the quotes are removed, so a file really called cancel can be entered in
    // quotes.
    if (answer.empty() || CString(answer.c_str()).CompareNoCase(L"cancel") == 0) return false;
    // The length test keeps a single quote mark from counting as both ends.
    if (answer.size() >= 2 && answer.front() == L'"' && answer.back() == L'"') answer = answer.substr(1, answer.size() - 2);
    path = absolute(answer);
    const std::wstring name = path.substr(nameStart(path));
    // Only the name is searched for a dot: with default "021", "/data.old/axis" becomes
    // "/data.old/axis.021". The checks below then see the completed path.
    if (m_ofn.lpstrDefExt && *m_ofn.lpstrDefExt && !name.empty() && name.find(L'.') == std::wstring::npos)
      path += L"." + std::wstring(m_ofn.lpstrDefExt);

    std::wstring problem;
    // The first problem found is the one reported. In a save-as dialog OFN_FILEMUSTEXIST asks for
    // the folder only.
    if (name.empty())
      problem = L"a file dialog takes the path of a file, not of a folder: " + answer;
    else if ((m_ofn.Flags & OFN_FILEMUSTEXIST) && m_bOpenFileDialog && !exists(path))
      problem = L"the file does not exist: " + path;
    else if ((m_ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !exists(path.substr(0, nameStart(path))))
      problem = L"the folder does not exist: " + path.substr(0, nameStart(path));
    if (!problem.empty()) {
      if (console.mismatch(problem)) continue;
      return false;
    }
    if (!m_bOpenFileDialog && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && exists(path)) {
      const std::wstring question = path.substr(nameStart(path)) + L" already exists.\nDo you want to replace it?";
      const int answerId = ::MessageBox(m_ofn.hwndOwner, question.c_str(),
                                      m_ofn.lpstrTitle ? m_ofn.lpstrTitle : L"Save As", MB_YESNO | MB_ICONWARNING);
      // Tested before the answer, since a stopped run must end the loop instead of asking for
      // another name.
      if (console.aborted()) return false;
      if (answerId != IDYES) continue;
    }
    return true;
  }
}

INT_PTR CFileDialog::DoModal() {
  pwin::Console& console = pwin::Console::instance();
  if (console.aborted()) return IDCANCEL;
  console.writeLine(describe());
  std::wstring path;
  if (!askForPath(path)) return IDCANCEL;
  // The path must be shorter than the buffer to leave room for the '\0'. A path that is too long
  // counts as a cancel and leaves the buffer untouched.
  if (!m_ofn.lpstrFile || m_ofn.nMaxFile == 0 || path.size() >= m_ofn.nMaxFile) return IDCANCEL;
  std::copy(path.begin(), path.end(), m_ofn.lpstrFile);
  m_ofn.lpstrFile[path.size()] = L'\0';
  const size_t start = nameStart(path);
  m_ofn.nFileOffset = static_cast<WORD>(start);
  const auto dot = path.find_last_of(L'.');
  // For "/data/axis.021" the offsets are 6 and 11. Without an extension, or with a name such as
  // ".axis", the second one points at the closing '\0'.
  m_ofn.nFileExtension = static_cast<WORD>(dot != std::wstring::npos && dot > start ? dot + 1 : path.size());
  return IDOK;
}

CString CFileDialog::GetPathName() const { return m_ofn.lpstrFile ? CString(m_ofn.lpstrFile) : CString(); }

CString CFileDialog::GetFileName() const {
  const std::wstring p = GetPathName().str();
  return CString(p.substr(nameStart(p)));
}

CString CFileDialog::GetFileExt() const {
  const std::wstring name = GetFileName().str();
  const auto dot = name.find_last_of(L'.');
  return dot == std::wstring::npos ? CString() : CString(name.substr(dot + 1));
}

// Cuts at the last dot, as GetFileExt does: "axis.tar.gz" splits into "axis.tar" and "gz".
CString CFileDialog::GetFileTitle() const {
  const std::wstring name = GetFileName().str();
  const auto dot = name.find_last_of(L'.');
  return CString(dot == std::wstring::npos ? name : name.substr(0, dot));
}

CString CFileDialog::GetFolderPath() const {
  const std::wstring p = GetPathName().str();
  const size_t start = nameStart(p);
  return CString(start ? p.substr(0, start - 1) : std::wstring());
}

// The position only marks that a path is there; GetNextPathName does not read it.
POSITION CFileDialog::GetStartPosition() const {
  return m_ofn.lpstrFile && *m_ofn.lpstrFile ? reinterpret_cast<POSITION>(m_ofn.lpstrFile) : nullptr;
}

// Sets the position to null at once, so the usual loop runs a single time.
CString CFileDialog::GetNextPathName(POSITION& position) const {
  const CString path = GetPathName();
  position = nullptr;
  return path;
}
