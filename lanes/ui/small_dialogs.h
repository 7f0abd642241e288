// The small dialogs of the lanes plug-in: the country choice, the site-and-alignment
// choice and the product-information box; the colour swatch is the shared one.
#pragma once

#include "common/ui/color_static.h"
#include "mfc/coll.h"
#include "mfc/ui.h"

namespace lanes {

// Opens the kit's help file at a topic, owned by the window.
void openHelpTopic(CWnd* owner, const wchar_t* topic);

class countryDlg : public CDialog {
 public:
  countryDlg(const CStringArray& names, const CString& current, CWnd* parent);
  CString m_result;  // the chosen name after OK

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  CStringArray m_names;
};

class siteDlg : public CDialog {
 public:
  siteDlg(const CString& site, const CString& alignment, const CPtrArray& sites, CWnd* parent);
  CString m_site, m_alignment;
  int m_action = 0;  // 1 chosen, 2 pick in the drawing
  int m_siteIndex = -1, m_alignmentIndex = -1;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPick();
  void OnHelp();
  void OnSiteChange();
  void OnAlignmentChange();
  DECLARE_MESSAGE_MAP()

 private:
  void fillAlignments();
  const CPtrArray& m_sites;
  CToolTipCtrl m_tips;
  CBitmap m_pictures[3];  // pick, site, alignment
};

class pverDlg : public CDialog {
 public:
  pverDlg(const CStringArray& texts, CWnd* parent);
  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  BOOL OnInitDialog() override;

 private:
  CStringArray m_texts;
  bool m_down[256] = {};
  CBitmap m_picture;
};

using velm::CMyColorStatic;

}  // namespace lanes
