// The further national category dialogs: Austria, the Czech Republic, Germany with a
// user-defined category, Croatia and Serbia-Montenegro, Hungary, Poland, Russia and
// Slovenia. No command opens them; a caller shows them like the frame dialogs.
//
// They are one dialog, nationalCategoryDlg, on the reduced frame (site and alignment
// only, no report boxes), shaped by a table per country (categoryADlg, categoryCZDlg,
// ... below): the lists it offers and what each depends on, the texts that follow the
// choice, how a stored choice is read back and how a choice fills the design record.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "lanes/ui/category_frame_dlg.h"

namespace lanes {

// The controls of the reduced frame's category group, as the templates lay them out:
// rows of a label and a list, the area's two radio buttons and the fields some
// countries add.
enum NationalControl : int {
  kFirstLabel = 216,
  kFirstList = 217,
  kSecondLabel = 218,
  kSecondList = 219,
  kThirdLabel = 222,
  kThirdList = 259,
  kFourthLabel = 221,
  kFourthList = 220,
  kOutsideRadio = 234,
  kSettlementRadio = 235,
  kCroatianSpeed = 234,       // shows the speed of category and terrain
  kGuidelineText = 248,       // Germany: the guideline the category belongs to
  kSpeedLabel = 248,          // Russia and Slovenia
  kRussianSpeed = 223,
  kRussianDescription = 262,  // a settlement category's description
  kSlovenianSpeed = 268,      // the speed the user types
  kSideButton = 225,          // Help in Poland and Russia, the standard's picture in Slovenia
  kReducedHelp = 220,
};

// What a national dialog lets the user choose; each choice is an index into its list.
enum class Choice { kArea, kFunction, kCategory, kTerrain, kSpeed, kProjectSpeed, kLaneCount, kClimaticZone, kSlopeType };
inline constexpr int kChoiceCount = 9;
inline constexpr unsigned choiceBit(Choice c) { return 1u << static_cast<int>(c); }

struct NationalChoices {
  std::array<int, kChoiceCount> index{};
  CString typedSpeed;  // Slovenia: the speed in its field

  int& operator[](Choice c) { return index[static_cast<size_t>(c)]; }
  int operator[](Choice c) const { return index[static_cast<size_t>(c)]; }
};

// One list of a national dialog.
struct ChoiceList {
  Choice choice;
  int list;
  int label;          // its label control
  int labelMessage;   // the label's text, 0 to keep the template's
  std::vector<CString> (*items)(const NationalChoices&);
  unsigned dependsOn;  // choiceBit()s whose change refills it (its first entry then chosen)
};

// A text the dialog shows for the choice; set again when the user changes a choice of
// `follows` (not when a change of another choice refills that list).
struct ShownText {
  int control;
  CString (*text)(const NationalChoices&);
  unsigned follows;
};

struct NationalDialogShape {
  UINT templateId;
  int (*caption)();  // message number of the caption; 0 keeps the template's
  bool areaRadios = false;
  std::vector<ChoiceList> lists;  // in the order a change passes on to the later ones
  std::vector<ShownText> texts;
  std::vector<std::pair<int, int>> labels;  // further controls and their messages
  int helpButton = kReducedHelp;
  std::vector<int> outsideOnly;  // shown only while the area is "outside settlements"
  int typedSpeed = 0;            // the field of a typed design speed, 0 for none
  bool germanUserCategory = false;
  // The choice the alignment's record stores (null: no alignment chosen; the record may
  // be put right, as Slovenia does a negative speed).
  void (*stored)(talignment* chosen, NationalChoices& choices);
  // The country's part of filling the design record.
  void (*write)(tdesignstd& record, const NationalChoices& choices);
};

class nationalCategoryDlg : public categoryFrameDlg {
 public:
  nationalCategoryDlg(const NationalDialogShape& shape, const CString& site, const CString& alignment,
                      CPtrArray* sites, CWnd* parent);

  const NationalChoices& choices() const { return m_choices; }

 protected:
  std::vector<ReportBox> reportBoxes() const override { return {}; }
  void updateReportControls() override {}
  void setTexts() override;
  void fillCategoryLists() override {}
  void showStoredCategory() override;
  void writeCountryPart(tdesignstd& record) override;
  void openParameters(tdesignstd& record) override;
  const wchar_t* helpTopic() const override { return nullptr; }
  bool alwaysModified() const override;

  void OnOK() override;
  void OnListChange(UINT id);
  void OnArea();
  void OnSideButton();
  void OnParametersChecked();
  void OnPickChecked();
  DECLARE_MESSAGE_MAP()

 private:
  const ChoiceList* listOf(Choice choice) const;
  // Refills the lists that depend on what changed (first entries chosen) and shows the
  // texts that follow the user's change.
  void passOn(unsigned userChanged);
  void showArea();
  // Slovenia: the typed speed must lie in the table's range; told otherwise.
  bool speedAccepted();

  const NationalDialogShape& m_shape;
  NationalChoices m_choices;
};

// The tables of the eight dialogs.
extern const NationalDialogShape categoryADlg, categoryCZDlg, categoryDEUDlg, categoryHRVDlg, categoryHUNDlg,
    categoryPOLDlg, categoryRUDlg, categorySLODlg;

// The dialog of a country code ("A", "CZ", "DEU", "HRV", "SCG", "HUN", "POL", "RU",
// "SLO"), parented by the host's main window unless a parent is given; null for another
// code.
std::unique_ptr<categoryFrameDlg> makeNationalCategoryDialog(const CString& country, CPtrArray* sites,
                                                             CWnd* parent = nullptr);

}  // namespace lanes
