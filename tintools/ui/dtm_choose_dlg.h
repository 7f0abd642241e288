// The list of the drawing's TIN surfaces to choose one from (dialog 103).
#pragma once

#include <memory>
#include <vector>

#include "mfc/dialog.h"
#include "mfc/image_list.h"
#include "mfc/list_ctrl.h"

struct SurfaceListEntry {
  int position = 0;  // in the civil document's surfaces collection
  CString name;
  CString description;
};

class CDTMChooseDlg : public CDialog {
 public:
  explicit CDTMChooseDlg(CWnd* parent = nullptr);

  void addEntry(int position, const CString& name, const CString& description);
  // The entry position of the chosen row, -1 for none.
  int chosen() const { return m_chosen; }
  // The item data of the first selected row, or -1.
  int selectedPosition() const;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnClickList(NMHDR* header, LRESULT* result);
  void OnDoubleClickList(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  CListCtrl m_list;
  CImageList m_images;
  std::vector<std::unique_ptr<SurfaceListEntry>> m_entries;
  int m_chosen = -1;
};
