/*
 * Asks for an output file and for one profile, found by way of its site and alignment. The three
 * lists form a chain: choosing a site refills the alignments, and that refills the profiles. The
 * name members carry both the preset selection and the result, so the dialog can be shown again
 * with the same choices. Both the pick button and OK end with IDOK, so the caller must read
 * m_action to tell them apart.
 */
#include "reb/ui/write_reb021_dlg.h"

#include "mfc/afx_message_box.h"
#include "mfc/combo_box.h"
#include "common/plugin/message_table.h"
#include "common/ui/exchange_dialog_support.h"
#include "common/ui/ui_helpers.h"

namespace {

enum : int {
  kHelp = 216,
  kFileGroup = 204,
  kChooseFile = 200,
  kFile = 201,
  kView = 202,
  kSettingsGroup = 208,
  kSiteLabel = 205,
  kSite = 209,
  kAlignmentLabel = 206,
  kAlignment = 211,
  kPick = 203,
  kProfileLabel = 207,
  kProfile = 212,
};

// Six rows for the six entries of m_bitmaps. The ids 239 to 241 are plain pictures without a
// handler, hence the false flag.
constexpr reb::DialogPicture kPictures[] = {
    {kChooseFile, L"IDB_ZRKGWX_SAVE", true}, {kView, L"IDB_ZRKGWX_PREVIEW", true},
    {kPick, L"IDB_ZRKGWX_PICK", true},       {239, L"IDB_ZRKGWX_SITE", false},
    {240, L"IDB_ZRKGWX_ALIGNMENT", false},   {241, L"IDB_ZRKGWX_PROFILE", false},
};

}  // namespace

BEGIN_MESSAGE_MAP(reb021wDlg, CDialog)
ON_CBN_SELCHANGE(kSite, OnSiteChange)
ON_CBN_SELCHANGE(kAlignment, OnAlignmentChange)
ON_CBN_SELCHANGE(kProfile, OnProfileChange)
ON_BN_CLICKED(kChooseFile, OnChooseFile)
ON_BN_CLICKED(kView, OnView)
ON_BN_CLICKED(kPick, OnPick)
ON_BN_CLICKED(kHelp, OnHelp)
END_MESSAGE_MAP()

reb021wDlg::reb021wDlg(TrebsiteArray* sites, const CString& site, const CString& alignment, const CString& profile,
                       CWnd* parent)
    : CDialog(reb::kWriteReb021Template, parent),
      m_sites(sites),
      m_site(site),
      m_alignment(alignment),
      m_profile(profile) {}

BOOL reb021wDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  using reb::getMessageTableText;
  SetWindowText(getMessageTableText(124));
  for (const auto& [control, message] :
       {std::pair{IDCANCEL, 7}, {kHelp, 130}, {kFileGroup, 121}, {kSettingsGroup, 102}, {kSiteLabel, 103},
        {kAlignmentLabel, 189}, {kProfileLabel, 115}})
    SetDlgItemText(control, getMessageTableText(message));

  reb::setDialogPictures(this, kPictures, m_bitmaps);
  reb::createListTooltips(m_tooltip, this, {kSite, kAlignment, kProfile});

  SetDlgItemText(kFile, m_file);
  auto* sites = static_cast<CComboBox*>(GetDlgItem(kSite));
  // The order matters: the list is filled, the remembered site is selected, and only then can
  // fillAlignments read the selected site. That call fills the profile list as well.
  reb::fillSiteList(*sites, *m_sites);
  reb::selectRemembered(*sites, m_site);
  reb::updateTooltip(m_tooltip, this, kSite);
  fillAlignments();
  reb::fitComboDroppedWidth(sites);
  return TRUE;
}

// The list position is used as the index in m_sites, so the list must keep the array's order and
// must not be sorted. GetCurSel gives -1 without a selection, which ends in null.
trebsite* reb021wDlg::selectedSite() const {
  const int i = static_cast<CComboBox*>(GetDlgItem(kSite))->GetCurSel();
  return i >= 0 && i < m_sites->GetSize() ? (*m_sites)[i] : nullptr;
}

// Null without a site or a selected alignment. The position is again used as an index, so this
// list must stay unsorted too.
trebalignment* reb021wDlg::selectedAlignment() const {
  trebsite* site = selectedSite();
  const int i = static_cast<CComboBox*>(GetDlgItem(kAlignment))->GetCurSel();
  return site && i >= 0 && i < site->alignments.GetSize() ? site->alignments[i] : nullptr;
}

// The remembered alignment and profile select the lists' entries; the lists follow the
// site and alignment chosen.
void reb021wDlg::fillAlignments() {
  auto* alignments = static_cast<CComboBox*>(GetDlgItem(kAlignment));
  alignments->ResetContent();
  if (trebsite* site = selectedSite()) {
    for (INT_PTR i = 0; i < site->alignments.GetSize(); ++i) alignments->AddString(site->alignments[i]->name);
    reb::selectRemembered(*alignments, m_alignment);
  } else {
    // Without a site a remembered alignment has no meaning and is dropped; fillProfiles then drops
    // the profile in the same way.
    m_alignment.Empty();
  }
  reb::updateTooltip(m_tooltip, this, kAlignment);
  // Must follow the selection above, because fillProfiles reads the alignment from the list.
  fillProfiles();
  reb::fitComboDroppedWidth(alignments);
}

void reb021wDlg::fillProfiles() {
  auto* profiles = static_cast<CComboBox*>(GetDlgItem(kProfile));
  profiles->ResetContent();
  if (trebalignment* alignment = selectedAlignment()) {
    // Only profiles with layoutFlag 1 are listed, so a list position is not an index in profiles.
    // With flags 1, 0, 1 the list entries 0 and 1 are profiles 0 and 2. The choice is therefore
    // kept by name.
    for (INT_PTR i = 0; i < alignment->profiles.GetSize(); ++i)
      if (alignment->profiles[i]->layoutFlag == 1) profiles->AddString(alignment->profiles[i]->name);
    reb::selectRemembered(*profiles, m_profile);
  } else {
    m_profile.Empty();
  }
  reb::updateTooltip(m_tooltip, this, kProfile);
  reb::fitComboDroppedWidth(profiles);
}

void reb021wDlg::OnSiteChange() {
  // The names belong to the previous site. They are cleared before the refill so that they are not
  // looked up under the new one.
  m_alignment.Empty();
  m_profile.Empty();
  fillAlignments();
}

void reb021wDlg::OnAlignmentChange() {
  // The profile name belongs to the previous alignment and is cleared for the same reason.
  m_profile.Empty();
  fillProfiles();
}

void reb021wDlg::OnProfileChange() { reb::updateTooltip(m_tooltip, this, kProfile); }

void reb021wDlg::OnChooseFile() { reb::browseIntoEdit(this, kFile, false, L"021", L"K21"); }
void reb021wDlg::OnView() { reb::viewFileOfEdit(this, kFile); }

void reb021wDlg::OnHelp() { reb::showHelpTopic(L"004_003"); }

// Shared by OnPick and OnOK. It overwrites the remembered names with what the lists show now.
void reb021wDlg::storeEntries() {
  GetDlgItemText(kFile, m_file);
  m_site = reb::selectedText(*static_cast<CComboBox*>(GetDlgItem(kSite)));
  m_alignment = reb::selectedText(*static_cast<CComboBox*>(GetDlgItem(kAlignment)));
  m_profile = reb::selectedText(*static_cast<CComboBox*>(GetDlgItem(kProfile)));
}

// Nothing is checked here, as the names may still be missing before a pick. The entries are stored
// first so that the file name and selections survive until the dialog is shown again.
void reb021wDlg::OnPick() {
  storeEntries();
  m_action = kActionPick;
  EndDialog(IDOK);
}

void reb021wDlg::OnOK() {
  storeEntries();
  // The checks follow the chain from file to profile, and the first empty entry is refused with
  // the dialog left open.
  if (m_file.IsEmpty()) return reb::refuseEntry(158);
  if (m_site.IsEmpty()) return reb::refuseEntry(187);
  if (m_alignment.IsEmpty()) return reb::refuseEntry(188);
  if (m_profile.IsEmpty()) return reb::refuseEntry(118);
  // A file that can be read already exists, so overwriting needs consent. Message 135 is used as a
  // format string and receives the path as its one argument.
  if (reb::canReadFile(m_file)) {
    CString question;
    question.Format(reb::getMessageTableText(135), m_file.GetString());
    if (MessageBox(question, nullptr, MB_OKCANCEL | MB_ICONWARNING) != IDOK) return;
  }
  // Set only after the checks and the question, so a refused or declined OK leaves m_action as it
  // was.
  m_action = kActionRun;
  EndDialog(IDOK);
}
