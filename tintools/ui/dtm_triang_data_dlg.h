// The annotation settings of one surface (dialog 102).
#pragma once

#include "mfc/dialog.h"
#include "tintools/core/annotation.h"

class CDTMTriangDataDlg : public CDialog {
 public:
  explicit CDTMTriangDataDlg(tintools::DtmToolsSettings* settings, CWnd* parent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

 private:
  tintools::DtmToolsSettings* m_settings;
  // The controls' values; the record takes them only once all of them are valid.
  tintools::DtmToolsSettings m_edited;
};
