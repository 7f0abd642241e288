// The tab dialogs of the three volume procedures: a drawing tab (index 0) and a files
// tab (index 1). REB003Dlg, REB013Dlg and REB033Dlg differ only by their procedure
// number, which decides the templates, the texts and the rules of each tab.
#pragma once

#include <memory>

#include "common/ui/image_button.h"
#include "mfc/button.h"
#include "mfc/combo_box.h"
#include "mfc/dialog.h"
#include "mfc/gdi_objects.h"
#include "mfc/tab_ctrl.h"
#include "volume/plugin/drawing_components.h"
#include "volume/plugin/volume_procedure.h"
#include "volume/ui/super_grid_ctrl.h"

namespace vol {

// Template numbers.
enum : UINT {
  kTemplate003Tabs = 123,
  kTemplate003Drawing = 111,
  kTemplate003Files = 102,
  kTemplate013Tabs = 126,
  kTemplate013Drawing = 125,
  kTemplate013Files = 124,
  kTemplate033Tabs = 129,
  kTemplate033Drawing = 137,
  kTemplate033Files = 127,
  kTemplateSettings = 136,
  kTemplateRebuild = 122,
};

// The files tab: four REB files or one combined control file, and the VOL file.
class VolumeFilesPage : public CDialog {
  DECLARE_DYNAMIC(VolumeFilesPage)

 public:
  VolumeFilesPage(int procedure, CWnd* parent);
  int m_procedure;
  CString m_files[4];  // in the order of the edits 101, 105, 110, 111
  CString m_controlFile;
  CString m_volFile;
  int m_confirmed = 0;
  void confirm();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  void chooseInput(int index);
  void OnChoose0() { chooseInput(0); }
  void OnChoose1() { chooseInput(1); }
  void OnChoose2() { chooseInput(2); }
  void OnChoose3() { chooseInput(3); }
  void OnChooseControl();
  void OnChooseVol();
  void view(int editId);
  void OnView0() { view(101); }
  void OnView1() { view(105); }
  void OnView2() { view(110); }
  void OnView3() { view(111); }
  void OnViewControl() { view(117); }
  DECLARE_MESSAGE_MAP()

 private:
  CBitmap m_pictures[11];  // of the choose and view buttons
};

// The drawing tab: components, station range, materials, control values, outputs.
class VolumeDrawingPage : public CDialog {
  DECLARE_DYNAMIC(VolumeDrawingPage)

 public:
  VolumeDrawingPage(int procedure, CWnd* parent);
  int m_procedure;
  CString m_site, m_alignment, m_group, m_startName, m_endName, m_corridor;
  DrawingComponents m_components;
  ControlValues m_values;
  CString m_definitions;
  CString m_volFile, m_controlFile, m_daBase;  // confirmed output names
  CSuperGridCtrl m_grid;
  velm::CImageButtonWithStyle m_buttons[4];  // add material, add shape, remove, add surface
  CBitmap m_pictures[11];                      // of the buttons and the components
  // Records of the stored definitions that could not be read; written back unchanged.
  CString m_unreadable;

  // The confirm steps of the tab: false keeps the dialog open.
  bool confirm();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  void fillSites();
  void fillAlignments();
  void fillSampleLineGroups();
  void fillStationRange();
  void showRangeStations();
  void fillCorridors();
  void fillCorridorShapes();
  void fillSurfaces();
  void OnSiteChange();
  void OnAlignmentChange();
  void OnGroupChange();
  void OnStartChange();
  void OnEndChange();
  void OnCorridorChange();
  void OnAddMaterial();
  void OnAddShape();
  void OnAddSurface();
  void OnRemove();
  void OnSettings();
  void OnChooseVol();
  void OnChooseControl();
  void OnChooseBase();
  void OnGridEndEdit(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  // Selects the entry that is the remembered name (the first entry for an empty name);
  // the name then becomes the entry's text, empty when nothing is selected.
  void selectRemembered(int listId, CString& name);
  void saveChooser(int editId, const wchar_t* extension);
  // A new start (or end) sample line; for 21.003 refused when it would pass the other
  // end.
  void changeRangeEnd(bool start);
};

class VolumeTabCtrl : public CTabCtrl {
 public:
  VolumeTabCtrl(int procedure, CWnd* dialog);
  ~VolumeTabCtrl() override;
  void createPages();
  void showSelected();
  VolumeDrawingPage* m_drawing = nullptr;
  VolumeFilesPage* m_files = nullptr;
  int m_procedure;

 protected:
  void OnSelChange(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  CWnd* m_dialog;
};

class VolumeTabDlg : public CDialog {
  DECLARE_DYNAMIC(VolumeTabDlg)

 public:
  VolumeTabDlg(int procedure, CWnd* parent);
  int m_procedure;
  int m_activeTab = -1;
  VolumeTabCtrl m_tabs;
  VolumeDrawingPage& drawing() { return *m_tabs.m_drawing; }
  VolumeFilesPage& files() { return *m_tabs.m_files; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnHelp();
  DECLARE_MESSAGE_MAP()
};

class REB003Dlg : public VolumeTabDlg {
 public:
  explicit REB003Dlg(CWnd* parent = nullptr) : VolumeTabDlg(3, parent) {}
};
class REB013Dlg : public VolumeTabDlg {
 public:
  explicit REB013Dlg(CWnd* parent = nullptr) : VolumeTabDlg(13, parent) {}
};
class REB033Dlg : public VolumeTabDlg {
 public:
  explicit REB033Dlg(CWnd* parent = nullptr) : VolumeTabDlg(33, parent) {}
};

// The control values of the drawing tabs, kept in the drawing.
class Settings : public CDialog {
  DECLARE_DYNAMIC(Settings)

 public:
  explicit Settings(CWnd* parent = nullptr);
  int m_procedure = 3;
  CString m_texts[8];

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnHelp();
  DECLARE_MESSAGE_MAP()
};

// The question before sections are added to a corridor.
class RebuildDlg : public CDialog {
  DECLARE_DYNAMIC(RebuildDlg)

 public:
  explicit RebuildDlg(CWnd* parent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnHelp();
  DECLARE_MESSAGE_MAP()
};

}  // namespace vol
