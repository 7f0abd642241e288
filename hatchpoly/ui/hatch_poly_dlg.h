// The slope-hatch main dialog. The pick buttons save the fields and end the dialog with
// their own id; the command picks in the drawing and shows the same object again, and
// every showing rebuilds the window from the fields.
#pragma once

#include "hatchpoly/plugin/hatch_poly.h"
#include "common/ui/color_static.h"
#include "common/ui/image_button.h"
#include "mfc/ui.h"

namespace hatchpoly {

enum : int {
  kIdUpperPick = 241,
  kIdLowerPick = 242,
  kIdPointsPick = 243,
  kIdLayerList = 210,
};

class CMyDialog1 : public CDialog {
 public:
  CMyDialog1(CWnd* parent, int mode);

  void selectEdges(int id);
  void pickBoundingPoints();

  int m_mode;
  int m_colorIndex = 82;
  int m_cut = 0;
  int m_considerAngleBisectors = 1;
  int m_patternLines = 1;
  int m_patternSolid = 1;
  int m_perpendicularLines = 1;
  int m_variableDensity = 0;
  CString m_layer;
  CString m_boundaryType = L"EDGES";
  CString m_density = L"2";
  CString m_longLines = L"100";
  CString m_shortLines = L"50";
  CString m_upperCount = L" 0";
  CString m_lowerCount = L" 0";
  CString m_pointsCount = L" 0";
  CString m_upperHandles;
  CString m_lowerHandles;
  CString m_holderHandle;
  CHatchPoly::PointArray m_boundingPoints;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;
  // Mouse moves over the dialog's windows reach the tooltip first.
  BOOL PreTranslateMessage(MSG* message) override;
  void OnDestroy();
  void OnLayerChange();

  void OnEdges();
  void OnFourPoints();
  void OnCut();
  void OnFill();
  void OnPerpendicular();
  void OnBisectors();
  void OnSolid();
  void OnSwatch();
  void OnDensityDone();
  void OnLongDone();
  void OnShortDone();
  void OnUpper() { pickAndEnd(kIdUpperPick); }
  void OnLower() { pickAndEnd(kIdLowerPick); }
  void OnPoints() { pickAndEnd(kIdPointsPick); }
  void OnHelp();
  void OnInfo(int id);
  void OnInfoDensity() { OnInfo(214); }
  void OnInfoLong() { OnInfo(215); }
  void OnInfoShort() { OnInfo(216); }
  void OnInfoBisectors() { OnInfo(217); }
  void OnInfoPerpendicular() { OnInfo(236); }
  void OnInfoVariable() { OnInfo(237); }

  DECLARE_MESSAGE_MAP()

 private:
  void initDialogControls();
  void setPickButtonImages();
  void updateColorSwatch();
  void fillLayerCombo();
  void selectLayer(const CString& name);
  void setSlopeKind(bool cut);
  void pickAndEnd(int id);
  void enable(int id, bool on);
  void show(int id, bool on);

  CBitmap m_select;
  CBitmap m_pick;
  velm::CMyColorStatic m_swatch;
  velm::CImageButtonWithStyle m_pickButtons[3];  // upper edges, lower edges, points
  CComboBox m_layers;
  CToolTipCtrl m_tooltip;  // the chosen layer over the layer list
};

void fillDialogFromHatchPoly(CMyDialog1& dlg, CHatchPoly& rec);
void readDialogIntoHatchPoly(CMyDialog1& dlg, CHatchPoly& rec);

}  // namespace hatchpoly
