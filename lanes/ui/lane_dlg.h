// laneDlg: the lane dialog of the lane build. Lane widths and layers, lanes drawn as
// alignments, the lane hatch, and the widenings: their parameters recompute the points
// at once and show them in the editable widening table. It writes nothing into the
// drawing; the lane build reads the results back from the LaneBuild it was given.
#pragma once

#include "lanes/plugin/build_lanes.h"
#include "lanes/ui/small_dialogs.h"
#include "lanes/ui/ztable.h"
#include "mfc/ui.h"

namespace lanes {

class laneDlg : public CDialog, public ZTableOwner {
 public:
  laneDlg(LaneBuild& build, CWnd* parent);

  // ZTableOwner.
  bool recomputing() const override { return m_recomputing; }
  void setTableEdited() override { m_build.widenedEdited = true; }
  int leftLaneCount() const override { return int(m_build.leftLanes.count()); }
  double stationDirection() const override { return m_build.direction; }

  void fillWideningTable();
  void readWideningTable();
  void readParameters();
  void recomputeWidenings();
  CString copyText() const;  // the selected rows as the copy puts them on the clipboard

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnContextMenu(CWnd* window, CPoint point);
  void OnDisableLanes();
  void OnAsAlignments();
  void OnHatch();
  void OnSwatch();
  void OnViewStandard();
  void OnHelp();
  void OnDrawWidenings();
  void OnKeep();
  void OnCompute();
  void OnVehicle(UINT id);
  void OnGuideline();
  void OnSpeedKillFocus();
  void OnTransitionKillFocus();
  void OnLeftWidthKillFocus();
  void OnRightWidthKillFocus();
  void OnPickStation();
  void OnDeleteRow();
  void OnComboChange(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  void enable(std::initializer_list<int> ids, bool on);
  void show(std::initializer_list<int> ids, bool on);
  bool checked(int id) const;
  void setVehicleCaptions();
  void applyAlignmentRule();
  void applyHatchRule();
  void applyKeepRule();
  void applyWideningsRule();
  void enableTransitionInput(bool on);
  void widthChanged(int edit, LaneList& side);
  CString computedTransitionText() const;
  void readLayers();
  void copyRows();

  LaneBuild& m_build;
  CBitmap m_plus, m_delete;
  CBitmap m_labelPictures[6];  // site, alignment, styles and the two layers
  ZTable m_table;
  CMyColorStatic m_swatch;
  CToolTipCtrl m_tips;
  double m_selectedStation = 0;
  bool m_opening = true;
  bool m_recomputing = false;
  bool m_alignmentsExist = false;
  int m_roadClass = 0;
};

// The lane dialog over the build, parented by the host's main window: IDOK or IDCANCEL.
int runLaneDialog(LaneBuild& build);
// The lane dialog and the message boxes of an interactive build.
LaneBuildUi interactiveLaneBuild();

// Shows the picture of the country standard.
void showStandardPicture(CWnd* parent);

}  // namespace lanes
