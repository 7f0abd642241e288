// CReportDialog: what the three report dialogs share: the output choice (base path in
// edit 100 with its tooltip, browse button 233, the three form boxes 274 to 276), the
// captions read from the catalogue, the bitmaps with the themed picture buttons, the civil
// connection with its site list, the alignment pick and the Help button. A dialog ends
// with the id of a pick button so that the command can pick in the drawing and show it
// again; every showing rebuilds the window from the state.
#pragma once

#include <span>
#include <vector>

#include "common/core/civil_records.h"
#include "common/ui/image_button.h"
#include "grdx/automation/land_interfaces.h"
#include "mfc/dialog.h"
#include "mfc/gdi_objects.h"
#include "mfc/tooltip_ctrl.h"
#include "common/ui/exchange_dialog_support.h"
#include "report/plugin/report_output.h"

class CComboBox;

namespace report {

enum : int {
  kOutputPath = 100,
  kOutputGroup = 230,
  kBrowse = 233,
  kTextBox = 274,
  kSheetBox = 275,
  kHtmlBox = 276,
  kSelectionGroup = 228,
  kSiteLabel = 264,
  kAlignmentLabel = 265,
  kSiteList = 261,
  kAlignmentList = 263,
  kPickAlignment = 126,
};

class CReportDialog : public CDialog {
 public:
  // helpTopic: the topic the Help button shows.
  CReportDialog(UINT templateId, const wchar_t* helpTopic, CWnd* parent);
  // Gives the civil connection and the site tree back when the dialog holds them.
  ~CReportDialog() override;

  // The civil connection, held from the first showing on (m_connected) until the
  // dialog ends; the document and database are borrowed from it.
  bool m_connected = false;
  IGrdxDocument* m_document = nullptr;
  IGrdxDatabase* m_database = nullptr;

  // The base path, as typed or browsed; the three forms as chosen at OK.
  OutputChoice m_output;
  // The site tree without the sites that hold no alignment; the sites' first, with an
  // empty name, holds the alignments of no site.
  TsiteArray m_sites;
  CString m_siteName;  // empty: the alignments of no site
  CString m_alignmentName;
  int m_site = -1, m_alignment = -1;
  // The alignment list's text at OK.
  CString m_alignmentNameAtOk;

 protected:
  // The captions every report dialog has (Cancel 4, Help 5, site label 103, alignment
  // label 104) and the dialog's own (control, message); the form boxes checked again,
  // the path and its tip.
  void initOutput(std::initializer_list<std::pair<int, int>> captions);
  void setPictures(std::span<const reb::DialogPicture> pictures);
  void readFormChoice();
  // Sets OK's state from the dialog's own rule.
  virtual bool okAllowed() const = 0;
  void updateOk();

  // OK: the alignment list's text and the form choice; a dialog that reads more at OK
  // reads it, then calls this.
  void OnOK() override;
  void OnBrowse();
  void OnPathChange();
  // Ends the dialog for the command to pick an alignment.
  void OnPickAlignment();
  void OnHelp();
  DECLARE_MESSAGE_MAP()

  CComboBox* list(int id) const;
  // The site and alignment lists from the chosen names (the first entry where a name is
  // not there); the names become the chosen entries'.
  void fillSitesAndAlignments();
  // A new site chosen in its list: its alignments, the first chosen.
  void takeSite();
  // The alignment chosen in its list.
  void takeAlignment();
  // Reads a list's choice into its index and its text.
  void takeChoice(int id, int& index, CString& name) const;
  // The chosen alignment's record, or null.
  talignment* chosenAlignment() const;
  // The chosen list entry's text; empty with nothing chosen.
  CString selectedText(int id) const;
  // Fills a list with the names and chooses the one equal to name (exactly), else the
  // first; the index, -1 when empty.
  int fillNames(int id, const std::vector<CString>& names, const CString& name);

  CToolTipCtrl m_tooltip;
  CBitmap m_bitmaps[8];
  velm::CImageButtonWithStyle m_buttons[3];  // the two pick buttons and browse

 private:
  const wchar_t* m_helpTopic;
};

// The site records without an alignment are deleted and taken out of the tree.
void dropSitesWithoutAlignments(TsiteArray& sites);

}  // namespace report
