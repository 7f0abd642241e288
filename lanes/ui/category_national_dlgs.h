// The further national category dialogs on the reduced frame (site and alignment
// only, no report boxes): Austria, the Czech Republic, Germany with a user-defined
// category, Croatia and Serbia-Montenegro, Hungary, Poland, Russia and Slovenia. No
// command opens them; a caller shows them like the frame dialogs.
#pragma once

#include <memory>

#include "lanes/ui/category_frame_dlg.h"

namespace lanes {

class reducedCategoryDlg : public categoryFrameDlg {
 public:
  reducedCategoryDlg(UINT templateId, const CString& site, const CString& alignment, CPtrArray* sites, CWnd* parent);

 protected:
  std::vector<ReportBox> reportBoxes() const override { return {}; }
  void updateReportControls() override {}
  void openParameters(tdesignstd& record) override;
  const wchar_t* helpTopic() const override { return nullptr; }
  // Caption and the reduced frame's texts.
  void setReducedTexts(int captionMessage);
  // Fills a list with catalogue texts.
  void fillMessageList(int id, std::initializer_list<int> messages, int selection);
  int selection(int id) const;
};

// Makes the dialog of a country code ("A", "CZ", "DEU", "HRV", "SCG", "HUN", "POL",
// "RU", "SLO"); null for another code.
std::unique_ptr<categoryFrameDlg> makeNationalCategoryDialog(const CString& country, CPtrArray* sites,
                                                             CWnd* parent = nullptr);

}  // namespace lanes
