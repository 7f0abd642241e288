/*
 * Runs the road-category dialogs of several countries with one class, driven by a constant shape
 * per country. A shape gives the caption, the lists with the choices they depend on, the derived
 * texts, and two functions that read a stored record into m_choices and write m_choices back.
 * showStoredCategory loads the choices and fills the controls, passOn refreshes what depends on a
 * choice the user changed, and writeCountryPart hands the result to the frame when it stores the
 * record. Choices are list indexes, so the order of entries in a list is part of the stored data.
 */
#include "lanes/ui/category_national_dlgs.h"

#include "lanes/core/standards_national_tables.h"
#include "lanes/core/standards_tables.h"
#include "lanes/plugin/messages.h"
#include "lanes/plugin/module_state.h"
#include "lanes/ui/main_window.h"
#include "lanes/ui/param_dlg.h"
#include "lanes/ui/pic_dlg.h"
#include "mfc/afx_message_box.h"
#include "mfc/combo_box.h"

namespace lanes {

namespace {

using Items = std::vector<CString>;

Items messages(std::initializer_list<int> numbers) {
  Items texts;
  for (int n : numbers) texts.push_back(getMessageText(n));
  return texts;
}

Items texts(const std::vector<const wchar_t*>& list) { return Items(list.begin(), list.end()); }

// Turns a choice back into the text that the parameter functions take. An index of -1, as
// GetCurSel gives without a selection, yields an empty text.
CString itemAt(const Items& items, int index) {
  return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)] : CString();
}

// A stored index, or 0 when it lies outside the list.
int storedIndex(const CString& text, int count) {
  // With a count of 3, a stored 2 stays 2, while 3 or -1 becomes 0.
  const int v = recordInteger(text);
  return v >= 0 && v < count ? v : 0;
}

constexpr unsigned kArea = choiceBit(Choice::kArea);
constexpr unsigned kFunction = choiceBit(Choice::kFunction);
constexpr unsigned kCategory = choiceBit(Choice::kCategory);
constexpr unsigned kTerrain = choiceBit(Choice::kTerrain);

// The area and category a record stores, taken only when both are valid.
bool storedAreaAndCategory(const CString (&r)[kStandardValueCount], NationalChoices& c, int (*categoryCount)(int area)) {
  // The area is tested first because categoryCount is asked only for 0 or 1. On failure c is left
  // untouched, so callers that have just reset it keep their defaults. For Hungary, area 1 with
  // category 5 is taken, but with category 6 both values are dropped, since an index means nothing
  // without its area.
  const int area = recordInteger(r[kRoadType]), category = recordInteger(r[kRoadCategory]);
  if (!((area == 0 || area == 1) && category >= 0 && category < categoryCount(area))) return false;
  c[Choice::kArea] = area;
  c[Choice::kCategory] = category;
  return true;
}

// Austria -----------------------------------------------------------------------------

Items austrianItems(const NationalChoices&) { return texts(austrianSpeeds()); }

// Czech Republic ----------------------------------------------------------------------

Items czechSpeedItems(const NationalChoices& c) { return texts(czechSpeeds(c[Choice::kCategory], c[Choice::kTerrain])); }

// Germany ------------------------------------------------------------------------------

Items germanCategoryItems(const NationalChoices&) {
  // The user category goes last, and its position must equal kGermanUserCategory, because the
  // selected index is compared with that constant elsewhere.
  Items names;
  for (const CategoryChoice& c : germanCategories(0)) names.push_back(c.name);
  names.push_back(getMessageText(19440));
  return names;
}
Items germanSpeedItems(const NationalChoices& c) { return texts(germanTableSpeeds(c[Choice::kCategory])); }
CString germanGuideline(const NationalChoices& c) {
  const int category = c[Choice::kCategory];
  const int m = category == kGermanUserCategory ? 19440 : germanGuidelineMessage(0, category);
  return m ? getMessageText(m) : CString();
}

// Hungary ------------------------------------------------------------------------------

int hungarianCategoryCount(int) { return 6; }
// Both areas have six entries, which is why hungarianCategoryCount can ignore its argument.
Items hungarianCategoryItems(const NationalChoices& c) {
  return c[Choice::kArea] == 1 ? messages({410, 411, 412, 413, 414, 415}) : messages({369, 370, 371, 372, 373, 374});
}
Items hungarianSpeedItems(const NationalChoices& c) {
  return texts(hungarianSpeeds(c[Choice::kArea], c[Choice::kCategory]));
}

// Poland -------------------------------------------------------------------------------

Items polishCategoryItems(const NationalChoices& c) {
  // The list for area 1 lacks message 410, so the same index names different categories: index 0
  // is message 411 there and 410 in the other area.
  return c[Choice::kArea] == 1 ? messages({411, 412, 413, 414, 415, 416})
                               : messages({410, 411, 412, 413, 414, 415, 416});
}
Items polishDesignItems(const NationalChoices& c) {
  return texts(polishDesignSpeeds(c[Choice::kArea], c[Choice::kCategory]));
}
Items polishProjectItems(const NationalChoices& c) {
  return texts(polishProjectSpeeds(c[Choice::kArea], c[Choice::kCategory]));
}

// Russia -------------------------------------------------------------------------------

Items russianCategoryItems(const NationalChoices& c) {
  return c[Choice::kArea] == 1 ? messages({410, 411, 412, 413, 414, 415, 416, 417})
                               : messages({369, 370, 371, 372, 373, 374});
}
CString russianDescription(const NationalChoices& c) {
  // Only the second area has descriptions, one for each of its eight categories: category 3 shows
  // message 423. The first area and a missing selection give an empty text.
  const int category = c[Choice::kCategory];
  return c[Choice::kArea] == 0 || category < 0 || category > 7 ? CString() : getMessageText(420 + category);
}

// Slovenia -----------------------------------------------------------------------------

Items slovenianCategoryItems(const NationalChoices& c) {
  // The category is an index within its function, not a number across all of them. Message 436 is
  // index 2 under function 0 but index 0 under function 1, so a category must be reset whenever
  // the function changes. A function without a selection gives an empty list.
  switch (c[Choice::kFunction]) {
    case 0: return messages({434, 435, 436});
    case 1: return messages({436, 437});
    case 2: return messages({437, 438});
    case 3: return messages({438, 439});
    default: return {};
  }
}
CString slovenianSpeed(const NationalChoices& c) {
  return slovenianTableSpeed(c[Choice::kFunction], c[Choice::kCategory], c[Choice::kTerrain]);
}

}  // namespace

// The speed is the single choice here. It is stored as text and found again by comparing with the
// table's entries, so a speed that is not in the table shows the first one.
const NationalDialogShape categoryADlg = {
    245,
    [] { return 65000; },
    false,
    {{Choice::kSpeed, kFirstList, kFirstLabel, 19437, austrianItems, 0}},
    {},
    {},
    kReducedHelp,
    {},
    0,
    false,
    [](talignment* a, NationalChoices& c) {
      c[Choice::kSpeed] = a ? lastIndexOf(austrianSpeeds(), a->standard[kDesignSpeed]) : 0;
    },
    [](tdesignstd& r, const NationalChoices& c) {
      fillAustrianTableParameters(r, itemAt(austrianItems(c), c[Choice::kSpeed]));
    },
};

// Terrain has three entries, so index 1 is message 377 here, whereas the four-entry Croatian list
// has 376 at that index. The stored function sets category and terrain before the speed, because
// these two select the speed table in which the stored text is looked up.
const NationalDialogShape categoryCZDlg = {
    258,
    [] { return 65003; },
    false,
    {{Choice::kCategory, kFirstList, kFirstLabel, 19434, [](const NationalChoices&) { return texts(czechCategories()); }, 0},
     {Choice::kTerrain, kSecondList, kSecondLabel, 19435, [](const NationalChoices&) { return messages({375, 377, 378}); },
      0},
     {Choice::kSpeed, kThirdList, kThirdLabel, 19437, czechSpeedItems, kCategory | kTerrain}},
    {},
    {},
    kReducedHelp,
    {},
    0,
    false,
    [](talignment* a, NationalChoices& c) {
      c = NationalChoices();
      if (!a) return;
      c[Choice::kCategory] = storedIndex(a->standard[kRoadCategory], 12);
      c[Choice::kTerrain] = storedIndex(a->standard[kTerrainType], 3);
      c[Choice::kSpeed] = lastIndexOf(czechSpeeds(c[Choice::kCategory], c[Choice::kTerrain]), a->standard[kDesignSpeed]);
    },
    [](tdesignstd& r, const NationalChoices& c) {
      fillCzechParameters(r, c[Choice::kCategory], c[Choice::kTerrain], itemAt(czechSpeedItems(c), c[Choice::kSpeed]));
    },
};

const NationalDialogShape categoryDEUDlg = {
    243,
    [] { return 19404; },
    false,
    {{Choice::kCategory, kFirstList, kFirstLabel, 19434, germanCategoryItems, 0},
     {Choice::kSpeed, kSecondList, kSecondLabel, 19435, germanSpeedItems, kCategory}},
    {{kGuidelineText, germanGuideline, kCategory}},
    {},
    kReducedHelp,
    {},
    0,
    true,
    [](talignment* a, NationalChoices& c) {
      c = NationalChoices();
      if (!a) return;
      // The count is one higher than kGermanUserCategory so that the user category itself still
      // passes as a stored index.
      c[Choice::kCategory] = storedIndex(a->standard[kRoadCategory], kGermanUserCategory + 1);
      c[Choice::kSpeed] = lastIndexOf(germanTableSpeeds(c[Choice::kCategory]), a->standard[kDesignSpeed]);
    },
    [](tdesignstd& r, const NationalChoices& c) {
      fillGermanTableParameters(r, c[Choice::kCategory], itemAt(germanSpeedItems(c), c[Choice::kSpeed]));
    },
};

// Serves two countries, so the caption and the written parameters depend on the standard in force.
// For another standard the caption is 0, and setTexts then leaves the window title alone.
const NationalDialogShape categoryHRVDlg = {
    244,
    [] {
      if (standardInForce.is(Country::kCroatia)) return 65002;
      return standardInForce.is(Country::kSerbiaMontenegro) ? 65008 : 0;
    },
    false,
    {{Choice::kCategory, kFirstList, kFirstLabel, 19434,
      [](const NationalChoices&) { return messages({369, 370, 371, 372, 373, 374}); }, 0},
     {Choice::kTerrain, kSecondList, kSecondLabel, 19435,
      [](const NationalChoices&) { return messages({375, 376, 377, 378}); }, 0}},
    {{kCroatianSpeed,
      [](const NationalChoices& c) { return CString(croatianSpeed(c[Choice::kCategory], c[Choice::kTerrain])); },
      kCategory | kTerrain}},
    {{kThirdLabel, 19437}},
    kReducedHelp,
    {},
    0,
    false,
    [](talignment* a, NationalChoices& c) {
      c = NationalChoices();
      if (!a) return;
      c[Choice::kCategory] = storedIndex(a->standard[kRoadCategory], 6);
      c[Choice::kTerrain] = storedIndex(a->standard[kTerrainType], 4);
      // Looks for the terrain whose table speed equals the stored text. If terrains 1 and 2 both
      // match, 2 remains, and without a match the 0 from the reset stays.
      for (int t = 0; t < 4; ++t)
        if (a->standard[kDesignSpeed] == croatianSpeed(c[Choice::kCategory], t)) c[Choice::kSpeed] = t;
    },
    [](tdesignstd& r, const NationalChoices& c) {
      fillCroatianParameters(r, standardInForce.country, c[Choice::kCategory], c[Choice::kTerrain], c[Choice::kSpeed]);
    },
};

// The speed list names both area and category because both select its table. The category list
// must stand before it, as passOn resets and refills the lists in this order.
const NationalDialogShape categoryHUNDlg = {
    246,
    [] { return 65011; },
    true,
    {{Choice::kCategory, kFirstList, kFirstLabel, 19434, hungarianCategoryItems, kArea},
     {Choice::kSpeed, kSecondList, kSecondLabel, 19435, hungarianSpeedItems, kArea | kCategory}},
    {},
    {{kOutsideRadio, 19490}, {kSettlementRadio, 19491}},
    kReducedHelp,
    {},
    0,
    false,
    [](talignment* a, NationalChoices& c) {
      c = NationalChoices();
      if (!a) return;
      storedAreaAndCategory(a->standard, c, hungarianCategoryCount);
      c[Choice::kSpeed] = lastIndexOf(hungarianSpeeds(c[Choice::kArea], c[Choice::kCategory]), a->standard[kDesignSpeed]);
    },
    [](tdesignstd& r, const NationalChoices& c) {
      fillHungarianParameters(r, c[Choice::kArea], c[Choice::kCategory], itemAt(hungarianSpeedItems(c), c[Choice::kSpeed]));
    },
};

const NationalDialogShape categoryPOLDlg = {
    247,
    [] { return 65006; },
    true,
    {{Choice::kCategory, kFirstList, kFirstLabel, 19434, polishCategoryItems, kArea},
     {Choice::kSpeed, kSecondList, kSecondLabel, 19435, polishDesignItems, kArea | kCategory},
     {Choice::kProjectSpeed, kThirdList, kThirdLabel, 19436, polishProjectItems, kArea | kCategory},
     {Choice::kLaneCount, kFourthList, kFourthLabel, 19493, [](const NationalChoices&) { return messages({418, 419}); },
      0}},
    {},
    {{kOutsideRadio, 19490}, {kSettlementRadio, 19491}},
    kSideButton,
    {},
    0,
    false,
    [](talignment* a, NationalChoices& c) {
      c = NationalChoices();
      if (!a) return;
      // The speeds are looked up only when area and category were valid, since otherwise the
      // tables would be those of the default category and the stored texts would not belong to
      // them. The lane count depends on neither and is read in both cases.
      if (storedAreaAndCategory(a->standard, c, polishCategoryCount)) {
        c[Choice::kSpeed] = lastIndexOf(polishDesignSpeeds(c[Choice::kArea], c[Choice::kCategory]),
                                        a->standard[kDesignSpeed]);
        c[Choice::kProjectSpeed] = lastIndexOf(polishProjectSpeeds(c[Choice::kArea], c[Choice::kCategory]),
                                               a->standard[kProjectSpeed]);
      }
      c[Choice::kLaneCount] = storedIndex(a->standard[kNumLanes], 2);
    },
    [](tdesignstd& r, const NationalChoices& c) {
      fillPolishParameters(r, c[Choice::kArea], c[Choice::kCategory], c[Choice::kLaneCount],
                           itemAt(polishDesignItems(c), c[Choice::kSpeed]),
                           itemAt(polishProjectItems(c), c[Choice::kProjectSpeed]));
    },
};

// Terrain, climatic zone and slope type are listed as controls for the outside area only, so
// showArea hides them together with their labels for a settlement. Their choices stay in m_choices
// and are still passed to the write function. The speed is a derived text here, not a list, so
// nothing is read back from the stored design speed.
const NationalDialogShape categoryRUDlg = {
    248,
    [] { return 65010; },
    true,
    // Terrain, climatic zone and slope type each have a label of their own.
    {{Choice::kCategory, kFirstList, kFirstLabel, 19434, russianCategoryItems, kArea},
     {Choice::kTerrain, kSecondList, kSecondLabel, 19494, [](const NationalChoices&) { return messages({375, 376, 377}); },
      0},
     {Choice::kClimaticZone, kThirdList, kThirdLabel, 19495,
      [](const NationalChoices&) { return Items{L"I", L"II", L"III", L"IV", L"V"}; }, 0},
     {Choice::kSlopeType, kFourthList, kFourthLabel, 19496, [](const NationalChoices&) { return messages({418, 419}); },
      0}},
    {{kRussianDescription, russianDescription, kArea | kCategory},
     {kRussianSpeed,
      [](const NationalChoices& c) {
        return CString(russianSpeed(c[Choice::kArea], c[Choice::kCategory], c[Choice::kTerrain]));
      },
      kArea | kCategory | kTerrain}},
    {{kOutsideRadio, 19490}, {kSettlementRadio, 19491}},
    kSideButton,
    {kSecondLabel, kSecondList, kThirdLabel, kThirdList, kFourthLabel, kFourthList},
    0,
    false,
    [](talignment* a, NationalChoices& c) {
      c = NationalChoices();
      if (!a) return;
      storedAreaAndCategory(a->standard, c, russianCategoryCount);
      c[Choice::kTerrain] = storedIndex(a->standard[kTerrainType], 3);
      c[Choice::kClimaticZone] = storedIndex(a->standard[kClimaticZone], 5);
      c[Choice::kSlopeType] = storedIndex(a->standard[kCrossSlopeType], 2);
    },
    [](tdesignstd& r, const NationalChoices& c) {
      fillRussianParameters(r, c[Choice::kArea], c[Choice::kCategory], c[Choice::kTerrain], c[Choice::kClimaticZone],
                            c[Choice::kSlopeType]);
    },
};

const NationalDialogShape categorySLODlg = {
    239,
    [] { return 65008; },
    false,
    {{Choice::kFunction, kFirstList, kFirstLabel, 19470,
      [](const NationalChoices&) { return messages({430, 431, 432, 433}); }, 0},
     {Choice::kCategory, kSecondList, kSecondLabel, 19475, slovenianCategoryItems, kFunction},
     {Choice::kTerrain, kThirdList, kThirdLabel, 19476,
      [](const NationalChoices&) { return messages({375, 376, 377, 378}); }, 0}},
    // The typed speed gives way to the table's when category or terrain change, not
    // when the function does.
    {{kSlovenianSpeed, slovenianSpeed, kCategory | kTerrain}},
    {{kSpeedLabel, 19473}, {kSideButton, 19457}},
    kReducedHelp,
    {},
    kSlovenianSpeed,
    false,
    [](talignment* a, NationalChoices& c) {
      // Without an alignment the terrain shown stays.
      const int terrain = c[Choice::kTerrain];
      // The reset clears every choice, so the terrain has to be saved before it and put back after
      // it. With no alignment, the speed then comes from function 0 and category 0 at that
      // terrain.
      c = NationalChoices();
      c[Choice::kTerrain] = terrain;
      if (!a) {
        c.typedSpeed = slovenianTableSpeed(0, 0, terrain);
        return;
      }
      const int function = recordInteger(a->standard[kRoadType]), category = recordInteger(a->standard[kRoadCategory]);
      if (function >= 0 && function <= 3 && category >= 0 && category < slovenianCategoryCount(function)) {
        c[Choice::kFunction] = function;
        c[Choice::kCategory] = category;
      }
      c[Choice::kTerrain] = storedIndex(a->standard[kTerrainType], 4);
      // Showing the choice can change the alignment here: a stored speed that reads as negative is
      // replaced in the record by the table's. This must follow the lines above, because
      // slovenianSpeed works from the function, category and terrain just set.
      if (recordNumber(a->standard[kDesignSpeed]) < 0) a->standard[kDesignSpeed] = slovenianSpeed(c);
      c.typedSpeed = a->standard[kDesignSpeed];
    },
    [](tdesignstd& r, const NationalChoices& c) {
      fillSlovenianParameters(r, c[Choice::kFunction], c[Choice::kCategory], c[Choice::kTerrain],
                              recordNumber(c.typedSpeed));
    },
};

// MFC searches this map before the one of the base class, so the parameter and pick buttons reach
// the handlers that check the typed speed first. Those call the frame's own handlers when the
// speed is accepted.
BEGIN_MESSAGE_MAP(nationalCategoryDlg, categoryFrameDlg)
ON_CONTROL_RANGE(CBN_SELCHANGE, kFirstList, kThirdList, OnListChange)
ON_BN_CLICKED(kOutsideRadio, OnArea)
ON_BN_CLICKED(kSettlementRadio, OnArea)
ON_BN_CLICKED(kSideButton, OnSideButton)
ON_BN_CLICKED(kParameterButton, OnParametersChecked)
ON_BN_CLICKED(kPickButton, OnPickChecked)
END_MESSAGE_MAP()

nationalCategoryDlg::nationalCategoryDlg(const NationalDialogShape& shape, const CString& site, const CString& alignment,
                                         CPtrArray* sites, CWnd* parent)
    : categoryFrameDlg(shape.templateId, site, alignment, L"", sites, parent), m_shape(shape) {
  // Selects the reduced frame. It must be set before the window is created, because OnInitDialog
  // picks pictures, tooltips and list handling by it.
  m_profileList = 0;
}

const ChoiceList* nationalCategoryDlg::listOf(Choice choice) const {
  for (const ChoiceList& l : m_shape.lists)
    if (l.choice == choice) return &l;
  return nullptr;
}

namespace {

void fillChoiceList(CComboBox* list, const Items& items, int selection) {
  if (!list) return;
  list->ResetContent();
  for (const CString& item : items) list->AddString(item);
  list->SetCurSel(selection >= 0 && selection < static_cast<int>(items.size()) ? selection : -1);
}

}  // namespace

void nationalCategoryDlg::setTexts() {
  // A caption of 0 keeps the title that the window already has, and a list whose labelMessage is 0
  // likewise keeps its label.
  if (const int caption = m_shape.caption()) SetWindowText(getMessageText(caption));
  for (const auto& [control, message] :
       {std::pair{228, 10008}, {264, 10002}, {265, 10003}, {230, 19449},
        {static_cast<int>(kParameterButton), 19438}, {m_shape.helpButton, 9004}})
    SetDlgItemText(control, getMessageText(message));
  for (const ChoiceList& l : m_shape.lists)
    if (l.labelMessage) SetDlgItemText(l.label, getMessageText(l.labelMessage));
  for (const auto& [control, message] : m_shape.labels) SetDlgItemText(control, getMessageText(message));
}

void nationalCategoryDlg::showStoredCategory() {
  // Runs first, since the item and text functions below build their results from m_choices. The
  // typed speed is left out of the text loop because its control must show the stored speed, not
  // the one its text function would take from the table.
  m_shape.stored(chosenAlignment(), m_choices);
  for (const ChoiceList& l : m_shape.lists) fillChoiceList(combo(l.list), l.items(m_choices), m_choices[l.choice]);
  for (const ShownText& t : m_shape.texts)
    if (t.control != m_shape.typedSpeed) SetDlgItemText(t.control, t.text(m_choices));
  if (m_shape.typedSpeed) SetDlgItemText(m_shape.typedSpeed, m_choices.typedSpeed);
  showArea();
}

// Does nothing for shapes without the area pair. Area 0 is the outside area, and the controls in
// outsideOnly are shown for it alone.
void nationalCategoryDlg::showArea() {
  if (!m_shape.areaRadios) return;
  const bool outside = m_choices[Choice::kArea] == 0;
  CheckDlgButton(kOutsideRadio, outside);
  CheckDlgButton(kSettlementRadio, !outside);
  for (int id : m_shape.outsideOnly)
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(outside ? SW_SHOW : SW_HIDE);
}

// Resets each list that depends on a changed choice to its first entry and adds that list's own
// choice to the changed set, so the effect travels down in one pass. When the area changes in the
// Hungarian dialog, the category list is refilled and set to 0, which adds kCategory, and the
// speed list then follows. One pass is enough only while a list stands after the lists it depends
// on.
void nationalCategoryDlg::passOn(unsigned userChanged) {
  unsigned changed = userChanged;
  for (const ChoiceList& l : m_shape.lists) {
    if (!(l.dependsOn & changed)) continue;
    m_choices[l.choice] = 0;
    fillChoiceList(combo(l.list), l.items(m_choices), 0);
    changed |= choiceBit(l.choice);
  }
  // Tests what the user changed, not the grown set, so a text must name each choice that should
  // refresh it. The Russian texts name kArea for this reason. A Slovenian function change resets
  // the category but leaves the typed speed, because that text follows only category and terrain.
  for (const ShownText& t : m_shape.texts)
    if (t.follows & userChanged) SetDlgItemText(t.control, t.text(m_choices));
  if (userChanged & kArea) showArea();
}

void nationalCategoryDlg::OnListChange(UINT id) {
  for (const ChoiceList& l : m_shape.lists) {
    if (l.list != static_cast<int>(id)) continue;
    // The new index must be in m_choices before passOn runs, as the dependent lists and texts are
    // built from it.
    m_choices[l.choice] = combo(l.list)->GetCurSel();
    passOn(choiceBit(l.choice));
    return;
  }
}

void nationalCategoryDlg::OnArea() {
  if (!m_shape.areaRadios) return;
  m_choices[Choice::kArea] = IsDlgButtonChecked(kOutsideRadio) ? 0 : 1;
  passOn(kArea);
}

void nationalCategoryDlg::OnSideButton() {
  // The button has two roles: where the shape uses it as its help button it opens the help, and
  // where a speed is typed it opens the picture. In the other dialogs a click has no effect.
  if (m_shape.helpButton == kSideButton) {
    OnHelpButton();
  } else if (m_shape.typedSpeed) {
    // Slovenia: the category picture of the standard.
    picDlg dialog(1, countryCode(standardInForce.country), L"0", mainWindow());
    dialog.DoModal();
  }
}

// Reads the control and not m_choices, whose typed speed is refreshed only in writeCountryPart and
// may be older than what the user sees. Shapes without a typed speed pass at once. A refusal shows
// a message, and the callers then return with the dialog open and the record unwritten.
bool nationalCategoryDlg::speedAccepted() {
  if (!m_shape.typedSpeed) return true;
  CString typed;
  GetDlgItemText(m_shape.typedSpeed, typed);
  if (slovenianSpeedAccepted(recordNumber(typed))) return true;
  AfxMessageBox(getMessageText(19474), MB_OK | MB_ICONERROR);
  return false;
}

void nationalCategoryDlg::OnParametersChecked() {
  if (!speedAccepted()) return;
  if (!m_shape.typedSpeed) {
    OnParameters();
    return;
  }
  // Slovenia shows the parameters of a chosen alignment only.
  fillDesignRecord();
  // The choice was stored just before, so the copy taken here already contains what the dialog
  // shows. With no alignment, nothing opens.
  if (talignment* a = chosenAlignment()) {
    tdesignstd record = designRecordOf(*a);
    openParameters(record);
  }
}

void nationalCategoryDlg::OnPickChecked() {
  if (speedAccepted()) OnPick();
}

void nationalCategoryDlg::OnOK() {
  // The speed is checked before the frame's OnOK because that one stores the record and closes the
  // dialog.
  if (speedAccepted()) categoryFrameDlg::OnOK();
}

void nationalCategoryDlg::writeCountryPart(tdesignstd& record) {
  // Typing into the speed control does not update m_choices, so the text is fetched here, before
  // the shape's write function uses it. The list choices need no such step, as they are read from
  // m_choices.
  if (m_shape.typedSpeed) GetDlgItemText(m_shape.typedSpeed, m_choices.typedSpeed);
  m_shape.write(record, m_choices);
}

void nationalCategoryDlg::openParameters(tdesignstd& record) {
  // The flag passed to the parameter dialog is 1 only for the German user category. The extra text
  // goes to it for all German categories and is empty for other countries.
  const bool userCategory = m_shape.germanUserCategory && m_choices[Choice::kCategory] == kGermanUserCategory;
  paramDlg dialog(&record, m_shape.germanUserCategory ? getMessageText(17713) : CString(), userCategory ? 1 : 0, this);
  dialog.DoModal();
}

// With the user category, the frame marks the alignment as modified on every store, even when the
// record compares equal to the one before.
bool nationalCategoryDlg::alwaysModified() const {
  return m_shape.germanUserCategory && m_choices[Choice::kCategory] == kGermanUserCategory;
}

// Returns null for a country without a shape here, so the caller must test the result before use.
// The caller owns the dialog, while sites is only borrowed and must outlive it. The country
// argument picks the shape, but the Croatian shape and the picture dialog ask the standard in
// force.
std::unique_ptr<categoryFrameDlg> makeNationalCategoryDialog(const CString& country, CPtrArray* sites, CWnd* parent) {
  if (parent == nullptr) parent = mainWindow();
  const NationalDialogShape* shape = nullptr;
  switch (countryFromCode(country.GetString())) {
    case Country::kAustria: shape = &categoryADlg; break;
    case Country::kCzechRepublic: shape = &categoryCZDlg; break;
    case Country::kGermany: shape = &categoryDEUDlg; break;
    case Country::kCroatia:
    case Country::kSerbiaMontenegro: shape = &categoryHRVDlg; break;
    case Country::kHungary: shape = &categoryHUNDlg; break;
    case Country::kPoland: shape = &categoryPOLDlg; break;
    case Country::kRussia: shape = &categoryRUDlg; break;
    case Country::kSlovenia: shape = &categorySLODlg; break;
    default: return nullptr;
  }
  // The site and alignment names are empty, so the dialog opens on the first site and its first
  // alignment unless an entry has an empty name itself.
  return std::make_unique<nationalCategoryDlg>(*shape, L"", L"", sites, parent);
}

}  // namespace lanes
