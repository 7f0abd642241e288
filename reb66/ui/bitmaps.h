// The pictures of the plug-in's dialogs: the file, view, pick and save buttons and the
// icons beside the site, alignment and sample line group combos. They live among the
// plug-in's resources; a dialog takes them with their white made the button face.
#pragma once

#include <initializer_list>

#include "mfc/ui.h"
#include "win/resources.h"

namespace reb66 {

inline constexpr wchar_t kBitmapOpen[] = L"IDB_ZRKGWX_OPEN";
inline constexpr wchar_t kBitmapPreview[] = L"IDB_ZRKGWX_PREVIEW";
inline constexpr wchar_t kBitmapPick[] = L"IDB_ZRKGWX_PICK";
inline constexpr wchar_t kBitmapSave[] = L"IDB_ZRKGWX_SAVE";
inline constexpr wchar_t kBitmapSite[] = L"IDB_ZRKGWX_SITE";
inline constexpr wchar_t kBitmapAlignment[] = L"IDB_ZRKGWX_ALIGNMENT";
inline constexpr wchar_t kBitmapSampleLineGroup[] = L"IDB_ZRKGWX_SLG";

// Adds the bitmaps to a module's resources.
void addDialogBitmaps(pwin::ResourceDirectory& resources);

struct BitmapPlace {
  int id;
  const wchar_t* name;
  bool button;  // else a picture
};

// The pictures of one dialog, kept while it is open.
class DialogBitmaps {
 public:
  // Puts each named bitmap on its control; a bitmap the resources lack leaves its
  // control as it is.
  void apply(CWnd& dialog, std::initializer_list<BitmapPlace> places);

 private:
  static constexpr int kMost = 5;
  CBitmap m_bitmaps[kMost];
  int m_used = 0;
};

}  // namespace reb66
