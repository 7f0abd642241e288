/*
 * Keeps two list boxes in step with two vectors: entry i of the left box belongs to m_left[i],
 * entry i of the right box to m_chosen[i]. Handlers use a box's selection as an index into its
 * vector, so box and vector must change together, and the boxes must not sort their entries. The
 * public members outlive DoModal: when a caller shows the same object again, OnInitDialog rebuilds
 * both lists from m_sites and m_chosen. m_action tells the caller whether the pick button or OK
 * closed the dialog.
 */
#include "reb/ui/write_reb040_dlg.h"

#include "mfc/list_box.h"
#include "mfc/resource_module.h"
#include "common/plugin/message_table.h"
#include "common/ui/exchange_dialog_support.h"
#include "reb/ui/kennzahl_dlg.h"

namespace {

enum : int {
  kHelp = 216,
  kFileGroup = 204,
  kChooseFile = 200,
  kFile = 201,
  kView = 202,
  kSettingsGroup = 208,
  kLeftLabel = 205,
  kPick = 203,
  kLeft = 224,
  kChoose = 220,
  kGiveBack = 215,
  kRight = 225,
  kRightLabel = 206,
};

// Has as many entries as m_bitmaps has elements; change both together.
constexpr reb::DialogPicture kPictures[] = {
    {kChooseFile, L"IDB_ZRKGWX_SAVE", true},
    {kView, L"IDB_ZRKGWX_PREVIEW", true},
    {kPick, L"IDB_ZRKGWX_PICK", true},
    {239, L"IDB_ZRKGWX_ALIGNMENT", false},
};

// The cast is unchecked, so the id must belong to a list box of the dialog.
CListBox* list(const CDialog* dialog, int id) { return static_cast<CListBox*>(dialog->GetDlgItem(id)); }

}  // namespace

BEGIN_MESSAGE_MAP(reb040wDlg, CDialog)
ON_BN_CLICKED(kChooseFile, OnChooseFile)
ON_BN_CLICKED(kChoose, OnChoose)
ON_BN_CLICKED(kGiveBack, OnGiveBack)
ON_BN_CLICKED(kPick, OnPick)
ON_BN_CLICKED(kHelp, OnHelp)
END_MESSAGE_MAP()

reb040wDlg::reb040wDlg(int format, TrebsiteArray* sites, const CString& alignment, CWnd* parent)
    : CDialog(reb::kWriteReb040Template, parent), m_format(format), m_sites(sites), m_current(alignment) {}

CString reb040wDlg::rightText(const reb::AxisChoice& choice) {
  return choice.kennzahl + L" [" + choice.alignment + L"]";
}

bool reb040wDlg::isChosen(const CString& site, const CString& alignment) const {
  for (const reb::AxisChoice& c : m_chosen)
    if (c.site == site && c.alignment == alignment) return true;
  return false;
}

BOOL reb040wDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  using reb::getMessageTableText;
  SetWindowText(getMessageTableText(m_format == 0 ? 120 : 123));
  for (const auto& [control, message] : {std::pair{IDCANCEL, 7}, {kHelp, 130}, {kFileGroup, 121},
                                         {kSettingsGroup, 102}, {kLeftLabel, 227}, {kRightLabel, 228}})
    SetDlgItemText(control, getMessageTableText(message));
  reb::setDialogPictures(this, kPictures, m_bitmaps);
  SetDlgItemText(kFile, m_file);

  CListBox* left = list(this, kLeft);
  CListBox* right = list(this, kRight);
  left->ResetContent();
  right->ResetContent();
  m_left.clear();
  for (INT_PTR s = 0; s < m_sites->GetSize(); ++s) {
    const trebsite& site = *(*m_sites)[s];
    for (INT_PTR a = 0; a < site.alignments.GetSize(); ++a) {
      const CString& name = site.alignments[a]->name;
      // Without this test a reopened dialog would offer a chosen alignment a second time.
      if (isChosen(site.name, name)) continue;
      left->AddString(name);
      m_left.push_back({site.name, name});
    }
  }
  // The right list keeps the order in which the alignments were chosen.
  for (const reb::AxisChoice& c : m_chosen) right->AddString(rightText(c));

  // Stays 0, the first entry, when m_current is empty or no longer in the left list. With an empty
  // m_currentSite the first entry of that name matches, whatever its site.
  int selected = 0;
  for (size_t i = 0; i < m_left.size(); ++i) {
    const bool sameSite = m_currentSite.IsEmpty() || m_left[i].site == m_currentSite;
    if (!m_current.IsEmpty() && m_left[i].alignment == m_current && sameSite) {
      selected = static_cast<int>(i);
      break;
    }
  }
  if (!m_left.empty()) left->SetCurSel(selected);
  return TRUE;
}

void reb040wDlg::OnChooseFile() {
  reb::browseIntoEdit(this, kFile, false, m_format == 0 ? L"040" : L"050", m_format == 0 ? L"K40" : L"D50");
}

void reb040wDlg::OnChoose() {
  CListBox* left = list(this, kLeft);
  const int i = left->GetCurSel();
  // GetCurSel gives a negative value when nothing is selected.
  if (i < 0 || i >= static_cast<int>(m_left.size())) return;
  CStringArray given;
  for (const reb::AxisChoice& c : m_chosen) given.Add(c.kennzahl);
  KZdefDlg kennzahl(m_left[static_cast<size_t>(i)].alignment, &given, this);
  INT_PTR answer = IDCANCEL;
  {
    CResourceModuleScope ownResources(pwin::thisModule());
    answer = kennzahl.DoModal();
  }
  if (answer != IDOK) return;
  // A copy, because the erase below removes the element before the entry is used.
  const Entry entry = m_left[static_cast<size_t>(i)];
  left->DeleteString(static_cast<UINT>(i));
  m_left.erase(m_left.begin() + i);
  m_chosen.push_back({entry.site, entry.alignment, kennzahl.m_kennzahl});
  list(this, kRight)->AddString(rightText(m_chosen.back()));
  // The selection moves to the entry that took the freed place, or to the new last one: taking
  // index 1 of 5 selects 1 again, taking index 4 selects 3.
  if (!m_left.empty()) left->SetCurSel(i < static_cast<int>(m_left.size()) ? i : static_cast<int>(m_left.size()) - 1);
}

void reb040wDlg::OnGiveBack() {
  CListBox* right = list(this, kRight);
  const int i = right->GetCurSel();
  if (i < 0 || i >= static_cast<int>(m_chosen.size())) return;
  const reb::AxisChoice choice = m_chosen[static_cast<size_t>(i)];
  right->DeleteString(static_cast<UINT>(i));
  m_chosen.erase(m_chosen.begin() + i);
  // The alignment goes to the end of the left list, not to its former place, in box and vector
  // alike. Its Kennzahl is dropped with the erased choice.
  list(this, kLeft)->AddString(choice.alignment);
  m_left.push_back({choice.site, choice.alignment});
}

void reb040wDlg::OnPick() {
  // The file name has to be read while the edit control still exists; OnInitDialog puts it back
  // when the dialog is shown again. No entry is checked here, unlike in OnOK.
  GetDlgItemText(kFile, m_file);
  m_action = kActionPick;
  EndDialog(IDOK);
}

void reb040wDlg::OnHelp() { reb::showHelpTopic(m_format == 0 ? L"004_001" : L"004_002"); }

void reb040wDlg::storeCurrent() {
  const int i = list(this, kLeft)->GetCurSel();
  if (i >= 0 && i < static_cast<int>(m_left.size())) {
    m_currentSite = m_left[static_cast<size_t>(i)].site;
    m_current = m_left[static_cast<size_t>(i)].alignment;
  } else {
    m_currentSite.Empty();
    m_current.Empty();
  }
}

void reb040wDlg::OnOK() {
  GetDlgItemText(kFile, m_file);
  storeCurrent();
  if (m_file.IsEmpty()) return reb::refuseEntry(158);
  // An empty right list is accepted as long as an alignment is selected on the left, which is why
  // storeCurrent has to run first. A refusal leaves the dialog open.
  if (m_chosen.empty() && m_current.IsEmpty()) return reb::refuseEntry(188);
  if (reb::canReadFile(m_file)) {
    CString question;
    question.Format(reb::getMessageTableText(135), m_file.GetString());
    if (MessageBox(question, nullptr, MB_OKCANCEL | MB_ICONWARNING) != IDOK) return;
  }
  m_action = kActionRun;
  EndDialog(IDOK);
}
