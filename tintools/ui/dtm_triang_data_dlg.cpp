/*
 * Edits the annotation settings on a working copy. OnInitDialog loads the copy, DoDataExchange
 * moves it to and from the controls, and OnOK writes it to the caller's settings once all fields
 * are valid. Cancel leaves those settings untouched, and the settings object must outlive the
 * dialog.
 */
#include "tintools/ui/dtm_triang_data_dlg.h"

#include "mfc/ddx.h"
#include "win/dialog_template.h"

namespace {

pwin::DialogTemplate dialogTemplate() {
  using namespace pwin::ctl;
  pwin::DialogTemplate t;
  t.id = 102;
  t.caption = L"DGM Dreiecksbeschriftung";
  t.cx = 230;
  t.cy = 160;
  t.controls = {groupBox(-1, L"Sichtbarkeit", 7, 7, 216, 56),
                checkBox(100, L"Dreiecksnummer anzeigen", 14, 19, 200, 10),
                checkBox(101, L"Eckennummer anzeigen", 14, 32, 200, 10),
                checkBox(102, L"Eckenhöhe anzeigen", 14, 45, 200, 10),
                label(-1, L"Texthöhe Dreiecksnummer", 7, 72, 120, 8),
                edit(103, 130, 70, 60, 12),
                label(-1, L"Texthöhe Eckentext", 7, 88, 120, 8),
                edit(104, 130, 86, 60, 12),
                checkBox(106, L"Benutze REB/OKSTRA Nummerierung (langsamer)", 7, 106, 216, 10),
                checkBox(107, L"Benutze farbige Tiefenzahlen", 7, 120, 216, 10),
                defPushButton(IDOK, L"OK", 116, 140, 50, 14),
                pushButton(IDCANCEL, L"Cancel", 173, 140, 50, 14)};
  return t;
}

}  // namespace

CDTMTriangDataDlg::CDTMTriangDataDlg(tintools::DtmToolsSettings* settings, CWnd* parent)
    : m_settings(settings), m_edited(*settings) {
  InitModalIndirect(dialogTemplate(), parent);
}

BOOL CDTMTriangDataDlg::OnInitDialog() {
  // Copied again on opening, so changes made to the settings since construction show up.
  m_edited = *m_settings;
  return CDialog::OnInitDialog();
}

void CDTMTriangDataDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, 100, m_edited.showTriangleNumbers);
  DDX_Check(dx, 101, m_edited.showCornerNumbers);
  DDX_Check(dx, 102, m_edited.showCornerHeights);
  DDX_Text(dx, 103, m_edited.numberTextHeight);
  // A range check directly follows the exchange of its own field, since MFC returns the focus to
  // the control exchanged last when a check fails.
  DDV_MinMaxDouble(dx, m_edited.numberTextHeight, 0.0, 1000.0);
  DDX_Text(dx, 104, m_edited.cornerTextHeight);
  DDV_MinMaxDouble(dx, m_edited.cornerTextHeight, 0.0, 1000.0);
  DDX_Check(dx, 106, m_edited.useRebNumbering);
  DDX_Check(dx, 107, m_edited.colouredDepthNumbers);
}

void CDTMTriangDataDlg::OnOK() {
  // The exchange fills m_edited field by field: with 5 in field 103 and 2000 in field 104, the 5
  // is already stored when the second check fails. The copy undoes that.
  tintools::DtmToolsSettings before = m_edited;
  if (!UpdateData(TRUE)) {
    m_edited = before;
    return;
  }
  m_edited.version = 2;
  // valuesRead has no control in the dialog, so the target's own value is carried across the
  // whole-struct copy.
  const int valuesRead = m_settings->valuesRead;
  *m_settings = m_edited;
  m_settings->valuesRead = valuesRead;
  EndDialog(IDOK);
}
