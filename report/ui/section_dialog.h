// CMyDialog1: the cross-section report's dialog: site, alignment, sample-line group and
// surface, the output choice, and the picks of an alignment or a surface.
#pragma once

#include <vector>

#include "com/comptr.h"
#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/surface_interfaces.h"
#include "report/plugin/report_services.h"
#include "report/ui/report_dialog.h"

namespace report {

inline constexpr UINT kSectionTemplate = 102;

class CMyDialog1 : public CReportDialog {
 public:
  enum : int { kPickSurface = 232 };
  explicit CMyDialog1(CWnd* parent = nullptr);

  CComPtr<IGrdxSurfaces> m_surfaces;
  std::vector<talignment2> m_tree;

  CString m_groupName;
  CString m_surfaceName;
  int m_group = -1, m_surface = -1;

 protected:
  BOOL OnInitDialog() override;
  bool okAllowed() const override;
  void OnSiteChange();
  void OnAlignmentChange();
  void OnGroupChange();
  void OnSurfaceChange();
  void OnPickSurface();
  DECLARE_MESSAGE_MAP()

 private:
  void fillGroups(bool chooseFirst);
};

// The alignment tree entry with that handle, or null.
const talignment2* treeEntry(const std::vector<talignment2>& tree, const CString& handle);

}  // namespace report
