/*
 * Collects the settings for importing axes from a file, where m_format 0 stands for the 040 format
 * and other values for the 050 one. Reading the file steers the controls: with fewer than two axes
 * the name field is open, with two or more the list is. loadAxes is started by browsing, by
 * leaving the file field or by OK. m_loadedFrom keeps the last path read, so the latter two do not
 * read the same path again.
 */
#include "reb/ui/read_reb040_dlg.h"

#include "mfc/afx_message_box.h"
#include "mfc/combo_box.h"
#include "mfc/list_box.h"
#include "pwsdk/db/sym_util.h"
#include "reb/core/da040.h"
#include "common/core/da050.h"
#include "common/plugin/message_table.h"
#include "common/ui/exchange_dialog_support.h"
#include "common/ui/ui_helpers.h"

namespace {

enum : int {
  kHelp = 216,
  kFileGroup = 204,
  kBrowse = 200,
  kFile = 201,
  kView = 202,
  kAxesLabel = 217,
  kAxes = 224,
  kSettingsGroup = 208,
  kSiteLabel = 205,
  kSite = 209,
  kAlignmentLabel = 206,
  kAlignment = 207,
  kStyleLabel = 210,
  kStyle = 211,
  kLabelSetLabel = 213,
  kLabelSet = 212,
  kLayerLabel = 218,
  kLayer = 219,
  kDrawModeLabel = 214,
  kDrawMode = 215,
};

// Each row uses the slot of m_bitmaps at the same position, so the array needs at least seven.
constexpr reb::DialogPicture kPictures[] = {
    {kBrowse, L"IDB_ZRKGWX_OPEN", true},
    {kView, L"IDB_ZRKGWX_PREVIEW", true},
    {239, L"IDB_ZRKGWX_SITE", false},
    {240, L"IDB_ZRKGWX_ALIGNMENT", false},
    {241, L"IDB_ZRKGWX_ALIGNMENTSTYLE", false},
    {242, L"IDB_ZRKGWX_ALIGNMENTLABELSTYLE", false},
    {243, L"IDB_ZRKGWX_LAYER", false},
};

CComboBox* combo(const CDialog* dialog, int id) { return static_cast<CComboBox*>(dialog->GetDlgItem(id)); }
CListBox* axisList(const CDialog* dialog) { return static_cast<CListBox*>(dialog->GetDlgItem(kAxes)); }

}  // namespace

BEGIN_MESSAGE_MAP(reb040Dlg, CDialog)
ON_BN_CLICKED(kBrowse, OnBrowse)
ON_EN_KILLFOCUS(kFile, OnFileDone)
ON_BN_CLICKED(kView, OnView)
ON_BN_CLICKED(kHelp, OnHelp)
ON_CBN_SELCHANGE(kSite, OnSiteChange)
ON_CBN_EDITCHANGE(kSite, OnSiteChange)
ON_CBN_SELCHANGE(kStyle, OnStyleChange)
ON_CBN_SELCHANGE(kLabelSet, OnLabelSetChange)
ON_CBN_SELCHANGE(kLayer, OnLayerChange)
ON_CBN_EDITCHANGE(kLayer, OnLayerChange)
END_MESSAGE_MAP()

reb040Dlg::reb040Dlg(int format, TrebsiteArray* sites, const CString& site, const CString& alignment,
                     const CStringArray& styles, const CString& style, const CStringArray& labelSets,
                     const CString& labelSet, const CStringArray& layers, const CString& layer, CWnd* parent)
    : CDialog(reb::kReadReb040Template, parent),
      m_format(format),
      m_sites(sites),
      m_site(site),
      m_alignment(alignment),
      m_style(style),
      m_labelSet(labelSet),
      m_layer(layer) {
  m_styles.Copy(styles);
  m_labelSets.Copy(labelSets);
  m_layers.Copy(layers);
}

BOOL reb040Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  using reb::getMessageTableText;
  SetWindowText(getMessageTableText(m_format == 0 ? 100 : 112));
  reb::setDialogPictures(this, kPictures, m_bitmaps);
  for (const auto& [control, message] :
       {std::pair{IDCANCEL, 7}, {kHelp, 130}, {kFileGroup, 101}, {kAxesLabel, 201}, {kSettingsGroup, 102},
        {kSiteLabel, 103}, {kAlignmentLabel, 104}, {kStyleLabel, 136}, {kLabelSetLabel, 137}, {kLayerLabel, 202},
        {kDrawModeLabel, 138}})
    SetDlgItemText(control, getMessageTableText(message));

  CComboBox* modes = combo(this, kDrawMode);
  modes->AddString(getMessageTableText(139));
  modes->AddString(getMessageTableText(140));
  // Entry 0 is kByPi and entry 1 kFloating; OnOK relies on this order.
  modes->SetCurSel(m_drawMode == kByPi ? 0 : 1);
  SetDlgItemText(kFile, m_file);
  SetDlgItemText(kAlignment, m_alignment);
  reb::createListTooltips(m_tooltip, this, {kSite, kStyle, kLabelSet, kLayer});

  CComboBox* sites = combo(this, kSite);
  reb::fillSiteList(*sites, *m_sites);
  reb::selectRemembered(*sites, m_site);
  reb::updateTooltip(m_tooltip, this, kSite);
  const struct {
    int control;
    const CStringArray* names;
    CString* remembered;
  } lists[] = {{kStyle, &m_styles, &m_style}, {kLabelSet, &m_labelSets, &m_labelSet}, {kLayer, &m_layers, &m_layer}};
  for (const auto& l : lists) {
    CComboBox* box = combo(this, l.control);
    for (INT_PTR i = 0; i < l.names->GetSize(); ++i) box->AddString(l.names->GetAt(i));
    reb::selectRemembered(*box, *l.remembered, l.control == kLayer ? velm::NameMatch::SymbolName : velm::NameMatch::Exact);
    reb::updateTooltip(m_tooltip, this, l.control);
  }
  axisList(this)->ResetContent();
  for (int id : {kSite, kStyle, kLabelSet, kLayer}) reb::fitComboDroppedWidth(combo(this, id));
  return TRUE;
}

// Reads the axes only to show their names. With no axis the name field is open and the list empty
// and disabled; a single axis can fill the name field; three, say, close that field and open the
// list.
void reb040Dlg::loadAxes(const CString& path, bool browsed) {
  ThalignArray axes;
  if (m_format == 0)
    readReb040(path, axes);
  else
    readReb050(path, axes);
  const INT_PTR n = axes.GetSize();
  GetDlgItem(kAlignment)->EnableWindow(n < 2);
  GetDlgItem(kAxes)->EnableWindow(n >= 2);
  if (n == 1) {
    // A name typed before a typed path was read stays.
    CString typed;
    GetDlgItemText(kAlignment, typed);
    if (browsed || typed.IsEmpty()) SetDlgItemText(kAlignment, axes[0]->name);
  }
  CListBox* list = axisList(this);
  list->ResetContent();
  for (INT_PTR i = 0; i < n; ++i) list->AddString(axes[i]->name);
  // The controls hold their own copies of the names by now; nothing from axes may be used after
  // this.
  deleteAxes(axes);
  // Set even when no axis was found, so leaving the field does not read the same path again.
  m_loadedFrom = path;
}

void reb040Dlg::OnBrowse() {
  const CString path =
      reb::browseIntoEdit(this, kFile, true, m_format == 0 ? L"040" : L"050", m_format == 0 ? L"K40" : L"D50");
  if (!path.IsEmpty()) loadAxes(path, true);
}

// A path typed into the field is read as soon as the user leaves it.
void reb040Dlg::OnFileDone() {
  CString path;
  GetDlgItemText(kFile, path);
  // Without the comparison, passing through the field would refill the list and drop the axes
  // selected in it.
  if (path != m_loadedFrom && reb::canReadFile(path)) loadAxes(path, false);
}

void reb040Dlg::OnView() {
  GetDlgItemText(kFile, m_file);
  reb::viewFileInEditor(m_file);
}

void reb040Dlg::OnHelp() { reb::showHelpTopic(m_format == 0 ? L"003_002" : L"003_003"); }
void reb040Dlg::OnSiteChange() { reb::updateTooltip(m_tooltip, this, kSite); }
void reb040Dlg::OnStyleChange() { reb::updateTooltip(m_tooltip, this, kStyle); }
void reb040Dlg::OnLabelSetChange() { reb::updateTooltip(m_tooltip, this, kLabelSet); }
void reb040Dlg::OnLayerChange() { reb::updateTooltip(m_tooltip, this, kLayer); }

void reb040Dlg::OnOK() {
  GetDlgItemText(kFile, m_file);
  CComboBox* sites = combo(this, kSite);
  // Takes the list text of a selected site, otherwise the typed name, which need not be in the
  // list.
  if (sites->GetCurSel() >= 0)
    m_site = reb::selectedText(*sites);
  else
    GetDlgItemText(kSite, m_site);
  GetDlgItemText(kAlignment, m_alignment);
  m_style = reb::selectedText(*combo(this, kStyle));
  m_labelSet = reb::selectedText(*combo(this, kLabelSet));
  GetDlgItemText(kLayer, m_layer);

  if (m_file.IsEmpty()) return reb::refuseEntry(111, m_format == 0 ? L"KA40" : L"DA50");
  if (!reb::canReadFile(m_file)) return reb::refuseEntry(134, m_file);
  // A path typed without browsing is read now, so that its axes can be chosen.
  if (m_file != m_loadedFrom) {
    // Refills the list, so with several axes none is selected yet and the axis check below
    // refuses; the user then chooses and presses OK again.
    loadAxes(m_file, false);
    // Read again because loadAxes may have put the name of a single axis into an empty field.
    GetDlgItemText(kAlignment, m_alignment);
  }
  // A file that gives no axis at all is told by what is wrong with it (a folder, no
  // byte, a NUL byte), not as an axis not chosen.
  if (axisList(this)->GetCount() == 0) {
    // When no problem is reported, the empty list still fails the axis check further down.
    const CString problem = reb::rebFileProblem(m_file);
    if (!problem.IsEmpty()) {
      AfxMessageBox(problem, MB_OK | MB_ICONERROR);
      return;
    }
  }
  if (m_site.IsEmpty()) return reb::refuseEntry(110);
  // Has to follow the check for an empty site, which would otherwise refuse the emptied name.
  if (m_site[0] == L'*') m_site.Empty();
  // Stays null for a typed site that is not in the list. Such a site is accepted, and there are
  // then no alignments whose names could clash.
  const trebsite* site = nullptr;
  for (INT_PTR i = 0; i < m_sites->GetSize() && site == nullptr; ++i)
    if ((*m_sites)[i]->name == m_site) site = (*m_sites)[i];

  CListBox* axes = axisList(this);
  // The disabled name field marks a file with several axes, where at least one must be selected.
  // With exactly one axis, a name in the field is enough.
  const bool listChosen = !GetDlgItem(kAlignment)->IsWindowEnabled() && axes->GetSelCount() > 0;
  const bool nameGiven = axes->GetCount() == 1 && !m_alignment.IsEmpty();
  if (!listChosen && !nameGiven) return reb::refuseEntry(109);
  for (INT_PTR i = 0; site != nullptr && i < site->alignments.GetSize(); ++i)
    if (site->alignments[i]->name == m_alignment) return reb::refuseEntry(108);

  m_drawMode = combo(this, kDrawMode)->GetCurSel() == 1 ? kFloating : kByPi;
  // Cleared first because an OK refused by the layer check below has already filled it. With a
  // single axis the list is disabled, so this array stays empty and m_alignment carries the name.
  m_chosenAxes.RemoveAll();
  for (int i = 0; i < axes->GetCount(); ++i) {
    if (axes->GetSel(i) <= 0) continue;
    CString name;
    axes->GetText(i, name);
    m_chosenAxes.Add(name);
  }
  if (!PwDbSymbolUtilities::servicesPtr106()->isValidName(m_layer)) return reb::refuseEntry(10);
  EndDialog(IDOK);
}
