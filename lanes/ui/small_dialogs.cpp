/*
 * Runs three modal dialogs built from in-memory templates, and opens their help topics. Each
 * constructor stores its input before the template is set up; OnInitDialog then fills the
 * controls. The country and site dialogs leave their results in public members, which the caller
 * reads after the modal loop ends. In the site dialog the alignment list depends on the selected
 * site and is refilled whenever that changes.
 */
#include "lanes/ui/small_dialogs.h"

#include "common/core/cxmsg.h"
#include "lanes/plugin/messages.h"
#include "lanes/ui/lane_templates.h"
#include "common/core/civil_records.h"
#include "common/ui/exchange_dialog_support.h"
#include "common/ui/ui_helpers.h"
#include "win/shell.h"

namespace lanes {

void openHelpTopic(CWnd* owner, const wchar_t* topic) {
  ::HtmlHelp(owner ? owner->m_hWnd : nullptr, findHelpFile().GetString(), HH_DISPLAY_TOPIC,
             reinterpret_cast<DWORD_PTR>(topic));
}

namespace {
constexpr wchar_t kLanesTopic[] = L"::/project-resources/GWX_011_003.html";
constexpr wchar_t kCountryTopic[] = L"::/project-resources/GWX_011_001.html";
// Holding these three letters together shows the credits.
constexpr UINT kChord[3] = {0x22 /* G */, 0x13 /* R */, 0x11 /* W */};
constexpr reb::DialogPicture kSitePictures[] = {
    {224, L"IDB_ZRKGWX_PICK", true},
    {222, L"IDB_ZRKGWX_SITE", false},
    {221, L"IDB_ZRKGWX_ALIGNMENT", false},
};
}  // namespace

BEGIN_MESSAGE_MAP(countryDlg, CDialog)
  ON_BN_CLICKED(224, OnHelp)
END_MESSAGE_MAP()

countryDlg::countryDlg(const CStringArray& names, const CString& current, CWnd* parent) : m_result(current) {
  m_names.Copy(names);
  InitModalIndirect(countryDialogTemplate(), parent);
}

// Preselects the entry equal to the current name. Without a match the first entry is chosen; with
// duplicates the last match wins.
BOOL countryDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(getMessageText(10127));
  SetDlgItemText(216, getMessageText(10128));
  SetDlgItemText(224, getMessageText(9004));
  SetDlgItemText(IDCANCEL, getMessageText(9005));
  auto* list = static_cast<CComboBox*>(GetDlgItem(217));
  int chosen = 0;
  for (INT_PTR i = 0; i < m_names.GetSize(); ++i) {
    list->AddString(m_names[i]);
    if (m_names[i] == m_result) chosen = int(i);
  }
  list->SetCurSel(chosen);
  return TRUE;
}

void countryDlg::OnOK() {
  GetDlgItemText(217, m_result);
  EndDialog(IDOK);
}

void countryDlg::OnHelp() { openHelpTopic(this, kCountryTopic); }

// Control numbers are local to a dialog: 224 is the pick button here but the help button in the
// country dialog.
BEGIN_MESSAGE_MAP(siteDlg, CDialog)
  ON_BN_CLICKED(224, OnPick)
  ON_BN_CLICKED(225, OnHelp)
  ON_CBN_SELCHANGE(217, OnSiteChange)
  ON_CBN_SELCHANGE(219, OnAlignmentChange)
END_MESSAGE_MAP()

siteDlg::siteDlg(const CString& site, const CString& alignment, const CPtrArray& sites, CWnd* parent)
    : m_site(site), m_alignment(alignment), m_sites(sites) {
  InitModalIndirect(siteDialogTemplate(), parent);
}

// List positions double as indices into m_sites, so the combo box must keep the order in which
// entries are added. The array is held by reference and must outlive the dialog.
BOOL siteDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(getMessageText(10008));
  SetDlgItemText(216, getMessageText(10002));
  SetDlgItemText(218, getMessageText(10003));
  SetDlgItemText(IDCANCEL, getMessageText(9005));
  SetDlgItemText(225, getMessageText(9004));
  GetDlgItem(225)->ShowWindow(SW_SHOW);
  reb::setDialogPictures(this, kSitePictures, m_pictures);
  reb::createListTooltips(m_tips, this, {217, 219});
  m_tips.AddTool(GetDlgItem(224), getMessageText(10012));
  auto* sites = static_cast<CComboBox*>(GetDlgItem(217));
  int chosen = 0;
  for (INT_PTR i = 0; i < m_sites.GetSize(); ++i) {
    const auto* site = static_cast<const tsite*>(m_sites[i]);
    sites->AddString(site->name);
    if (site->name == m_site) chosen = int(i);
  }
  if (m_sites.GetSize() > 0) sites->SetCurSel(chosen);
  // SetCurSel sends no CBN_SELCHANGE, so the dependent list and the tooltip are brought up to date
  // by hand.
  fillAlignments();
  reb::fitComboDroppedWidth(sites);
  reb::updateTooltip(m_tips, this, 217);
  return TRUE;
}

// Rebuilds the alignment list for the selected site and preselects m_alignment, or the first entry
// if the name is not found. With no site selected the list stays empty.
void siteDlg::fillAlignments() {
  auto* list = static_cast<CComboBox*>(GetDlgItem(219));
  list->ResetContent();
  const int s = static_cast<CComboBox*>(GetDlgItem(217))->GetCurSel();
  if (s < 0 || s >= m_sites.GetSize()) return;
  const auto* site = static_cast<const tsite*>(m_sites[s]);
  int chosen = 0;
  for (INT_PTR a = 0; a < site->alignments.GetSize(); ++a) {
    list->AddString(site->alignments[a]->name);
    if (site->alignments[a]->name == m_alignment) chosen = int(a);
  }
  if (site->alignments.GetSize() > 0) list->SetCurSel(chosen);
  reb::fitComboDroppedWidth(list);
  OnAlignmentChange();
}

void siteDlg::OnAlignmentChange() { reb::updateTooltip(m_tips, this, 219); }

void siteDlg::OnSiteChange() {
  reb::updateTooltip(m_tips, this, 217);
  fillAlignments();
}

// Accepts a site name that matches no list entry, leaving both indices at -1, but requires an
// alignment name. If something is missing the dialog stays open, with the result members already
// overwritten.
void siteDlg::OnOK() {
  m_siteIndex = m_alignmentIndex = -1;
  m_site.Empty();
  m_alignment.Empty();
  auto* sites = static_cast<CComboBox*>(GetDlgItem(217));
  auto* alignments = static_cast<CComboBox*>(GetDlgItem(219));
  m_siteIndex = sites->GetCurSel();
  GetDlgItemText(217, m_site);
  m_alignmentIndex = m_siteIndex < 0 ? -1 : alignments->GetCurSel();
  GetDlgItemText(219, m_alignment);
  if (m_alignment.IsEmpty() || (m_siteIndex < 0 && m_site.IsEmpty())) return;
  m_action = 1;
  EndDialog(IDOK);
}

// Needs a selected entry in both lists, unlike OnOK, and does nothing more than clear the results
// otherwise. It also ends with IDOK, so the caller must look at m_action to tell picking (2) from
// choosing (1).
void siteDlg::OnPick() {
  m_siteIndex = m_alignmentIndex = -1;
  m_site.Empty();
  m_alignment.Empty();
  const int s = static_cast<CComboBox*>(GetDlgItem(217))->GetCurSel();
  const int a = static_cast<CComboBox*>(GetDlgItem(219))->GetCurSel();
  if (s < 0 || a < 0) return;
  m_siteIndex = s;
  m_alignmentIndex = a;
  GetDlgItemText(217, m_site);
  GetDlgItemText(219, m_alignment);
  m_action = 2;
  EndDialog(IDOK);
}

void siteDlg::OnHelp() { openHelpTopic(this, kLanesTopic); }

pverDlg::pverDlg(const CStringArray& texts, CWnd* parent) {
  m_texts.Copy(texts);
  InitModalIndirect(productDialogTemplate(), parent);
}

// Texts that were not supplied appear blank. Control 221 receives its text now but stays hidden
// until the key chord swaps it with the picture.
BOOL pverDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int i = 0; i < 3; ++i)
    SetDlgItemText(i == 0 ? 221 : i == 1 ? 232 : 233, i < m_texts.GetSize() ? m_texts[i] : CString());
  if (m_picture.LoadBitmap(L"IDB_GWX-SPLASH-2014"))
    static_cast<CStatic*>(GetDlgItem(216))->SetBitmap(m_picture);
  GetDlgItem(216)->ShowWindow(SW_SHOW);
  GetDlgItem(221)->ShowWindow(SW_HIDE);
  return TRUE;
}

// Key messages go to the focused child control, so the chord is watched here, before dispatch. The
// base class still gets every message, which keeps normal dialog keys working.
BOOL pverDlg::PreTranslateMessage(MSG* message) {
  const UINT m = message->message;
  if (m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP) {
    // Bits 16 to 23 of lParam hold the scan code and bit 31 is set on release: 0x00220001 marks
    // key 0x22 as down. Scan codes name key positions, so the keyboard layout does not matter.
    const UINT scan = (UINT(message->lParam) >> 16) & 0xFF;
    m_down[scan] = (message->lParam & (1L << 31)) == 0;
    if (m_down[kChord[0]] && m_down[kChord[1]] && m_down[kChord[2]]) {
      GetDlgItem(216)->ShowWindow(SW_HIDE);
      GetDlgItem(221)->ShowWindow(SW_SHOW);
    }
  }
  return CDialog::PreTranslateMessage(message);
}

}  // namespace lanes
