#include "lanes/ui/category_national_dlgs.h"

#include "lanes/core/standards_national_tables.h"
#include "lanes/core/standards_tables.h"
#include "lanes/plugin/messages.h"
#include "lanes/plugin/module_state.h"
#include "lanes/plugin/standard_report.h"
#include "lanes/ui/main_window.h"
#include "lanes/ui/param_dlg.h"
#include "lanes/ui/pic_dlg.h"
#include "mfc/afx_message_box.h"
#include "mfc/combo_box.h"

namespace lanes {

reducedCategoryDlg::reducedCategoryDlg(UINT templateId, const CString& site, const CString& alignment,
                                       CPtrArray* sites, CWnd* parent)
    : categoryFrameDlg(templateId, site, alignment, L"", sites, parent) {
  m_profileList = 0;
}

void reducedCategoryDlg::openParameters(tdesignstd& record) {
  paramDlg dialog(&record, CString(), 0, this);
  dialog.DoModal();
}

void reducedCategoryDlg::setReducedTexts(int captionMessage) {
  if (captionMessage) SetWindowText(getMessageText(captionMessage));
  for (const auto& [control, message] : {std::pair{228, 10008}, {264, 10002}, {265, 10003}, {230, 19449},
                                         {static_cast<int>(kParameterButton), 19438}, {220, 9004}})
    if (GetDlgItem(control)) SetDlgItemText(control, getMessageText(message));
}

void reducedCategoryDlg::fillMessageList(int id, std::initializer_list<int> messages, int selection) {
  std::vector<CString> texts;
  for (int m : messages) texts.push_back(getMessageText(m));
  CComboBox* list = combo(id);
  list->ResetContent();
  for (const CString& t : texts) list->AddString(t);
  list->SetCurSel(selection >= 0 && selection < static_cast<int>(texts.size()) ? selection : -1);
}

int reducedCategoryDlg::selection(int id) const {
  const CComboBox* list = combo(id);
  return list ? list->GetCurSel() : -1;
}


namespace {

CString selectedText(const CComboBox* list) {
  CString text;
  if (list && list->GetCurSel() >= 0) list->GetLBText(list->GetCurSel(), text);
  return text;
}

int storedIndex(const CString& text, int count) {
  const int v = recordInteger(text);
  return v >= 0 && v < count ? v : 0;
}

}  // namespace

}  // namespace lanes

using namespace lanes;

// Austria ------------------------------------------------------------------------------

class categoryADlg : public reducedCategoryDlg {
 public:
  categoryADlg(const CString& site, const CString& alignment, CPtrArray* sites, CWnd* parent)
      : reducedCategoryDlg(245, site, alignment, sites, parent) {}

 protected:
  void setTexts() override {
    setReducedTexts(65000);
    SetDlgItemText(216, getMessageText(19437));
  }
  void fillCategoryLists() override { fillList(217, austrianSpeeds(), -1); }
  void showStoredCategory() override {
    int speed = 0;
    if (const talignment* a = chosenAlignment()) speed = lastIndexOf(austrianSpeeds(), a->standard[kDesignSpeed]);
    combo(217)->SetCurSel(speed);
  }
  void writeCountryPart(tdesignstd& r) override { fillAustrianTableParameters(r, selectedText(combo(217))); }
};

// Czech Republic ---------------------------------------------------------------------

class categoryCZDlg : public reducedCategoryDlg {
 public:
  categoryCZDlg(const CString& site, const CString& alignment, CPtrArray* sites, CWnd* parent)
      : reducedCategoryDlg(258, site, alignment, sites, parent) {}
  int categoryIndex = 0, terrainIndex = 0, speedIndex = 0;

 protected:
  void OnChoice() {
    categoryIndex = selection(217);
    terrainIndex = selection(219);
    speedIndex = 0;
    fillList(259, czechSpeeds(categoryIndex, terrainIndex), 0);
  }
  void OnSpeed() { speedIndex = selection(259); }
  DECLARE_MESSAGE_MAP()

  void setTexts() override {
    setReducedTexts(65003);
    SetDlgItemText(216, getMessageText(19434));
    SetDlgItemText(218, getMessageText(19435));
    SetDlgItemText(222, getMessageText(19437));
  }
  void fillCategoryLists() override {
    fillList(217, czechCategories(), -1);
    fillMessageList(219, {375, 377, 378}, -1);
  }
  void showStoredCategory() override {
    categoryIndex = terrainIndex = speedIndex = 0;
    if (const talignment* a = chosenAlignment()) {
      categoryIndex = storedIndex(a->standard[kRoadCategory], 12);
      terrainIndex = storedIndex(a->standard[kTerrainType], 3);
      speedIndex = lastIndexOf(czechSpeeds(categoryIndex, terrainIndex), a->standard[kDesignSpeed]);
    }
    fillList(259, czechSpeeds(categoryIndex, terrainIndex), speedIndex);
    combo(217)->SetCurSel(categoryIndex);
    combo(219)->SetCurSel(terrainIndex);
  }
  void writeCountryPart(tdesignstd& r) override {
    fillCzechParameters(r, categoryIndex, terrainIndex, selectedText(combo(259)));
  }
};

BEGIN_MESSAGE_MAP(categoryCZDlg, lanes::categoryFrameDlg)
ON_CBN_SELCHANGE(217, OnChoice)
ON_CBN_SELCHANGE(219, OnChoice)
ON_CBN_SELCHANGE(259, OnSpeed)
END_MESSAGE_MAP()

// Germany ------------------------------------------------------------------------------

class categoryDEUDlg : public reducedCategoryDlg {
 public:
  categoryDEUDlg(const CString& site, const CString& alignment, CPtrArray* sites, CWnd* parent)
      : reducedCategoryDlg(243, site, alignment, sites, parent) {}
  int categoryIndex = 0, speedIndex = 0;

 protected:
  void OnCategory() {
    categoryIndex = selection(217);
    speedIndex = 0;
    fillList(219, germanTableSpeeds(categoryIndex), 0);
    showGuideline();
  }
  void OnSpeed() { speedIndex = selection(219); }
  DECLARE_MESSAGE_MAP()

  void showGuideline() {
    const int m = categoryIndex == kGermanUserCategory ? 19440 : germanGuidelineMessage(0, categoryIndex);
    SetDlgItemText(248, m ? getMessageText(m) : CString());
  }
  void setTexts() override {
    setReducedTexts(19404);
    SetDlgItemText(216, getMessageText(19434));
    SetDlgItemText(218, getMessageText(19435));
  }
  void fillCategoryLists() override {
    std::vector<CString> names;
    for (const CategoryChoice& c : germanCategories(0)) names.push_back(c.name);
    names.push_back(getMessageText(19440));
    CComboBox* list = combo(217);
    list->ResetContent();
    for (const CString& n : names) list->AddString(n);
  }
  void showStoredCategory() override {
    categoryIndex = speedIndex = 0;
    if (const talignment* a = chosenAlignment()) {
      categoryIndex = storedIndex(a->standard[kRoadCategory], kGermanUserCategory + 1);
      speedIndex = lastIndexOf(germanTableSpeeds(categoryIndex), a->standard[kDesignSpeed]);
    }
    fillList(219, germanTableSpeeds(categoryIndex), speedIndex);
    combo(217)->SetCurSel(categoryIndex);
    showGuideline();
  }
  void writeCountryPart(tdesignstd& r) override {
    fillGermanTableParameters(r, categoryIndex, selectedText(combo(219)));
  }
  bool alwaysModified() const override { return categoryIndex == kGermanUserCategory; }
  void openParameters(tdesignstd& record) override {
    paramDlg dialog(&record, getMessageText(17713), categoryIndex == kGermanUserCategory ? 1 : 0, this);
    dialog.DoModal();
  }
};

BEGIN_MESSAGE_MAP(categoryDEUDlg, lanes::categoryFrameDlg)
ON_CBN_SELCHANGE(217, OnCategory)
ON_CBN_SELCHANGE(219, OnSpeed)
END_MESSAGE_MAP()

// Croatia and Serbia-Montenegro -------------------------------------------------------

class categoryHRVDlg : public reducedCategoryDlg {
 public:
  categoryHRVDlg(const CString& site, const CString& alignment, CPtrArray* sites, CWnd* parent)
      : reducedCategoryDlg(244, site, alignment, sites, parent) {}
  int categoryIndex = 0, terrainIndex = 0, speedIndex = 0;

 protected:
  void OnChoice() {
    categoryIndex = selection(217);
    terrainIndex = selection(219);
    SetDlgItemText(234, croatianSpeed(categoryIndex, terrainIndex));
  }
  DECLARE_MESSAGE_MAP()

  void setTexts() override {
    const Country country = standardInForce.country;
    setReducedTexts(country == Country::kCroatia ? 65002 : country == Country::kSerbiaMontenegro ? 65008 : 0);
    SetDlgItemText(216, getMessageText(19434));
    SetDlgItemText(218, getMessageText(19435));
    SetDlgItemText(222, getMessageText(19437));
  }
  void fillCategoryLists() override {
    fillMessageList(217, {369, 370, 371, 372, 373, 374}, -1);
    fillMessageList(219, {375, 376, 377, 378}, -1);
  }
  void showStoredCategory() override {
    categoryIndex = terrainIndex = speedIndex = 0;
    if (const talignment* a = chosenAlignment()) {
      categoryIndex = storedIndex(a->standard[kRoadCategory], 6);
      terrainIndex = storedIndex(a->standard[kTerrainType], 4);
      for (int t = 0; t < 4; ++t)
        if (a->standard[kDesignSpeed] == croatianSpeed(categoryIndex, t)) speedIndex = t;
    }
    SetDlgItemText(234, croatianSpeed(categoryIndex, terrainIndex));
    combo(217)->SetCurSel(categoryIndex);
    combo(219)->SetCurSel(terrainIndex);
  }
  void writeCountryPart(tdesignstd& r) override {
    fillCroatianParameters(r, standardInForce.country, categoryIndex, terrainIndex, speedIndex);
  }
};

BEGIN_MESSAGE_MAP(categoryHRVDlg, lanes::categoryFrameDlg)
ON_CBN_SELCHANGE(217, OnChoice)
ON_CBN_SELCHANGE(219, OnChoice)
END_MESSAGE_MAP()

// Hungary ------------------------------------------------------------------------------

class categoryHUNDlg : public reducedCategoryDlg {
 public:
  categoryHUNDlg(const CString& site, const CString& alignment, CPtrArray* sites, CWnd* parent)
      : reducedCategoryDlg(246, site, alignment, sites, parent) {}
  int areaIndex = 0, categoryIndex = 0, speedIndex = 0;

 protected:
  void OnArea() {
    areaIndex = IsDlgButtonChecked(234) ? 0 : 1;
    categoryIndex = speedIndex = 0;
    fillCategories();
    fillList(219, hungarianSpeeds(areaIndex, 0), 0);
  }
  void OnCategory() {
    categoryIndex = selection(217);
    speedIndex = 0;
    fillList(219, hungarianSpeeds(areaIndex, categoryIndex), 0);
  }
  void OnSpeed() { speedIndex = selection(219); }
  DECLARE_MESSAGE_MAP()

  void fillCategories() {
    if (areaIndex == 1) fillMessageList(217, {410, 411, 412, 413, 414, 415}, categoryIndex);
    else fillMessageList(217, {369, 370, 371, 372, 373, 374}, categoryIndex);
  }
  void setTexts() override {
    setReducedTexts(65011);
    SetDlgItemText(234, getMessageText(19490));
    SetDlgItemText(235, getMessageText(19491));
    SetDlgItemText(216, getMessageText(19434));
    SetDlgItemText(218, getMessageText(19435));
  }
  void fillCategoryLists() override {}
  void showStoredCategory() override {
    areaIndex = categoryIndex = speedIndex = 0;
    if (const talignment* a = chosenAlignment()) {
      const int area = recordInteger(a->standard[kRoadType]), category = recordInteger(a->standard[kRoadCategory]);
      if ((area == 0 || area == 1) && category >= 0 && category <= 5) {
        areaIndex = area;
        categoryIndex = category;
      }
      speedIndex = lastIndexOf(hungarianSpeeds(areaIndex, categoryIndex), a->standard[kDesignSpeed]);
    }
    CheckDlgButton(234, areaIndex == 0);
    CheckDlgButton(235, areaIndex == 1);
    fillCategories();
    fillList(219, hungarianSpeeds(areaIndex, categoryIndex), speedIndex);
  }
  void writeCountryPart(tdesignstd& r) override {
    fillHungarianParameters(r, areaIndex, categoryIndex, selectedText(combo(219)));
  }
};

BEGIN_MESSAGE_MAP(categoryHUNDlg, lanes::categoryFrameDlg)
ON_BN_CLICKED(234, OnArea)
ON_BN_CLICKED(235, OnArea)
ON_CBN_SELCHANGE(217, OnCategory)
ON_CBN_SELCHANGE(219, OnSpeed)
END_MESSAGE_MAP()

// Poland -------------------------------------------------------------------------------

class categoryPOLDlg : public reducedCategoryDlg {
 public:
  categoryPOLDlg(const CString& site, const CString& alignment, CPtrArray* sites, CWnd* parent)
      : reducedCategoryDlg(247, site, alignment, sites, parent) {}
  int areaIndex = 0, categoryIndex = 0, speedIndex = 0, projectSpeedIndex = 0, laneCountIndex = 0;

 protected:
  void OnArea() {
    areaIndex = IsDlgButtonChecked(234) ? 0 : 1;
    categoryIndex = 0;
    fillCategories();
    fillSpeeds(0, 0);
  }
  void OnCategory() {
    categoryIndex = selection(217);
    fillSpeeds(0, 0);
  }
  void OnSpeed() { speedIndex = selection(219); }
  void OnProjectSpeed() { projectSpeedIndex = selection(259); }
  void OnLanes() { laneCountIndex = selection(220); }
  DECLARE_MESSAGE_MAP()

  void fillCategories() {
    if (areaIndex == 1) fillMessageList(217, {411, 412, 413, 414, 415, 416}, categoryIndex);
    else fillMessageList(217, {410, 411, 412, 413, 414, 415, 416}, categoryIndex);
  }
  void fillSpeeds(int design, int project) {
    speedIndex = design;
    projectSpeedIndex = project;
    fillList(219, polishDesignSpeeds(areaIndex, categoryIndex), design);
    fillList(259, polishProjectSpeeds(areaIndex, categoryIndex), project);
  }
  void setTexts() override {
    setReducedTexts(65006);
    SetDlgItemText(234, getMessageText(19490));
    SetDlgItemText(235, getMessageText(19491));
    SetDlgItemText(216, getMessageText(19434));
    SetDlgItemText(218, getMessageText(19435));
    SetDlgItemText(222, getMessageText(19436));
    SetDlgItemText(221, getMessageText(19493));
    SetDlgItemText(225, getMessageText(9004));
  }
  void fillCategoryLists() override { fillMessageList(220, {418, 419}, -1); }
  void showStoredCategory() override {
    areaIndex = categoryIndex = laneCountIndex = 0;
    int design = 0, project = 0;
    if (const talignment* a = chosenAlignment()) {
      const int area = recordInteger(a->standard[kRoadType]), category = recordInteger(a->standard[kRoadCategory]);
      if ((area == 0 || area == 1) && category >= 0 && category < polishCategoryCount(area)) {
        areaIndex = area;
        categoryIndex = category;
        design = lastIndexOf(polishDesignSpeeds(area, category), a->standard[kDesignSpeed]);
        project = lastIndexOf(polishProjectSpeeds(area, category), a->standard[kProjectSpeed]);
      }
      laneCountIndex = storedIndex(a->standard[kNumLanes], 2);
    }
    CheckDlgButton(234, areaIndex == 0);
    CheckDlgButton(235, areaIndex == 1);
    fillCategories();
    fillSpeeds(design, project);
    combo(220)->SetCurSel(laneCountIndex);
  }
  void writeCountryPart(tdesignstd& r) override {
    fillPolishParameters(r, areaIndex, categoryIndex, laneCountIndex, selectedText(combo(219)),
                         selectedText(combo(259)));
  }
};

BEGIN_MESSAGE_MAP(categoryPOLDlg, lanes::categoryFrameDlg)
ON_BN_CLICKED(234, OnArea)
ON_BN_CLICKED(235, OnArea)
ON_CBN_SELCHANGE(217, OnCategory)
ON_CBN_SELCHANGE(219, OnSpeed)
ON_CBN_SELCHANGE(259, OnProjectSpeed)
ON_CBN_SELCHANGE(220, OnLanes)
ON_BN_CLICKED(225, OnHelpButton)
END_MESSAGE_MAP()

// Russia -------------------------------------------------------------------------------

class categoryRUDlg : public reducedCategoryDlg {
 public:
  categoryRUDlg(const CString& site, const CString& alignment, CPtrArray* sites, CWnd* parent)
      : reducedCategoryDlg(248, site, alignment, sites, parent) {}
  int areaIndex = 0, categoryIndex = 0, terrainIndex = 0, climaticZoneIndex = 0, slopeTypeIndex = 0;

 protected:
  void OnArea() {
    areaIndex = IsDlgButtonChecked(234) ? 0 : 1;
    categoryIndex = 0;
    fillCategories();
    showArea();
  }
  void OnCategory() {
    categoryIndex = selection(217);
    showArea();
  }
  void OnTerrain() {
    terrainIndex = selection(219);
    showArea();
  }
  void OnZone() { climaticZoneIndex = selection(259); }
  void OnSlope() { slopeTypeIndex = selection(220); }
  DECLARE_MESSAGE_MAP()

  void fillCategories() {
    if (areaIndex == 1) fillMessageList(217, {410, 411, 412, 413, 414, 415, 416, 417}, categoryIndex);
    else fillMessageList(217, {369, 370, 371, 372, 373, 374}, categoryIndex);
  }
  void showArea() {
    const bool outside = areaIndex == 0;
    SetDlgItemText(262, outside || categoryIndex < 0 || categoryIndex > 7 ? CString() : getMessageText(420 + categoryIndex));
    for (int id : {218, 219, 222, 259, 221, 220}) GetDlgItem(id)->ShowWindow(outside ? SW_SHOW : SW_HIDE);
    SetDlgItemText(223, russianSpeed(areaIndex, categoryIndex, terrainIndex));
  }
  void setTexts() override {
    setReducedTexts(65010);
    SetDlgItemText(234, getMessageText(19490));
    SetDlgItemText(235, getMessageText(19491));
    SetDlgItemText(216, getMessageText(19434));
    // Terrain, climatic zone and slope type each have their own label.
    SetDlgItemText(218, getMessageText(19494));
    SetDlgItemText(222, getMessageText(19495));
    SetDlgItemText(221, getMessageText(19496));
    SetDlgItemText(225, getMessageText(9004));
  }
  void fillCategoryLists() override {
    fillMessageList(219, {375, 376, 377}, -1);
    fillList(259, {L"I", L"II", L"III", L"IV", L"V"}, -1);
    fillMessageList(220, {418, 419}, -1);
  }
  void showStoredCategory() override {
    areaIndex = categoryIndex = terrainIndex = climaticZoneIndex = slopeTypeIndex = 0;
    if (const talignment* a = chosenAlignment()) {
      const int area = recordInteger(a->standard[kRoadType]), category = recordInteger(a->standard[kRoadCategory]);
      if ((area == 0 || area == 1) && category >= 0 && category < russianCategoryCount(area)) {
        areaIndex = area;
        categoryIndex = category;
      }
      terrainIndex = storedIndex(a->standard[kTerrainType], 3);
      climaticZoneIndex = storedIndex(a->standard[kClimaticZone], 5);
      slopeTypeIndex = storedIndex(a->standard[kCrossSlopeType], 2);
    }
    CheckDlgButton(234, areaIndex == 0);
    CheckDlgButton(235, areaIndex == 1);
    fillCategories();
    combo(219)->SetCurSel(terrainIndex);
    combo(259)->SetCurSel(climaticZoneIndex);
    combo(220)->SetCurSel(slopeTypeIndex);
    showArea();
  }
  void writeCountryPart(tdesignstd& r) override {
    fillRussianParameters(r, areaIndex, categoryIndex, terrainIndex, climaticZoneIndex, slopeTypeIndex);
  }
};

BEGIN_MESSAGE_MAP(categoryRUDlg, lanes::categoryFrameDlg)
ON_BN_CLICKED(234, OnArea)
ON_BN_CLICKED(235, OnArea)
ON_CBN_SELCHANGE(217, OnCategory)
ON_CBN_SELCHANGE(219, OnTerrain)
ON_CBN_SELCHANGE(259, OnZone)
ON_CBN_SELCHANGE(220, OnSlope)
ON_BN_CLICKED(225, OnHelpButton)
END_MESSAGE_MAP()

// Slovenia -----------------------------------------------------------------------------

class categorySLODlg : public reducedCategoryDlg {
 public:
  categorySLODlg(const CString& site, const CString& alignment, CPtrArray* sites, CWnd* parent)
      : reducedCategoryDlg(239, site, alignment, sites, parent) {}
  int functionIndex = 0, categoryIndex = 0, terrainIndex = 0;

 protected:
  void OnFunction() {
    functionIndex = selection(217);
    categoryIndex = 0;
    fillCategories();
  }
  void OnChoice() {
    functionIndex = selection(217);
    categoryIndex = selection(219);
    terrainIndex = selection(259);
    SetDlgItemText(268, slovenianTableSpeed(functionIndex, categoryIndex, terrainIndex));
  }
  // The typed speed must lie in the table's range before anything is taken.
  bool speedAccepted() {
    CString typed;
    GetDlgItemText(268, typed);
    if (slovenianSpeedAccepted(recordNumber(typed))) return true;
    AfxMessageBox(getMessageText(19474), MB_OK | MB_ICONERROR);
    return false;
  }
  void OnParameters() {
    if (!speedAccepted()) return;
    fillDesignRecord();
    if (talignment* a = chosenAlignment()) {
      tdesignstd record = designRecordOf(*a);
      openParameters(record);
    }
  }
  void OnPick() {
    if (speedAccepted()) categoryFrameDlg::OnPick();
  }
  void OnOK() override {
    if (speedAccepted()) categoryFrameDlg::OnOK();
  }
  void OnStandardPicture() {
    picDlg dialog(1, countryCode(standardInForce.country), L"0", mainWindow());
    dialog.DoModal();
  }
  DECLARE_MESSAGE_MAP()

  void fillCategories() {
    static const std::initializer_list<int> kCategories[4] = {{434, 435, 436}, {436, 437}, {437, 438}, {438, 439}};
    if (functionIndex >= 0 && functionIndex < 4) fillMessageList(219, kCategories[functionIndex], categoryIndex);
  }
  void setTexts() override {
    setReducedTexts(65008);
    SetDlgItemText(216, getMessageText(19470));
    SetDlgItemText(218, getMessageText(19475));
    SetDlgItemText(222, getMessageText(19476));
    SetDlgItemText(248, getMessageText(19473));
    SetDlgItemText(225, getMessageText(19457));
  }
  void fillCategoryLists() override {
    fillMessageList(217, {430, 431, 432, 433}, -1);
    fillMessageList(259, {375, 376, 377, 378}, -1);
  }
  void showStoredCategory() override {
    functionIndex = categoryIndex = 0;
    CString speed;
    if (talignment* a = chosenAlignment()) {
      const int function = recordInteger(a->standard[kRoadType]), category = recordInteger(a->standard[kRoadCategory]);
      if (function >= 0 && function <= 3 && category >= 0 && category < slovenianCategoryCount(function)) {
        functionIndex = function;
        categoryIndex = category;
      }
      terrainIndex = storedIndex(a->standard[kTerrainType], 4);
      if (recordNumber(a->standard[kDesignSpeed]) < 0)
        a->standard[kDesignSpeed] = slovenianTableSpeed(functionIndex, categoryIndex, terrainIndex);
      speed = a->standard[kDesignSpeed];
    } else {
      speed = slovenianTableSpeed(0, 0, terrainIndex);
    }
    combo(217)->SetCurSel(functionIndex);
    fillCategories();
    combo(259)->SetCurSel(terrainIndex);
    SetDlgItemText(268, speed);
  }
  void writeCountryPart(tdesignstd& r) override {
    CString typed;
    GetDlgItemText(268, typed);
    fillSlovenianParameters(r, functionIndex, categoryIndex, terrainIndex, recordNumber(typed));
  }
};

BEGIN_MESSAGE_MAP(categorySLODlg, lanes::categoryFrameDlg)
ON_CBN_SELCHANGE(217, OnFunction)
ON_CBN_SELCHANGE(219, OnChoice)
ON_CBN_SELCHANGE(259, OnChoice)
ON_BN_CLICKED(kParameterButton, OnParameters)
ON_BN_CLICKED(kPickButton, OnPick)
ON_BN_CLICKED(225, OnStandardPicture)
END_MESSAGE_MAP()

namespace lanes {

std::unique_ptr<categoryFrameDlg> makeNationalCategoryDialog(const CString& country, CPtrArray* sites, CWnd* parent) {
  if (country == L"A") return std::make_unique<categoryADlg>(L"", L"", sites, parent);
  if (country == L"CZ") return std::make_unique<categoryCZDlg>(L"", L"", sites, parent);
  if (country == L"DEU") return std::make_unique<categoryDEUDlg>(L"", L"", sites, parent);
  if (country == L"HRV" || country == L"SCG") return std::make_unique<categoryHRVDlg>(L"", L"", sites, parent);
  if (country == L"HUN") return std::make_unique<categoryHUNDlg>(L"", L"", sites, parent);
  if (country == L"POL") return std::make_unique<categoryPOLDlg>(L"", L"", sites, parent);
  if (country == L"RU") return std::make_unique<categoryRUDlg>(L"", L"", sites, parent);
  if (country == L"SLO") return std::make_unique<categorySLODlg>(L"", L"", sites, parent);
  return nullptr;
}

}  // namespace lanes
