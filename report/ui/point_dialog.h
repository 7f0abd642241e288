// CExportPointsDlg: the point report's dialog: site, alignment, the point group or the
// points selected in the drawing, and the output choice.
#pragma once

#include <vector>

#include "grdx/automation/land_interfaces.h"
#include "report/ui/report_dialog.h"

namespace report {

inline constexpr UINT kPointTemplate = 103;

struct tptgroup {
  CString name;
  CString second;
  long count = 0;
};

// The document's point groups with their counts, then the entry of the picked points
// (message 226) with the count given.
void listPointGroupChoices(IGrdxDocument* document, std::vector<tptgroup>& choices, long pickedCount);

class CExportPointsDlg : public CReportDialog {
 public:
  enum : int { kSelectPoints = 232 };
  explicit CExportPointsDlg(CWnd* parent = nullptr);

  bool m_initialised = false;
  std::vector<tptgroup> m_choices;

  CString m_groupName;
  int m_group = -1;

  // The count of the picked points' entry.
  void setPickedCount(long count);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  bool okAllowed() const override;
  void OnSiteChange();
  void OnChoiceChange();
  void OnSelectPoints();
  DECLARE_MESSAGE_MAP()

 private:
  void showCount(bool atInitialisation);
};

}  // namespace report
