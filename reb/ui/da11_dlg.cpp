/*
 * Asks for the surface, the result kind and the output file of a DA011 export. The constructor
 * lists the surfaces, OnInitDialog fills the controls from that list, and OnOK copies the chosen
 * texts into members for the caller to read; the export itself is not started here. The dialog
 * owns the list entries until it is destroyed. The template at the end creates the controls under
 * the same ids that the handlers use.
 */
#include "reb/ui/da11_dlg.h"

#include "mfc/combo_box.h"
#include "reb/core/da011_table.h"
#include "common/plugin/message_table.h"
#include "common/plugin/object_tree.h"
#include "reb/plugin/tin_surfaces.h"
#include "common/ui/exchange_dialog_support.h"
#include "common/ui/name_selection.h"
#include "reb/ui/file_rows.h"
#include "common/ui/ui_helpers.h"

namespace {

enum : int {
  kBrowse = 200,
  kOutput = 201,
  kHelp = 202,
  kSurfacePicture = 204,
  kOutputGroup = 205,
  kResultLabel = 206,
  kSurfaceLabel = 208,
  kSurface = 209,
  kResult = 211,
};

CString text(int number) { return reb::getMessageTableText(number); }
// The cast is unchecked, so the id must be that of a combo box.
CComboBox* combo(CWnd* dialog, int id) { return static_cast<CComboBox*>(dialog->GetDlgItem(id)); }

constexpr reb::DialogPicture kDA11DlgPictures[] = {
    {kBrowse, L"IDB_ZRKGWX_SAVE", true},
};

}  // namespace

BEGIN_MESSAGE_MAP(DA11Dlg, CResizeDlg)
ON_BN_CLICKED(kBrowse, OnBrowse)
ON_BN_CLICKED(kHelp, OnHelp)
ON_CBN_SELCHANGE(kSurface, OnSurfaceChanged)
END_MESSAGE_MAP()

DA11Dlg::DA11Dlg(CWnd* parent) : CResizeDlg(IDD_DA11, parent) {
  reb::listTinSurfaces(m_surfaces);
  SetResizable(1, 0);
}

DA11Dlg::~DA11Dlg() {
  for (INT_PTR i = 0; i < m_surfaces.GetSize(); ++i) delete m_surfaces[i];
}

BOOL DA11Dlg::OnInitDialog() {
  CResizeDlg::OnInitDialog();
  reb::setDialogPictures(this, kDA11DlgPictures, m_bitmaps);
  // Texts from the message table replace the German ones of the template.
  SetWindowText(text(350).GetString());
  SetDlgItemText(kSurfaceLabel, text(351).GetString());
  SetDlgItemText(kOutputGroup, text(352).GetString());
  SetDlgItemText(IDCANCEL, text(355).GetString());
  SetDlgItemText(kHelp, text(356).GetString());
  for (int id : {kOutput, kSurface, kOutputGroup}) AddAnchor(id, 0, 1, 0, 0, 0, -1, -1, -1, -1);
  for (int id : {kBrowse, kSurfacePicture, kSurfaceLabel}) AddAnchor(id, 0, 0, 0, 0, 0, -1, -1, -1, -1);
  for (int id : {static_cast<int>(IDOK), static_cast<int>(IDCANCEL)}) AddAnchor(id, 0, 2, 0, 0, 0, -1, -1, -1, -1);
  m_tips.Create(this);
  // The tip starts empty and must be registered before the first selection below, which fills it
  // through OnSurfaceChanged.
  m_tips.AddTool(GetDlgItem(kSurface), L"");
  m_tips.Activate(TRUE);
  CComboBox* surfaces = combo(this, kSurface);
  // The box sorts its entries (CBS_SORT), so a position in it is no index into m_surfaces. The
  // choice is therefore passed on by name.
  for (INT_PTR i = 0; i < m_surfaces.GetSize(); ++i) surfaces->AddString(m_surfaces[i]->name.GetString());
  if (surfaces->GetCount() > 0) {
    surfaces->SetCurSel(0);
    // SetCurSel sends no CBN_SELCHANGE, so the handler is called directly to set the tip for the
    // first entry.
    OnSurfaceChanged();
    reb::fitComboDroppedWidth(surfaces);
  }
  CComboBox* result = combo(this, kResult);
  result->AddString(reb::kResult2d);
  result->AddString(reb::kResult3d);
  // Selected by its text, since this box is sorted as well.
  velm::selectName(*result, reb::kResult2d);
  return TRUE;
}

void DA11Dlg::OnSurfaceChanged() {
  CString name;
  GetDlgItemText(kSurface, name);
  m_tips.UpdateTipText(name.GetString(), GetDlgItem(kSurface));
}

void DA11Dlg::OnBrowse() { reb::browseIntoControl(this, false, {L"TXT"}, kOutput); }
void DA11Dlg::OnHelp() { reb::showHelpTopic(L"003_007"); }

void DA11Dlg::OnOK() {
  // The texts have to be fetched while the window still exists. Without any surface in the list
  // the name stays empty.
  GetDlgItemText(kSurface, surfaceName);
  GetDlgItemText(kResult, resultKind);
  GetDlgItemText(kOutput, outputFile);
  EndDialog(IDOK);
}

pwin::DialogTemplate da11DlgTemplate() {
  using namespace pwin::ctl;
  pwin::DialogTemplate t;
  t.id = IDD_DA11;
  t.caption = L"DA011 Export";
  t.cx = 319;
  t.cy = 108;
  t.style |= WS_THICKFRAME;
  t.controls = {
      groupBox(kOutputGroup, L"Ausgabedatei", 7, 7, 305, 77),
      bitmapButton(kBrowse, 11, 17, 17, 14, L"...").named(L"IDC_BROWSE"),
      edit(kOutput, 36, 18, 269, 14).named(L"IDC_FILE"),
      label(kSurfaceLabel, L"DGM", 14, 40, 162, 8),
      picture(kSurfacePicture, L"IDB_ZRKGWX_SURFACE", 177, 38, 15, 13),
      dropDownList(kSurface, 199, 38, 106, 30).withStyle(CBS_SORT).named(L"IDC_SURFACE"),
      label(kResultLabel, L"Ergebnis", 13, 57, 161, 8),
      dropDownList(kResult, 199, 59, 106, 30).withStyle(CBS_SORT).named(L"IDC_RESULT"),
      defPushButton(IDOK, L"OK", 146, 88, 50, 14),
      pushButton(IDCANCEL, L"Abbrechen", 203, 88, 50, 14),
      pushButton(kHelp, L"Hilfe", 261, 88, 50, 14),
  };
  return t;
}
