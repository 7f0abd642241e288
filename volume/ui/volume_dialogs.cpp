/*
 * Lets the user set up a volume calculation, either from objects of the drawing or from data
 * files, and keeps the choices for the caller. VolumeTabDlg hosts a tab control that creates both
 * pages as child windows of the dialog and shows one at a time. On the drawing page a choice flows
 * down a chain: site, alignment, sample line group, then station range, corridor and shapes, with
 * each fill function selecting an entry, fetching its object into m_components and calling the
 * next. OK checks the visible page, whose confirm() copies the control contents into members
 * before the windows go away. Coefficients pass through the stored settings, which Settings writes
 * and the drawing page reads back on confirm.
 */
#include "volume/ui/volume_dialogs.h"

#include "com/bstr.h"
#include "common/core/station_text.h"
#include "grdx/automation/surface_interfaces.h"
#include "mfc/afx_message_box.h"
#include "mfc/file_dialog.h"
#include "common/ui/exchange_dialog_support.h"
#include "common/plugin/corridor_walk.h"
#include "common/ui/name_selection.h"
#include "common/ui/ui_helpers.h"
#include "volume/core/material_defs.h"
#include "volume/core/volume_messages.h"
#include "volume/plugin/settings_record.h"
#include "volume/plugin/volume_run.h"
#include "volume/ui/material_tree.h"
#include "volume/ui/volume_pictures.h"
#include "win/resources.h"

namespace vol {

namespace {

// Ids are unique only within one dialog template. 117 is the alignment list on the drawing tab but
// the control file edit on the files tab, and 114 is the material name on one and a chooser button
// on the other, so a lookup must go through the page that owns the control.
enum : int {
  // Drawing tab.
  kSiteList = 119,
  kAlignmentList = 117,
  kGroupList = 118,
  kCorridorList = 122,
  kStartList = 123,
  kEndList = 124,
  kStartStation = 151,
  kEndStation = 156,
  kMaterialName = 114,
  kAddMaterial = 100,
  kShapeList = 120,
  kAddShape = 101,
  kRemove = 102,
  kSurfaceList = 121,
  kAddSurface = 103,
  kSettingsButton = 163,
  kGridFrame = 135,
  kVolEdit = 113,
  kControlEdit = 116,
  kBaseEdit = 173,
  kVolChooser = 112,
  kControlChooser = 115,
  kBaseChooser = 176,
  kSitePicture = 152,
  kAlignmentPicture = 153,
  kGroupPicture = 154,
  kCorridorPicture = 155,
  // Files tab.
  kFilesControlEdit = 117,
  kFilesControlChooser = 114,
  kFilesControlView = 116,
  // Tab dialogs.
  kTabs003 = 136,
  kTabs = 148,
  kHelp = 9,
};

// Runs parallel to the first four entries of inputExtensions and to m_files: position i is the
// same input file in each of them.
constexpr int kInputEdits[4] = {101, 105, 110, 111};

// The procedure's template of three.
UINT byProcedure(int procedure, UINT t003, UINT t013, UINT t033) {
  return procedure == kReb21003 ? t003 : procedure == kReb21013 ? t013 : t033;
}

int tabsId(int procedure) { return procedure == kReb21003 ? kTabs003 : kTabs; }

const wchar_t* controlExtension(int procedure) {
  return procedure == kReb21003 ? L"13D" : procedure == kReb21013 ? L"6D" : L"7D";
}

const wchar_t* helpTopic(int procedure) {
  return procedure == kReb21003 ? L"005" : procedure == kReb21013 ? L"006" : L"007";
}

// The extensions of the four input files of the files tab.
const wchar_t* const* inputExtensions(int procedure) {
  // Entry i + 4 is the alternative extension of entry i, so index 1 of the second table pairs 066
  // with D66. Both halves must keep the same order.
  static const wchar_t* const k003[8] = {L"050", L"051", L"053", L"054", L"D50", L"D51", L"D53", L"D54"};
  static const wchar_t* const k013[8] = {L"050", L"066", L"067", L"068", L"D50", L"D66", L"D67", L"D68"};
  // 21.033 has no table of its own and reads the same four kinds of input as 21.003.
  return procedure == kReb21013 ? k013 : k003;
}

// Builds the filter in the form the file dialog expects: description and pattern separated by
// bars, closed by two bars. For 050 and D50 the first pattern is "*.050; *.D50", and the second
// entry admits every file. Callers with a single extension pass it twice.
CString fileFilter(const wchar_t* first, const wchar_t* second) {
  const CString files = getMessageText(3);
  CString f;
  f.Format(L"%s %s (*.%s); %s %s (*.%s)|*.%s; *.%s|%s %s (*.*)|*.*||", first, files.GetString(), first, second,
           files.GetString(), second, first, second, getMessageText(4).GetString(), files.GetString());
  return f;
}

// A null BSTR is a valid empty string in COM, so it is mapped to empty text instead of being
// handed on as a null pointer.
CString bstrText(const CComBSTR& b) { return CString(b.m_str != nullptr ? b.m_str : L""); }

CString listText(CDialog* dialog, int id) {
  CString t;
  dialog->GetDlgItemText(id, t);
  return t;
}

// Null when the procedure's template lacks the control. The corridor and shape fills test for
// that; the other callers use lists they expect on every drawing template.
CComboBox* combo(CDialog* dialog, int id) { return static_cast<CComboBox*>(dialog->GetDlgItem(id)); }

// Names of a collection with Count, Item(VARIANT) and items with get_Name.
template <typename Collection, typename Item>
std::vector<CString> namesOf(Collection* collection) {
  // Indices start at 0. An item that cannot be fetched or named is skipped, so the result may be
  // shorter than the count and a position in it need not be the item's index in the collection.
  std::vector<CString> names;
  LONG count = 0;
  if (collection == nullptr || FAILED(collection->get_Count(&count))) return names;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<Item> item;
    CComBSTR name;
    if (SUCCEEDED(collection->Item(CComVariant(static_cast<long>(i)), &item)) && item != nullptr &&
        SUCCEEDED(item->get_Name(&name)))
      names.push_back(bstrText(name));
  }
  return names;
}

// Looks an item up by its name instead of its index. The result code is not passed on; callers
// recognise a missing object by the null pointer in out.
template <typename Collection, typename Item>
void takeByName(Collection* collection, const CString& name, CComPtr<Item>& out) {
  // Released first because CComPtr expects to be empty when its address is taken, and so that an
  // empty name or a missing collection leaves null instead of the previous object.
  out.Release();
  if (collection == nullptr || name.IsEmpty()) return;
  collection->Item(CComVariant(name.GetString()), &out);
}


}  // namespace

// ---------------------------------------------------------------- files tab

IMPLEMENT_DYNAMIC(VolumeFilesPage, CDialog)

BEGIN_MESSAGE_MAP(VolumeFilesPage, CDialog)
  ON_BN_CLICKED(100, OnChoose0)
  ON_BN_CLICKED(103, OnChoose1)
  ON_BN_CLICKED(106, OnChoose2)
  ON_BN_CLICKED(108, OnChoose3)
  ON_BN_CLICKED(kFilesControlChooser, OnChooseControl)
  ON_BN_CLICKED(kVolChooser, OnChooseVol)
  ON_BN_CLICKED(102, OnView0)
  ON_BN_CLICKED(104, OnView1)
  ON_BN_CLICKED(107, OnView2)
  ON_BN_CLICKED(109, OnView3)
  ON_BN_CLICKED(kFilesControlView, OnViewControl)
END_MESSAGE_MAP()

VolumeFilesPage::VolumeFilesPage(int procedure, CWnd* parent)
    : CDialog(byProcedure(procedure, kTemplate003Files, kTemplate013Files, kTemplate033Files), parent),
      m_procedure(procedure) {}

BOOL VolumeFilesPage::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(149, getMessageText(101));
  SetDlgItemText(150, getMessageText(121));
  const reb::DialogPicture pictures[] = {
      {100, MAKEINTRESOURCE(kBitmapOpen), true}, {103, MAKEINTRESOURCE(kBitmapOpen), true},
      {106, MAKEINTRESOURCE(kBitmapOpen), true}, {108, MAKEINTRESOURCE(kBitmapOpen), true},
      {kFilesControlChooser, MAKEINTRESOURCE(kBitmapOpen), true}, {102, MAKEINTRESOURCE(kBitmapView), true},
      {104, MAKEINTRESOURCE(kBitmapView), true}, {107, MAKEINTRESOURCE(kBitmapView), true},
      {109, MAKEINTRESOURCE(kBitmapView), true}, {kFilesControlView, MAKEINTRESOURCE(kBitmapView), true},
      {kVolChooser, MAKEINTRESOURCE(kBitmapSave), true},
  };
  // setDialogPictures gets the two arrays side by side, so a button added to the table needs
  // another element in m_pictures; this stops the build when they differ.
  static_assert(std::size(pictures) == sizeof m_pictures / sizeof m_pictures[0]);
  reb::setDialogPictures(this, pictures, m_pictures);
  return TRUE;
}

// index runs from 0 to 3. For 21.013 and index 2 the dialog offers 067 and D67, with 067 as the
// default extension, and the path goes into edit 110. Cancelling leaves the edit as it was.
void VolumeFilesPage::chooseInput(int index) {
  const wchar_t* const* ext = inputExtensions(m_procedure);
  CFileDialog chooser(TRUE, ext[index], nullptr, OFN_HIDEREADONLY, fileFilter(ext[index], ext[index + 4]), this);
  if (chooser.DoModal() == IDOK) SetDlgItemText(kInputEdits[index], chooser.GetPathName());
}

// Here the control file is an input, so this is an open dialog; the drawing tab writes its control
// file and uses a save dialog for it.
void VolumeFilesPage::OnChooseControl() {
  const wchar_t* ext = controlExtension(m_procedure);
  CFileDialog chooser(TRUE, ext, nullptr, OFN_HIDEREADONLY, fileFilter(ext, ext), this);
  if (chooser.DoModal() == IDOK) SetDlgItemText(kFilesControlEdit, chooser.GetPathName());
}

void VolumeFilesPage::OnChooseVol() {
  CFileDialog chooser(FALSE, L"VOL", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, fileFilter(L"VOL", L"VOL"), this);
  if (chooser.DoModal() == IDOK) SetDlgItemText(kVolEdit, chooser.GetPathName());
}

void VolumeFilesPage::view(int editId) { reb::viewFileOfEdit(this, editId); }

// Copies the texts into members because the edits no longer exist once the tab dialog has closed.
// Nothing is checked here: VolumeTabDlg::OnOK has already required the VOL file.
void VolumeFilesPage::confirm() {
  for (int i = 0; i < 4; ++i) GetDlgItemText(kInputEdits[i], m_files[i]);
  GetDlgItemText(kFilesControlEdit, m_controlFile);
  GetDlgItemText(kVolEdit, m_volFile);
  m_confirmed = 1;
}

// ---------------------------------------------------------------- drawing tab

IMPLEMENT_DYNAMIC(VolumeDrawingPage, CDialog)

BEGIN_MESSAGE_MAP(VolumeDrawingPage, CDialog)
  ON_CBN_SELCHANGE(kSiteList, OnSiteChange)
  ON_CBN_SELCHANGE(kAlignmentList, OnAlignmentChange)
  ON_CBN_SELCHANGE(kGroupList, OnGroupChange)
  ON_CBN_SELCHANGE(kStartList, OnStartChange)
  ON_CBN_SELCHANGE(kEndList, OnEndChange)
  ON_CBN_SELCHANGE(kCorridorList, OnCorridorChange)
  ON_BN_CLICKED(kAddMaterial, OnAddMaterial)
  ON_BN_CLICKED(kAddShape, OnAddShape)
  ON_BN_CLICKED(kAddSurface, OnAddSurface)
  ON_BN_CLICKED(kRemove, OnRemove)
  ON_BN_CLICKED(kSettingsButton, OnSettings)
  ON_BN_CLICKED(kVolChooser, OnChooseVol)
  ON_BN_CLICKED(kControlChooser, OnChooseControl)
  ON_BN_CLICKED(kBaseChooser, OnChooseBase)
  ON_NOTIFY(LVN_ENDLABELEDIT, CSuperGridCtrl::kGridId, OnGridEndEdit)
END_MESSAGE_MAP()

VolumeDrawingPage::VolumeDrawingPage(int procedure, CWnd* parent)
    : CDialog(byProcedure(procedure, kTemplate003Drawing, kTemplate013Drawing, kTemplate033Drawing), parent),
      m_procedure(procedure) {
  // 21.003 starts from the stored KOEL, or 0.5 when there is none. OnInitDialog carries this value
  // over its reset of m_values.
  if (procedure == kReb21003) m_values.koel = readSettingNumberOr(L"KOEL", 0.5);
}

// The order matters: the grid must exist before the material tree is filled and parsed into it,
// and the remembered names must be read before fillSites, because the chain it starts consumes and
// overwrites them.
BOOL VolumeDrawingPage::OnInitDialog() {
  CDialog::OnInitDialog();
  const std::pair<int, int> captions[] = {{140, 250}, {137, 103}, {148, 105}, {138, 104}, {139, 129},
                                          {150, 80},  {149, 81},  {157, 82},  {141, 130}, {142, 131},
                                          {143, 132}, {144, 133}, {145, 121}, {kSettingsButton, 301}};
  // The three templates share this table but not all of its controls, hence the test before each
  // caption.
  for (const auto& [id, message] : captions)
    if (GetDlgItem(id) != nullptr) SetDlgItemText(id, getMessageText(message));

  const int buttons[4] = {kAddMaterial, kAddShape, kRemove, kAddSurface};
  for (int i = 0; i < 4; ++i)
    if (GetDlgItem(buttons[i]) != nullptr) m_buttons[i].SubclassDlgItem(static_cast<UINT>(buttons[i]), this);
  // The white of the component pictures turns into the button face; the others stand
  // on it already. A control the procedure's tab lacks stays without one.
  const reb::DialogPicture pictures[] = {
      {kAddMaterial, MAKEINTRESOURCE(kBitmapAdd), true},      {kAddShape, MAKEINTRESOURCE(kBitmapAdd), true},
      {kAddSurface, MAKEINTRESOURCE(kBitmapAdd), true},       {kRemove, MAKEINTRESOURCE(kBitmapRemove), true},
      {kVolChooser, MAKEINTRESOURCE(kBitmapSave), true},      {kControlChooser, MAKEINTRESOURCE(kBitmapSave), true},
      {kBaseChooser, MAKEINTRESOURCE(kBitmapSave), true},     {kSitePicture, MAKEINTRESOURCE(kBitmapSite), false},
      {kAlignmentPicture, MAKEINTRESOURCE(kBitmapAlignment), false},
      {kGroupPicture, MAKEINTRESOURCE(kBitmapSampleLineGroup), false},
      {kCorridorPicture, MAKEINTRESOURCE(kBitmapCorridor), false},
  };
  static_assert(std::size(pictures) == sizeof m_pictures / sizeof m_pictures[0]);
  reb::setDialogPictures(this, pictures, m_pictures);

  // The frame control only marks the place of the grid. Its rectangle comes in screen coordinates
  // and has to be converted to the page's client area before the grid is created there.
  CRect frame;
  GetDlgItem(kGridFrame)->GetWindowRect(&frame);
  ScreenToClient(&frame);
  m_grid.create(frame, this, CSuperGridCtrl::kGridId);
  GetDlgItem(kGridFrame)->ShowWindow(SW_HIDE);
  fillMaterialTree(m_grid, m_procedure);

  readSetting(L"site", m_site);
  readSetting(L"alignment", m_alignment);
  readSetting(L"slGroup", m_group);
  if (m_procedure == kReb21003) readSetting(L"corridor", m_corridor);
  fillSites();
  fillSurfaces();

  // Whatever parseMaterialTree returns as unreadable is kept aside and appended again in
  // confirm(), so saving does not drop definitions the grid cannot show.
  loadMaterialDefs(m_definitions, m_procedure);
  if (!m_definitions.IsEmpty()) m_unreadable = parseMaterialTree(m_grid, m_definitions, m_procedure);

  // Resets the coefficients to their defaults but rescues KOEL for 21.003, since confirm() does
  // not read it from the settings for that procedure.
  const double koel = m_values.koel;
  m_values = ControlValues{};
  if (m_procedure == kReb21003) m_values.koel = koel;
  return TRUE;
}

// On entry name is the wish, on return it is the text actually selected. An empty wish takes the
// first entry; a wish that is not found, or an empty list, gives no selection and an empty name,
// which makes the following takeByName yield null.
void VolumeDrawingPage::selectRemembered(int listId, CString& name) {
  CComboBox* list = combo(this, listId);
  // Only the remembered entry itself: a name that merely begins another, or another
  // entry in place of a vanished one, would silently compute on a different object.
  // Without it the list stays unselected and OK asks for a choice.
  int index = name.IsEmpty() ? (list->GetCount() > 0 ? 0 : -1) : velm::findName(*list, name);
  list->SetCurSel(index);
  name.Empty();
  if (index >= 0) list->GetLBText(index, name);
}

// Top of the chain: refilling the sites refills everything that depends on them. It therefore
// serves both the first fill and a change of site, with the wanted names waiting in the members.
void VolumeDrawingPage::fillSites() {
  CComboBox* list = combo(this, kSiteList);
  list->ResetContent();
  list->AddString(getMessageText(7));
  CComPtr<IGrdxSites> sites;
  if (runDatabase() != nullptr) runDatabase()->get_Sites(&sites);
  for (const CString& n : namesOf<IGrdxSites, IGrdxSite>(sites)) list->AddString(n);
  selectRemembered(kSiteList, m_site);
  m_components.site.Release();
  // The first entry stands for alignments that belong to no site and is recognised by its leading
  // asterisk. It has no site object, so m_components.site stays null and fillAlignments asks the
  // document instead.
  if (!m_site.IsEmpty() && m_site[0] != L'*') takeByName(sites.p, m_site, m_components.site);
  fillAlignments();
}

void VolumeDrawingPage::fillAlignments() {
  CComboBox* list = combo(this, kAlignmentList);
  list->ResetContent();
  CComPtr<IGrdxAlignments> alignments;
  // Without a site the collection stays null. namesOf then returns nothing, and the lists further
  // down the chain empty themselves the same way.
  if (m_site.IsEmpty()) {
  } else if (m_site[0] == L'*') {
    if (runDocument() != nullptr) runDocument()->get_AlignmentsSiteless(&alignments);
  } else if (m_components.site != nullptr) {
    m_components.site->get_Alignments(&alignments);
  }
  for (const CString& n : namesOf<IGrdxAlignments, IGrdxAlignment>(alignments)) list->AddString(n);
  selectRemembered(kAlignmentList, m_alignment);
  takeByName(alignments.p, m_alignment, m_components.alignment);
  // The corridors come after the groups because fillCorridors ends in fillCorridorShapes, which
  // needs the new alignment, the new group and the new corridor together.
  fillSampleLineGroups();
  if (m_procedure == kReb21003) fillCorridors();
}

void VolumeDrawingPage::fillSampleLineGroups() {
  CComboBox* list = combo(this, kGroupList);
  list->ResetContent();
  CComPtr<IGrdxSampleLineGroups> groups;
  if (m_components.alignment != nullptr) m_components.alignment->get_SampleLineGroups(&groups);
  for (const CString& n : namesOf<IGrdxSampleLineGroups, IGrdxSampleLineGroup>(groups)) list->AddString(n);
  selectRemembered(kGroupList, m_group);
  takeByName(groups.p, m_group, m_components.group);
  // Shapes are collected at the stations of the group's sample lines, so a new group changes them
  // even when the corridor stays the same.
  if (m_procedure == kReb21003) fillCorridorShapes();
  fillStationRange();
}

// Fills both ends from the same sample lines, so an index means the same line in either list.
// Remembered names are kept if the new group has them, even after a change of site or alignment,
// since the change handlers do not clear them.
void VolumeDrawingPage::fillStationRange() {
  CComboBox* start = combo(this, kStartList);
  CComboBox* end = combo(this, kEndList);
  start->ResetContent();
  end->ResetContent();
  CComPtr<IGrdxSampleLines> lines;
  if (m_components.group != nullptr) m_components.group->get_SampleLines(&lines);
  for (const CString& n : namesOf<IGrdxSampleLines, IGrdxSampleLine>(lines)) {
    start->AddString(n);
    end->AddString(n);
  }
  const int count = start->GetCount();
  int s = velm::findName(*start, m_startName);
  int e = velm::findName(*end, m_endName);
  // Without a remembered name the range covers the whole group: with five sample lines the start
  // becomes 0 and the end 4. With no lines both stay negative, nothing is selected and both names
  // end up empty.
  if (count > 0 && s < 0) s = 0;
  if (count > 0 && e < 0) e = count - 1;
  start->SetCurSel(s);
  end->SetCurSel(e);
  m_startName.Empty();
  m_endName.Empty();
  if (s >= 0) start->GetLBText(s, m_startName);
  if (e >= 0) end->GetLBText(e, m_endName);
  m_components.first = s;
  m_components.last = e;
  takeByName(lines.p, m_startName, m_components.startLine);
  takeByName(lines.p, m_endName, m_components.endLine);
  showRangeStations();
}

// An end without a sample line, or one whose station cannot be read, is shown as 0+000.000, so
// this text alone does not prove that a line is chosen.
void VolumeDrawingPage::showRangeStations() {
  auto stationText = [](IGrdxSampleLine* line) {
    double s = 0;
    if (line == nullptr || FAILED(line->get_Station(&s))) return CString(L"0+000.000");
    return formatStation(s);
  };
  SetDlgItemText(kStartStation, stationText(m_components.startLine));
  SetDlgItemText(kEndStation, stationText(m_components.endLine));
}

void VolumeDrawingPage::fillCorridors() {
  CComboBox* list = combo(this, kCorridorList);
  if (list == nullptr) return;
  list->ResetContent();
  CComPtr<IGrdxCorridors> corridors;
  // The connection is needed only to obtain the collection. The smart pointer holds its own
  // reference, so the application can be released before the corridors are walked.
  if (connectRoadwayApplication()) {
    corridors = roadwayCorridors();
    releaseRoadwayApplication();
  }
  // Only corridors with at least one baseline along the chosen alignment are listed; without an
  // alignment the list stays empty.
  if (m_components.alignment != nullptr && corridors != nullptr) {
    // The list is only filled: what cannot be read leaves it shorter, unsaid.
    velm::CorridorFailures unsaid;
    velm::CorridorWalk walk(unsaid);
    for (const velm::WalkedCorridor& corridor : walk.corridors(corridors)) {
      // A corridor with two baselines along the alignment is listed twice.
      const size_t along = velm::CorridorWalk::along(walk.baselines(corridor), m_components.alignment).size();
      for (size_t n = along; n > 0; --n) list->AddString(corridor.name);
    }
  }
  selectRemembered(kCorridorList, m_corridor);
  takeByName(corridors.p, m_corridor, m_components.corridor);
  fillCorridorShapes();
}

void VolumeDrawingPage::fillCorridorShapes() {
  CComboBox* list = combo(this, kShapeList);
  if (list == nullptr) return;
  list->ResetContent();
  // The list has been emptied by now, so leaving early shows no shapes instead of those of the
  // previous choice.
  if (m_components.alignment == nullptr || m_components.corridor == nullptr) return;
  // The list is only filled: what cannot be read leaves it shorter, unsaid.
  velm::CorridorFailures unsaid;
  velm::CorridorWalk walk(unsaid);
  const velm::WalkedCorridor corridor = walk.corridor(m_components.corridor);
  const auto along = velm::CorridorWalk::along(walk.baselines(corridor), m_components.alignment);
  CComPtr<IGrdxSampleLines> lines;
  LONG lc = 0;
  // The shapes are gathered along the first matching baseline only, even if the corridor has
  // several. Without a baseline, a group or readable sample lines there is no station to cut a
  // section at.
  if (along.empty() || m_components.group == nullptr || FAILED(m_components.group->get_SampleLines(&lines)) ||
      lines == nullptr || FAILED(lines->get_Count(&lc)))
    return;
  std::vector<CString> codes;
  for (LONG i = 0; i < lc; ++i) {
    CComPtr<IGrdxSampleLine> line;
    double s = 0;
    velm::CorridorSection section;
    // A sample line that cannot be read or cut is passed over, and the remaining lines still
    // contribute their codes.
    if (FAILED(lines->Item(CComVariant(static_cast<long>(i)), &line)) || line == nullptr ||
        FAILED(line->get_Station(&s)) ||
        !walk.section(corridor, along.front(), s, velm::CorridorWalk::Parts::Shapes, section))
      continue;
    for (const velm::SectionShape& shape : section.shapes)
      for (const CString& text : shape.codes) {
        // Codes are compared without regard to case and the first spelling wins: Base followed by
        // BASE gives the single entry Base. The order is that of first appearance along the sample
        // lines.
        bool known = false;
        for (const CString& k2 : codes) known = known || k2.CompareNoCase(text) == 0;
        if (!known) codes.push_back(text);
      }
  }
  for (const CString& c : codes) list->AddString(c);
  if (list->GetCount() > 0) list->SetCurSel(0);
}

// Surfaces belong to the document and not to a site, so this runs once when the page opens and is
// no part of the chain. Names differing only in case are listed once.
void VolumeDrawingPage::fillSurfaces() {
  CComboBox* list = combo(this, kSurfaceList);
  list->ResetContent();
  CComPtr<IGrdxSurfaces> surfaces;
  if (runDocument() != nullptr) runDocument()->get_Surfaces(&surfaces);
  std::vector<CString> seen;
  for (const CString& n : namesOf<IGrdxSurfaces, IGrdxSurface>(surfaces)) {
    bool known = false;
    for (const CString& s : seen) known = known || s.CompareNoCase(n) == 0;
    if (known) continue;
    seen.push_back(n);
    list->AddString(n);
  }
  if (list->GetCount() > 0) list->SetCurSel(0);
}

// The names below the site are cleared so that each list falls back to its first entry; a leftover
// name missing from the new lists would leave them unselected.
void VolumeDrawingPage::OnSiteChange() {
  m_site = listText(this, kSiteList);
  m_alignment.Empty();
  m_group.Empty();
  m_corridor.Empty();
  fillSites();
}

void VolumeDrawingPage::OnAlignmentChange() {
  m_alignment = listText(this, kAlignmentList);
  m_group.Empty();
  m_corridor.Empty();
  fillAlignments();
}

// The alignment is unchanged, so the corridor choice stays valid and is not cleared; the refill
// reaches only the shapes and the station range.
void VolumeDrawingPage::OnGroupChange() {
  m_group = listText(this, kGroupList);
  fillSampleLineGroups();
}

void VolumeDrawingPage::OnCorridorChange() {
  m_corridor = listText(this, kCorridorList);
  fillCorridors();
}

void VolumeDrawingPage::OnStartChange() { changeRangeEnd(true); }
void VolumeDrawingPage::OnEndChange() { changeRangeEnd(false); }

// Serves both lists. For 21.003 with a range from 2 to 5, start 4 is accepted and start 5 refused,
// while end 2 is accepted and end 1 refused.
void VolumeDrawingPage::changeRangeEnd(bool start) {
  CComboBox* list = combo(this, start ? kStartList : kEndList);
  int& index = start ? m_components.first : m_components.last;
  const int chosen = list->GetCurSel();
  // 21.003 keeps the start before the end (the end may meet the start); 21.013 and
  // 21.033 take any pair, and a start after the end finds no sample line between.
  if (m_procedure == kReb21003 && (start ? chosen >= m_components.last : chosen < m_components.first)) {
    // Puts the previous entry back. Setting the selection from code sends no change notification,
    // so this handler is not entered again.
    list->SetCurSel(index);
    return;
  }
  index = chosen;
  CString& name = start ? m_startName : m_endName;
  list->GetLBText(chosen, name);
  // The lines are fetched anew to turn the chosen name into its object; m_components has to
  // receive index and line together, or the displayed stations would not match the range.
  CComPtr<IGrdxSampleLines> lines;
  if (m_components.group != nullptr) m_components.group->get_SampleLines(&lines);
  takeByName(lines.p, name, start ? m_components.startLine : m_components.endLine);
  showRangeStations();
}

void VolumeDrawingPage::OnAddMaterial() {
  const CString name = listText(this, kMaterialName);
  if (name.IsEmpty()) return;
  if (name.FindOneOf(kForbiddenNameCharacters) >= 0) {
    AfxMessageBox(getMessageText(29), MB_OK | MB_ICONWARNING);
    return;
  }
  addMaterial(m_grid, name, m_procedure);
}

void VolumeDrawingPage::OnAddShape() {
  const int row = m_grid.selectedRow();
  const CString name = listText(this, kShapeList);
  // Excludes both -1, no selection, and row 0, the top-level row, which takes no shape directly.
  // The surface and remove handlers apply the same limit.
  if (row <= 0 || name.IsEmpty()) return;
  addMaterialChild(m_grid, m_grid.itemOfRow(row), name, 1, m_procedure);
}

void VolumeDrawingPage::OnAddSurface() {
  const int row = m_grid.selectedRow();
  const CString name = listText(this, kSurfaceList);
  if (row <= 0 || name.IsEmpty()) return;
  addMaterialChild(m_grid, m_grid.itemOfRow(row), name, 2, m_procedure);
}

void VolumeDrawingPage::OnRemove() {
  const int row = m_grid.selectedRow();
  if (row <= 0) return;
  m_grid.deleteRow(m_grid.itemOfRow(row));
}

// Settings has already stored the texts when DoModal returns IDOK; here they are also converted
// into m_values. The pointer order must match the first seven entries of m_texts, and the eighth
// is the integer KWRW.
void VolumeDrawingPage::OnSettings() {
  Settings settings(this);
  settings.m_procedure = m_procedure;
  if (settings.DoModal() != IDOK) return;
  double* values[7] = {&m_values.kwx, &m_values.kwy, &m_values.kwz, &m_values.kwf,
                       &m_values.koay, &m_values.koaz, &m_values.koel};
  for (int i = 0; i < 7; ++i) *values[i] = readUserNumber(settings.m_texts[i]);
  m_values.kwrw = readUserInteger(settings.m_texts[7]);
}

void VolumeDrawingPage::saveChooser(int editId, const wchar_t* extension) {
  CFileDialog chooser(FALSE, extension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      fileFilter(extension, extension), this);
  if (chooser.DoModal() == IDOK) SetDlgItemText(editId, chooser.GetPathName());
}

void VolumeDrawingPage::OnChooseVol() { saveChooser(kVolEdit, L"VOL"); }
void VolumeDrawingPage::OnChooseControl() { saveChooser(kControlEdit, controlExtension(m_procedure)); }
void VolumeDrawingPage::OnChooseBase() { saveChooser(kBaseEdit, L""); }

// The list reports a cancelled edit with a null text, which must not reach the tree. The result
// stays 0, so the control does not set the label itself and storeMaterialEdit alone decides what
// is shown.
void VolumeDrawingPage::OnGridEndEdit(NMHDR* header, LRESULT* result) {
  const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
  if (info->item.pszText != nullptr) {
    const CString text(info->item.pszText);
    storeMaterialEdit(m_grid, info->item.iItem, info->item.iSubItem, &text);
  }
  *result = 0;
}

// Returns false with the refusal already shown, and before any member or setting is changed, so
// the dialog can stay open with its state intact.
bool VolumeDrawingPage::confirm() {
  CString definitions;
  const int written = serializeMaterialTree(m_grid, definitions, m_procedure);
  // Only 1 means success; other results are reasons that showMaterialRefusal turns into a message.
  if (written != 1) {
    showMaterialRefusal(written);
    return false;
  }
  m_definitions = definitions + m_unreadable;
  GetDlgItemText(kVolEdit, m_volFile);
  GetDlgItemText(kControlEdit, m_controlFile);
  GetDlgItemText(kBaseEdit, m_daBase);
  // The coefficients are read from the stored settings, so values saved in an earlier session
  // count even if the settings dialog was not opened this time. Pointers, flags and kControlKeys
  // share one order.
  double* values[7] = {&m_values.kwx, &m_values.kwy, &m_values.kwz, &m_values.kwf,
                       &m_values.koay, &m_values.koaz, &m_values.koel};
  // The last two, KOAZ and KOEL, are read only for 21.013. For 21.003 KOEL keeps the value from
  // the constructor or from OnSettings.
  const bool used[7] = {true, true, true, true, true, m_procedure == kReb21013, m_procedure == kReb21013};
  for (int i = 0; i < 7; ++i)
    if (used[i]) readSettingNumber(kControlKeys[i], *values[i]);
  if (m_procedure != kReb21013) readSettingInteger(L"KWRW", m_values.kwrw);
  writeSetting(L"site", m_site);
  writeSetting(L"alignment", m_alignment);
  writeSetting(L"slGroup", m_group);
  if (m_procedure == kReb21003) writeSetting(L"corridor", m_corridor);
  saveMaterialDefs(m_definitions, m_procedure);
  return true;
}

// ---------------------------------------------------------------- tab control

BEGIN_MESSAGE_MAP(VolumeTabCtrl, CTabCtrl)
  ON_NOTIFY_REFLECT(TCN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

VolumeTabCtrl::VolumeTabCtrl(int procedure, CWnd* dialog) : m_procedure(procedure), m_dialog(dialog) {}

// The pages are deleted explicitly because a CDialog object does not delete itself when its window
// is destroyed.
VolumeTabCtrl::~VolumeTabCtrl() {
  delete m_drawing;
  delete m_files;
}

// Needs the tab window to be attached already. Creating the pages runs their OnInitDialog, so both
// are filled here, including the hidden one. The item order fixes the meaning of the index: 0
// drawing, 1 files, as showSelected and VolumeTabDlg::OnOK rely on.
void VolumeTabCtrl::createPages() {
  m_drawing = new VolumeDrawingPage(m_procedure, m_dialog);
  m_files = new VolumeFilesPage(m_procedure, m_dialog);
  m_drawing->Create(byProcedure(m_procedure, kTemplate003Drawing, kTemplate013Drawing, kTemplate033Drawing), m_dialog);
  m_files->Create(byProcedure(m_procedure, kTemplate003Files, kTemplate013Files, kTemplate033Files), m_dialog);
  InsertItem(0, getMessageText(51));
  InsertItem(1, getMessageText(52));
  SetCurSel(0);
  showSelected();
}

// Both pages are hidden first so that only the selected one remains visible, whichever was shown
// before.
void VolumeTabCtrl::showSelected() {
  m_drawing->ShowWindow(SW_HIDE);
  m_files->ShowWindow(SW_HIDE);
  CRect area;
  GetClientRect(&area);
  // Shrinks the tab control's client area to the part below the tabs. The pages are children of
  // the dialog and not of the tab control, so the rectangle then goes through screen coordinates
  // into the dialog's.
  AdjustRect(FALSE, &area);
  ClientToScreen(&area);
  m_dialog->ScreenToClient(&area);
  CDialog* page = GetCurSel() == 1 ? static_cast<CDialog*>(m_files) : static_cast<CDialog*>(m_drawing);
  page->MoveWindow(&area);
  page->ShowWindow(SW_SHOW);
}

void VolumeTabCtrl::OnSelChange(NMHDR*, LRESULT* result) {
  showSelected();
  *result = 0;
}

// ---------------------------------------------------------------- tab dialog

IMPLEMENT_DYNAMIC(VolumeTabDlg, CDialog)

BEGIN_MESSAGE_MAP(VolumeTabDlg, CDialog)
  ON_BN_CLICKED(kHelp, OnHelp)
END_MESSAGE_MAP()

VolumeTabDlg::VolumeTabDlg(int procedure, CWnd* parent)
    : CDialog(byProcedure(procedure, kTemplate003Tabs, kTemplate013Tabs, kTemplate033Tabs), parent),
      m_procedure(procedure),
      m_tabs(procedure, this) {}

BOOL VolumeTabDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(getMessageText(m_procedure == kReb21003 ? 50 : m_procedure == kReb21013 ? 60 : 70));
  SetDlgItemText(IDCANCEL, getMessageText(12));
  SetDlgItemText(kHelp, getMessageText(13));
  // The subclassing has to precede createPages, which inserts items into the control and measures
  // it.
  m_tabs.SubclassDlgItem(static_cast<UINT>(tabsId(m_procedure)), this);
  m_tabs.createPages();
  return TRUE;
}

void VolumeTabDlg::OnHelp() { reb::showHelpTopic(helpTopic(m_procedure)); }

// Each refusal returns without ending the dialog, so the user can correct the input. Only the
// visible page is checked and confirmed; entries on the other page are ignored.
void VolumeTabDlg::OnOK() {
  // Stored in a member because the tab control is gone when the caller asks which page was used.
  m_activeTab = m_tabs.GetCurSel();
  auto refuse = [](int message) { AfxMessageBox(getMessageText(message), MB_OK | MB_ICONERROR); };
  if (m_activeTab == 0) {
    VolumeDrawingPage& d = drawing();
    // One output is enough on the drawing tab: the refusal comes only if both the VOL and the
    // control file are empty. The files tab insists on the VOL file.
    if (listText(&d, kVolEdit).IsEmpty() && listText(&d, kControlEdit).IsEmpty()) return refuse(109);
    if (listText(&d, kSiteList).IsEmpty()) return refuse(14);
    if (listText(&d, kAlignmentList).IsEmpty()) return refuse(15);
    if (listText(&d, kGroupList).IsEmpty() || listText(&d, kStartList).IsEmpty() || listText(&d, kEndList).IsEmpty())
      return refuse(16);
    if (!d.confirm()) return;
  } else if (m_activeTab == 1) {
    if (listText(&files(), kVolEdit).IsEmpty()) return refuse(109);
    files().confirm();
  }
  EndDialog(IDOK);
}

// ---------------------------------------------------------------- settings

IMPLEMENT_DYNAMIC(Settings, CDialog)

BEGIN_MESSAGE_MAP(Settings, CDialog)
  ON_BN_CLICKED(kHelp, OnHelp)
END_MESSAGE_MAP()

void Settings::OnHelp() { reb::showHelpTopic(helpTopic(m_procedure)); }

namespace {
// Runs parallel to kControlKeys and m_texts. The ids are not in sequence: 164 holds the seventh
// value and 161 the eighth.
constexpr int kSettingsEdits[8] = {155, 156, 157, 158, 159, 160, 164, 161};
}

Settings::Settings(CWnd* parent) : CDialog(kTemplateSettings, parent) {}

// One template serves the three procedures. 21.013 hides the eighth value; the others hide the
// sixth and move the eighth into its place, and 21.033 also hides the seventh.
BOOL Settings::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(getMessageText(300));
  SetDlgItemText(166, getMessageText(300));
  SetDlgItemText(IDCANCEL, getMessageText(12));
  SetDlgItemText(kHelp, getMessageText(13));
  auto hide = [this](int id) { GetDlgItem(id)->ShowWindow(SW_HIDE); };
  // Gives one control the rectangle of another, widened to the right by widen pixels. It reads the
  // place from the window itself, so it follows the template's layout.
  auto moveOnto = [this](int id, int place, int widen) {
    CRect r;
    GetDlgItem(place)->GetWindowRect(&r);
    ScreenToClient(&r);
    r.right += widen;
    GetDlgItem(id)->MoveWindow(&r);
  };
  if (m_procedure == kReb21013) {
    hide(169);
    hide(161);
  } else {
    moveOnto(169, 167, 5);
    moveOnto(161, 160, 0);
    hide(167);
    hide(160);
    if (m_procedure == kReb21033) {
      hide(168);
      hide(164);
      SetDlgItemText(165, L"KWS:");
    }
  }
  // Hidden edits are filled too, because OnOK writes all eight back; left out, the stored value of
  // another procedure would be overwritten. A setting that cannot be read leaves the template's
  // text in place.
  for (int i = 0; i < 8; ++i) {
    CString text;
    if (readSetting(kControlKeys[i], text)) SetDlgItemText(kSettingsEdits[i], text);
  }
  return TRUE;
}

// The texts are stored as typed, without a check; the conversion to numbers happens in the drawing
// page, which reads m_texts after the dialog has closed.
void Settings::OnOK() {
  for (int i = 0; i < 8; ++i) GetDlgItemText(kSettingsEdits[i], m_texts[i]);
  for (int i = 0; i < 8; ++i) writeSetting(kControlKeys[i], m_texts[i]);
  EndDialog(IDOK);
}

// ---------------------------------------------------------------- rebuild question

IMPLEMENT_DYNAMIC(RebuildDlg, CDialog)

BEGIN_MESSAGE_MAP(RebuildDlg, CDialog)
  ON_BN_CLICKED(kHelp, OnHelp)
END_MESSAGE_MAP()

RebuildDlg::RebuildDlg(CWnd* parent) : CDialog(kTemplateRebuild, parent) {}

// The topic is fixed to that of 21.003, as this dialog holds no procedure to choose by.
void RebuildDlg::OnHelp() { reb::showHelpTopic(helpTopic(kReb21003)); }

BOOL RebuildDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(getMessageText(27));
  SetDlgItemText(200, getMessageText(26));
  SetDlgItemText(IDCANCEL, getMessageText(28));
  SetDlgItemText(kHelp, getMessageText(13));
  return TRUE;
}

}  // namespace vol
