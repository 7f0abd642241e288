// The frame every road-category dialog is built on: site, alignment and profile
// chooser over the site tree, pick button, report check boxes, the country's category
// controls, the parameter button, Help, OK and Cancel. A country dialog supplies its
// part of filling the design record and of showing a stored choice.
#pragma once

#include <vector>

#include "lanes/core/standards_record.h"
#include "mfc/dialog.h"
#include "mfc/gdi_objects.h"
#include "mfc/tooltip_ctrl.h"

class CComboBox;

namespace lanes {

// Control ids the frames share.
enum FrameControl : int {
  kSiteList = 261,
  kPickButton = 231,
  kParameterButton = 224,
  kHelpButton = 220,
  kHorizontalBox = 236,
  kVerticalBox = 237,
  kCrossFallBox = 238,
};

class categoryFrameDlg : public CDialog {
 public:
  enum : int { kActionNone = 0, kActionCheck = 1, kActionPick = 2 };

  // sites: the tsite records the caller collected; borrowed, edited in place.
  categoryFrameDlg(UINT templateId, const CString& site, const CString& alignment, const CString& profile,
                   CPtrArray* sites, CWnd* parent);

  CPtrArray* sites;
  CString siteName;
  CString alignmentName;
  CString profileName;
  int siteIndex = -1;
  int alignmentIndex = -1;
  int profileIndex = -1;
  int checkAction = kActionNone;
  int reportFlags = kAllReportFlags;
  tdesignstd ownRecord;

  // Takes the choice shown into the chosen alignment's record (or ownRecord) and sets
  // the alignment's modified flag when any text changed.
  void fillDesignRecord();

 protected:
  struct ReportBox {
    int control;
    int flag;
  };

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSiteChange();
  void OnList262();
  void OnList263();
  void OnPick();
  void OnParameters();
  void OnHelpButton();
  void OnReportBox();
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

  // The country's parts.
  virtual std::vector<ReportBox> reportBoxes() const = 0;
  virtual void setTexts() = 0;
  virtual void writeCountryPart(tdesignstd& record) = 0;
  virtual void fillCategoryLists() = 0;
  virtual void showStoredCategory() = 0;
  virtual void updateReportControls() = 0;
  virtual void openParameters(tdesignstd& record) = 0;
  // The help topic, or null for the help file's start page.
  virtual const wchar_t* helpTopic() const = 0;

  // A choice the user types into the parameters counts as a change every time.
  virtual bool alwaysModified() const { return false; }
  // Texts of the frame's own controls; P X (Y) texts of the indented check boxes.
  void setFrameTexts(int captionMessage);
  CString threeMessageText(int p, int x, int y) const;
  // Enables the lists and the pick button by the section boxes, the indented boxes by
  // the horizontal box.
  void enableByReportBoxes(std::initializer_list<int> horizontalChecks);

  talignment* chosenAlignment() const;
  tdesignstd chosenRecord() const;  // the chosen alignment's record, or ownRecord
  CComboBox* combo(int id) const;
  // Refills a list with the texts and selects the entry (none when out of range).
  void fillList(int id, const std::vector<const wchar_t*>& items, int selection);

  int m_alignmentList = 263;
  int m_profileList = 262;  // 0: the reduced frame, which has no profile chooser

 private:
  void onAlignmentChange();
  void onProfileChange();
  void fillAlignments();
  void fillProfiles();
  void updateTips(std::initializer_list<int> lists);

  CBitmap m_bitmaps[4];
  CToolTipCtrl m_tooltip;
};

// "Last entry that equals the text, else 0" as the dialogs select a stored value.
int lastIndexOf(const std::vector<const wchar_t*>& items, const CString& text);

}  // namespace lanes
