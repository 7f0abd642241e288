// The German, Austrian and Swiss road-category dialogs on the category frame.
#pragma once

#include "lanes/ui/category_frame_dlg.h"

namespace lanes {
// Resource ids of the dialog templates that the constructors hand to the frame.
inline constexpr UINT kCategoryDeuTemplate = 250;
inline constexpr UINT kCategoryATemplate = 251;
inline constexpr UINT kCategoryChTemplate = 252;
}  // namespace lanes

// The set decides which categories are offered, and set and category together decide the speeds.
// The three public indexes hold the current choice and are what writeCountryPart stores.
class categoryVELMDEUDlg : public lanes::categoryFrameDlg {
 public:
  categoryVELMDEUDlg(const CString& site, const CString& alignment, const CString& profile, CPtrArray* sites,
                     CWnd* parent = nullptr);

  // 0 for the older set, 1 for the newer one; categoryIndex counts within that set, so the same
  // index can mean another category after a switch.
  int newStandards = 0;
  int categoryIndex = 0;
  // Position in speeds(), reset to 0 when the category changes.
  int speedIndex = 0;

 protected:
  void OnCategoryChange();
  void OnSpeedChange();
  void OnOlderSet();
  void OnNewerSet();
  DECLARE_MESSAGE_MAP()

  std::vector<ReportBox> reportBoxes() const override;
  void setTexts() override;
  void writeCountryPart(lanes::tdesignstd& record) override;
  void fillCategoryLists() override;
  void showStoredCategory() override;
  void updateReportControls() override;
  void openParameters(lanes::tdesignstd& record) override;
  const wchar_t* helpTopic() const override { return L"011_002"; }

 private:
  // Speeds of the current set and category, empty when the index fits no category.
  const std::vector<const wchar_t*>& speeds() const;
  void showGuideline();
  void onSetClicked(int clicked);
};

// The speed is the one choice here; no other list depends on it.
class categoryVELMADlg : public lanes::categoryFrameDlg {
 public:
  categoryVELMADlg(const CString& site, const CString& alignment, const CString& profile, CPtrArray* sites,
                   CWnd* parent = nullptr);

  int speedIndex = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnSpeedChange();
  DECLARE_MESSAGE_MAP()

  std::vector<ReportBox> reportBoxes() const override;
  void setTexts() override;
  void writeCountryPart(lanes::tdesignstd& record) override;
  void fillCategoryLists() override;
  void showStoredCategory() override;
  void updateReportControls() override;
  void openParameters(lanes::tdesignstd& record) override;
  const wchar_t* helpTopic() const override { return L"011_003"; }
};

// Road type and location together select the speed list; the separation does not affect it. The
// handlers keep road type 2 from being combined with location 1 or separation 1.
class categoryVELMCHDlg : public lanes::categoryFrameDlg {
 public:
  categoryVELMCHDlg(const CString& site, const CString& alignment, const CString& profile, CPtrArray* sites,
                    CWnd* parent = nullptr);

  // 0 to 2; a stored value outside this range is shown as 0.
  int roadTypeIndex = 0;
  int locationIndex = 0;
  // 0 or 1, stored as bit 1 beside the location in bit 0.
  int separationIndex = 0;
  int speedIndex = 0;

 protected:
  void OnRoadTypeChange();
  void OnLocationChange();
  void OnSpeedChange();
  void OnSeparationChange();
  DECLARE_MESSAGE_MAP()

  std::vector<ReportBox> reportBoxes() const override;
  void setTexts() override;
  void writeCountryPart(lanes::tdesignstd& record) override;
  void fillCategoryLists() override;
  void showStoredCategory() override;
  void updateReportControls() override;
  void openParameters(lanes::tdesignstd& record) override;
  const wchar_t* helpTopic() const override { return L"011_004"; }

 private:
  void refillSpeeds();
};
