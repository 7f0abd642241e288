/*
 * Runs a dialog whose lists depend on one another: the site decides the alignments, and the
 * alignment the profile views. A change in one list therefore refills those below it, through
 * fillAlignments and then fillProfileViews. The members hold the remembered choices at the start
 * and, once storeEntries has run, the entered ones. Both OK and the pick button end with IDOK, so
 * the caller must look at m_action to tell them apart. m_sites is the caller's own array and must
 * stay unchanged while the dialog is open.
 */
#include "reb/ui/read_reb021_dlg.h"

#include "mfc/combo_box.h"
#include "pwsdk/db/sym_util.h"
#include "common/plugin/message_table.h"
#include "common/ui/exchange_dialog_support.h"
#include "common/ui/ui_helpers.h"

namespace {

enum : int {
  kHelp = 220,
  kFileGroup = 204,
  kBrowse = 200,
  kFile = 201,
  kView = 202,
  kSettingsGroup = 208,
  kSiteLabel = 205,
  kSite = 209,
  kAlignmentLabel = 206,
  kAlignment = 211,
  kPick = 203,
  kViewLabel = 207,
  kProfileView = 212,
  kProfileLabel = 210,
  kProfile = 213,
  kViewStyleLabel = 214,
  kViewStyle = 215,
  kBandSetLabel = 217,
  kBandSet = 216,
  kProfileStyleLabel = 219,
  kProfileStyle = 218,
  kLayerLabel = 221,
  kLayer = 222,
  kCurveTypeLabel = 225,
  kCurveType = 226,
};

// Eleven rows for the eleven slots of m_bitmaps; a new row needs a larger array. The last value is
// true for a button and false for a static picture.
constexpr reb::DialogPicture kPictures[] = {
    {kBrowse, L"IDB_ZRKGWX_OPEN", true},
    {kView, L"IDB_ZRKGWX_PREVIEW", true},
    {kPick, L"IDB_ZRKGWX_PICK", true},
    {239, L"IDB_ZRKGWX_SITE", false},
    {240, L"IDB_ZRKGWX_ALIGNMENT", false},
    {241, L"IDB_ZRKGWX_PROFILEVIEW", false},
    {242, L"IDB_ZRKGWX_PROFILE", false},
    {245, L"IDB_ZRKGWX_PROFILESTYLE", false},
    {243, L"IDB_ZRKGWX_PROFILEVIEWSTYLE", false},
    {244, L"IDB_ZRKGWX_PROFILEVIEWBANDSTYLE", false},
    {246, L"IDB_ZRKGWX_LAYER", false},
};

CComboBox* list(const CDialog* dialog, int id) { return static_cast<CComboBox*>(dialog->GetDlgItem(id)); }

}  // namespace

// Profile view and layer also react to typing, since a name that is not in their lists can be
// entered. The curve type has no handler because storeEntries reads it.
BEGIN_MESSAGE_MAP(reb021Dlg, CDialog)
ON_CBN_SELCHANGE(kSite, OnSiteChange)
ON_CBN_SELCHANGE(kAlignment, OnAlignmentChange)
ON_CBN_SELCHANGE(kProfileView, OnViewChange)
ON_CBN_EDITCHANGE(kProfileView, OnViewChange)
ON_CBN_SELCHANGE(kViewStyle, OnStyleChange)
ON_CBN_SELCHANGE(kBandSet, OnBandSetChange)
ON_CBN_SELCHANGE(kProfileStyle, OnProfileStyleChange)
ON_CBN_SELCHANGE(kLayer, OnLayerChange)
ON_CBN_EDITCHANGE(kLayer, OnLayerChange)
ON_BN_CLICKED(kBrowse, OnBrowse)
ON_BN_CLICKED(kView, OnView)
ON_BN_CLICKED(kPick, OnPick)
ON_BN_CLICKED(kHelp, OnHelp)
END_MESSAGE_MAP()

reb021Dlg::reb021Dlg(TrebsiteArray* sites, const CString& site, const CString& alignment, const CString& profileView,
                     const CString& profile, const CStringArray& viewStyles, const CString& viewStyle,
                     const CStringArray& bandSets, const CString& bandSet, const CStringArray& profileStyles,
                     const CString& profileStyle, const CStringArray& layers, const CString& layer, int curveType,
                     CWnd* parent)
    : CDialog(reb::kReadReb021Template, parent),
      m_sites(sites),
      m_site(site),
      m_alignment(alignment),
      m_profileView(profileView),
      m_profile(profile),
      m_viewStyle(viewStyle),
      m_bandSet(bandSet),
      m_profileStyle(profileStyle),
      m_layer(layer),
      m_curveType(curveType) {
  // CStringArray has no copy constructor, so the lists are copied here; the caller's arrays are
  // not needed afterwards.
  m_viewStyles.Copy(viewStyles);
  m_bandSets.Copy(bandSets);
  m_profileStyles.Copy(profileStyles);
  m_layers.Copy(layers);
}

BOOL reb021Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  using reb::getMessageTableText;
  SetWindowText(getMessageTableText(113));
  // The first pair is spelled out to fix the element type for the braced ones after it.
  for (const auto& [control, message] :
       {std::pair{IDCANCEL, 7}, {kHelp, 130}, {kFileGroup, 101}, {kSettingsGroup, 102}, {kSiteLabel, 103},
        {kAlignmentLabel, 189}, {kViewLabel, 114}, {kProfileLabel, 190}, {kViewStyleLabel, 131},
        {kBandSetLabel, 132}, {kProfileStyleLabel, 133}, {kLayerLabel, 202}, {kCurveTypeLabel, 271}})
    SetDlgItemText(control, getMessageTableText(message));

  reb::setDialogPictures(this, kPictures, m_bitmaps);
  // The tooltip window must exist before the updateTooltip calls below.
  reb::createListTooltips(m_tooltip, this,
                          {kSite, kAlignment, kProfileView, kViewStyle, kBandSet, kProfileStyle, kLayer});

  SetDlgItemText(kFile, m_file);
  SetDlgItemText(kProfile, m_profile);

  CComboBox* sites = list(this, kSite);
  reb::fillSiteList(*sites, *m_sites);
  reb::selectRemembered(*sites, m_site);
  reb::updateTooltip(m_tooltip, this, kSite);
  // Comes after the site is selected, since it reads that selection; it also fills the profile
  // views.
  fillAlignments();

  const struct {
    int control;
    const CStringArray* names;
    CString* remembered;
  } styles[] = {{kViewStyle, &m_viewStyles, &m_viewStyle},
                {kBandSet, &m_bandSets, &m_bandSet},
                {kProfileStyle, &m_profileStyles, &m_profileStyle},
                {kLayer, &m_layers, &m_layer}};
  for (const auto& s : styles) {
    CComboBox* box = list(this, s.control);
    for (INT_PTR i = 0; i < s.names->GetSize(); ++i) box->AddString(s.names->GetAt(i));
    reb::selectRemembered(*box, *s.remembered, s.control == kLayer ? velm::NameMatch::SymbolName : velm::NameMatch::Exact);
    reb::updateTooltip(m_tooltip, this, s.control);
  }

  CComboBox* curves = list(this, kCurveType);
  curves->AddString(getMessageTableText(272));
  curves->AddString(getMessageTableText(273));
  // The list order is the reverse of the constants: entry 0 is kSymmetricParabola (1), entry 1 is
  // kCircularArc (0). storeEntries turns it back.
  curves->SetCurSel(m_curveType != 0 ? 0 : 1);

  // Alignment and profile view are not listed because fillProfileViews has already fitted them.
  for (int id : {kSite, kViewStyle, kBandSet, kProfileStyle, kLayer, kCurveType}) reb::fitComboDroppedWidth(list(this, id));
  return TRUE;
}

// The comparison is case-sensitive. An empty name finds a site without a name, which OnOK relies
// on.
trebsite* reb021Dlg::siteNamed(const CString& name) const {
  for (INT_PTR i = 0; i < m_sites->GetSize(); ++i)
    if ((*m_sites)[i]->name == name) return (*m_sites)[i];
  return nullptr;
}

// Uses the list position as the index into m_sites, so the box must keep the order of the array,
// unsorted. No selection gives -1 and so null.
trebsite* reb021Dlg::selectedSite() const {
  const int i = list(this, kSite)->GetCurSel();
  return i >= 0 && i < m_sites->GetSize() ? (*m_sites)[i] : nullptr;
}

trebalignment* reb021Dlg::selectedAlignment() const {
  trebsite* site = selectedSite();
  const int i = list(this, kAlignment)->GetCurSel();
  return site && i >= 0 && i < site->alignments.GetSize() ? site->alignments[i] : nullptr;
}

// Without a selected site the list stays empty, and fillProfileViews then empties the views as
// well.
void reb021Dlg::fillAlignments() {
  CComboBox* alignments = list(this, kAlignment);
  alignments->ResetContent();
  if (trebsite* site = selectedSite()) {
    for (INT_PTR i = 0; i < site->alignments.GetSize(); ++i) alignments->AddString(site->alignments[i]->name);
    reb::selectRemembered(*alignments, m_alignment);
  }
  fillProfileViews();
}

void reb021Dlg::fillProfileViews() {
  // Both callers come here after the alignment selection has changed, so its tooltip is renewed
  // first.
  reb::updateTooltip(m_tooltip, this, kAlignment);
  CComboBox* views = list(this, kProfileView);
  // Also clears a name typed into the field.
  views->ResetContent();
  if (trebalignment* alignment = selectedAlignment()) {
    for (INT_PTR i = 0; i < alignment->profileViews.GetSize(); ++i) views->AddString(alignment->profileViews[i]->name);
    reb::selectRemembered(*views, m_profileView);
  }
  reb::fitComboDroppedWidth(list(this, kAlignment));
  reb::fitComboDroppedWidth(views);
  reb::updateTooltip(m_tooltip, this, kProfileView);
}

void reb021Dlg::OnSiteChange() {
  reb::updateTooltip(m_tooltip, this, kSite);
  fillAlignments();
}

void reb021Dlg::OnAlignmentChange() { fillProfileViews(); }
void reb021Dlg::OnViewChange() { reb::updateTooltip(m_tooltip, this, kProfileView); }
void reb021Dlg::OnStyleChange() { reb::updateTooltip(m_tooltip, this, kViewStyle); }
void reb021Dlg::OnBandSetChange() { reb::updateTooltip(m_tooltip, this, kBandSet); }
void reb021Dlg::OnProfileStyleChange() { reb::updateTooltip(m_tooltip, this, kProfileStyle); }
void reb021Dlg::OnLayerChange() { reb::updateTooltip(m_tooltip, this, kLayer); }

void reb021Dlg::OnBrowse() { reb::browseIntoEdit(this, kFile, true, L"021", L"K21"); }
void reb021Dlg::OnView() { reb::viewFileOfEdit(this, kFile); }

void reb021Dlg::OnHelp() { reb::showHelpTopic(L"003_004"); }

void reb021Dlg::storeEntries() {
  GetDlgItemText(kFile, m_file);
  m_site = reb::selectedText(*list(this, kSite));
  m_alignment = reb::selectedText(*list(this, kAlignment));
  m_viewStyle = reb::selectedText(*list(this, kViewStyle));
  m_bandSet = reb::selectedText(*list(this, kBandSet));
  m_profileStyle = reb::selectedText(*list(this, kProfileStyle));
  CComboBox* views = list(this, kProfileView);
  // A selected entry is read from the list; when nothing is selected, the field holds a typed
  // name.
  if (views->GetCurSel() >= 0)
    m_profileView = reb::selectedText(*views);
  else
    GetDlgItemText(kProfileView, m_profileView);
  GetDlgItemText(kProfile, m_profile);
  GetDlgItemText(kLayer, m_layer);
  m_curveType = list(this, kCurveType)->GetCurSel() == 1 ? kCircularArc : kSymmetricParabola;
}

// Stores the entries unchecked, so the caller may find some of them empty.
void reb021Dlg::OnPick() {
  storeEntries();
  m_action = kActionPick;
  EndDialog(IDOK);
}

// Stops at the first entry that fails and leaves the dialog open; m_action is set only after the
// last check.
void reb021Dlg::OnOK() {
  storeEntries();
  if (m_file.IsEmpty()) return reb::refuseEntry(111, L"KA21");
  if (!reb::canReadFile(m_file)) return reb::refuseEntry(134, m_file);
  if (m_site.IsEmpty()) return reb::refuseEntry(110);
  // A text starting with * becomes the empty name, under which siteNamed finds a nameless site.
  // This has to follow the check for an empty site, which would refuse it.
  if (m_site[0] == L'*') m_site.Empty();
  if (m_alignment.IsEmpty()) return reb::refuseEntry(109);
  if (m_profileView.IsEmpty()) return reb::refuseEntry(119);
  trebsite* site = siteNamed(m_site);
  if (site == nullptr) return reb::refuseEntry(187);
  trebalignment* alignment = nullptr;
  for (INT_PTR i = 0; i < site->alignments.GetSize() && alignment == nullptr; ++i)
    if (site->alignments[i]->name == m_alignment) alignment = site->alignments[i];
  if (alignment == nullptr) return reb::refuseEntry(109);
  if (m_profile.IsEmpty()) return reb::refuseEntry(191);
  // The profile must be new to this alignment, while the profile view may be an existing one.
  for (INT_PTR i = 0; i < alignment->profiles.GetSize(); ++i)
    if (alignment->profiles[i]->name == m_profile) return reb::refuseEntry(117);
  if (!PwDbSymbolUtilities::servicesPtr()->isValidName(m_layer)) return reb::refuseEntry(10);
  m_action = kActionRun;
  EndDialog(IDOK);
}
