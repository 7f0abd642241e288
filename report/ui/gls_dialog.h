// CMyDialog3: the longitudinal-section table's dialog: site, alignment, profile, the
// corridors along the drawing's alignments, sample-line group and the output choice,
// with picks of an alignment or a profile. CMyDialog4: the question whether the table's
// stations go into the corridors.
#pragma once

#include <vector>

#include "grdx/automation/land_interfaces.h"
#include "report/core/gls_table.h"
#include "report/plugin/corridor_list.h"
#include "report/plugin/report_services.h"
#include "report/ui/report_dialog.h"

namespace report {

inline constexpr UINT kGlsTemplate = 117;
inline constexpr UINT kCorridorQuestionTemplate = 122;

class CMyDialog3 : public CReportDialog {
 public:
  enum : int { kPickProfile = 125 };
  explicit CMyDialog3(CWnd* parent = nullptr);

  std::vector<talignment2> m_tree;
  std::vector<tcorridor> m_corridors;
  tglsTable m_table;

  CString m_groupName;
  CString m_profileName;
  CString m_corridorName;
  int m_group = -1, m_profile = -1, m_corridor = -1;

 protected:
  BOOL OnInitDialog() override;
  bool okAllowed() const override;
  void OnSiteChange();
  void OnAlignmentChange();
  void OnGroupChange();
  void OnProfileChange();
  void OnCorridorChange();
  void OnPickProfile();
  DECLARE_MESSAGE_MAP()

 private:
  // Groups and profiles of the chosen alignment, and the corridors when asked.
  void fillForAlignment(bool chooseFirst, bool corridorsToo);
};

class CMyDialog4 : public CDialog {
 public:
  explicit CMyDialog4(CWnd* parent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnHelp();
  DECLARE_MESSAGE_MAP()
};

}  // namespace report
