// CFileDialog: the open and save-as dialogs, answered from the input stream.
//
// The transcript shows the kind of dialog, its title and the choices of its filter
// ("Name (*.ext)|*.ext|...||" gives the names), and asks for a file name:
//
//   File dialog (open) "Open": 021 files (*.021); K21 files (*.K21) | All files (*.*)
//   File name: /data/axis.021
//
// The answer is a path (taken as typed; a relative one from the current folder); an
// empty line or "cancel" cancels. A name without an extension gets the default one.
// With OFN_FILEMUSTEXIST (OFN_PATHMUSTEXIST) a file (folder) that does not exist does
// not fit: the run stops with the script line named. A save-as dialog with
// OFN_OVERWRITEPROMPT asks in a message box whether an existing file is to be
// replaced; "msg no" asks for the name again.
#pragma once

#include <string>
#include <vector>

#include "mfc/coll.h"
#include "mfc/dialog.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_SHOWHELP = 0x00000010;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

struct OPENFILENAME {
  DWORD lStructSize = sizeof(OPENFILENAME);
  HWND hwndOwner = nullptr;
  HINSTANCE hInstance = nullptr;
  LPCWSTR lpstrFilter = nullptr;  // pairs of texts, each ending in '\0', the last pair in "\0\0"
  LPWSTR lpstrCustomFilter = nullptr;
  DWORD nMaxCustFilter = 0;
  DWORD nFilterIndex = 1;
  LPWSTR lpstrFile = nullptr;
  DWORD nMaxFile = 0;
  LPWSTR lpstrFileTitle = nullptr;
  DWORD nMaxFileTitle = 0;
  LPCWSTR lpstrInitialDir = nullptr;
  LPCWSTR lpstrTitle = nullptr;
  DWORD Flags = 0;
  WORD nFileOffset = 0;
  WORD nFileExtension = 0;
  LPCWSTR lpstrDefExt = nullptr;
};

class CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)

 public:
  explicit CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension = nullptr, LPCWSTR fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr,
                       CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);

  INT_PTR DoModal() override;

  CString GetPathName() const;
  CString GetFileName() const;   // with its extension
  CString GetFileExt() const;    // without the dot
  CString GetFileTitle() const;  // without folder and extension
  CString GetFolderPath() const;
  BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) ? TRUE : FALSE; }
  POSITION GetStartPosition() const;
  CString GetNextPathName(POSITION& position) const;

  OPENFILENAME m_ofn;

 private:
  // Asks until the answer fits; false when cancelled or the run stopped.
  bool askForPath(std::wstring& path);
  std::wstring describe() const;

  BOOL m_bOpenFileDialog;
  std::wstring m_filter;
  std::wstring m_defaultExtension;
  std::vector<wchar_t> m_file;
};
