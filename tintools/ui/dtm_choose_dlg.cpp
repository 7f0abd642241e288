/*
 * Shows the surfaces handed to addEntry as a two-column list and keeps the position of the one
 * picked. Entries have to be added before DoModal, because OnInitDialog turns them into rows. Each
 * row carries its entry's position as item data, and the click handlers and OnOK copy that into
 * m_chosen, which the caller reads once the dialog has closed.
 */
#include "tintools/ui/dtm_choose_dlg.h"

#include "mfc/ddx.h"
#include "mfc/gdi_objects.h"
#include "win/dialog_template.h"

namespace {

constexpr int kListId = 110;
constexpr UINT kSurfaceBitmap = 104;

pwin::DialogTemplate dialogTemplate() {
  using namespace pwin::ctl;
  pwin::DialogTemplate t;
  t.id = 103;
  t.caption = L"Trianguliertes DGM wählen...";
  t.cx = 260;
  t.cy = 170;
  t.controls = {listView(kListId, 7, 7, 246, 134).withStyle(LVS_REPORT | LVS_SORTASCENDING),
                defPushButton(IDOK, L"OK", 146, 149, 50, 14), pushButton(IDCANCEL, L"Cancel", 203, 149, 50, 14)};
  return t;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDTMChooseDlg, CDialog)
ON_NOTIFY(NM_CLICK, kListId, OnClickList)
ON_NOTIFY(NM_DBLCLK, kListId, OnDoubleClickList)
END_MESSAGE_MAP()

CDTMChooseDlg::CDTMChooseDlg(CWnd* parent) { InitModalIndirect(dialogTemplate(), parent); }

void CDTMChooseDlg::addEntry(int position, const CString& name, const CString& description) {
  m_entries.push_back(std::make_unique<SurfaceListEntry>(SurfaceListEntry{position, name, description}));
}

void CDTMChooseDlg::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, kListId, m_list); }

BOOL CDTMChooseDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1);
  CBitmap bitmap;
  // The picture comes with the module's resources; without them the rows go without.
  if (bitmap.LoadBitmap(kSurfaceBitmap)) m_images.Add(&bitmap, RGB(0, 0, 0));
  m_list.SetImageList(&m_images, LVSIL_SMALL);
  CRect rect;
  m_list.GetWindowRect(&rect);
  m_list.InsertColumn(0, L"DGM Name", LVCFMT_LEFT, rect.Width() / 2 - 6);
  m_list.InsertColumn(1, L"Beschreibung", LVCFMT_LEFT, rect.Width() / 2);
  for (size_t i = 0; i < m_entries.size(); ++i) {
    const SurfaceListEntry& e = *m_entries[i];
    // The list sorts by name, so the row returned can differ from i: after B, an entry A lands in
    // row 0. The description and the position must go to that row.
    const int row = m_list.InsertItem(int(i), e.name.GetString(), 0);
    m_list.SetItemText(row, 1, e.description.GetString());
    m_list.SetItemData(row, DWORD_PTR(e.position));
  }
  m_list.SetFocus();
  if (m_list.GetItemCount() > 0) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // FALSE tells the dialog manager to leave the focus where SetFocus put it.
  return FALSE;
}

int CDTMChooseDlg::selectedPosition() const {
  POSITION p = m_list.GetFirstSelectedItemPosition();
  if (p == nullptr) return -1;
  return int(m_list.GetItemData(m_list.GetNextSelectedItem(p)));
}

void CDTMChooseDlg::OnClickList(NMHDR*, LRESULT* result) {
  // A click beside the rows can clear the selection, and the choice then goes back to -1.
  m_chosen = selectedPosition();
  *result = 0;
}

void CDTMChooseDlg::OnDoubleClickList(NMHDR*, LRESULT* result) {
  m_chosen = selectedPosition();
  *result = 0;
  // A double click that hits no row leaves the dialog open.
  if (m_chosen != -1) EndDialog(IDOK);
}

void CDTMChooseDlg::OnOK() {
  // Covers a choice made by keyboard or the preselected first row, where no click has set
  // m_chosen.
  m_chosen = selectedPosition();
  CDialog::OnOK();
}
