/*
 * Holds what the report commands share: message texts, the header of a report, the link to the
 * roadway application, and lookups of alignments and handles. The message catalogue and the
 * roadway link are single instances made on first use and kept between commands, until
 * releaseMessageTexts and releaseRoadwayApplication let go of what they hold.
 * connectRoadwayApplication has to succeed before roadwayDocument can be relied on. The alignment
 * tree and findAlignment follow the same split into alignments without a site and alignments by
 * site, so a name pair taken from one can be looked up with the other.
 */
#include "report/plugin/report_services.h"

#include "com/com.h"
#include "common/core/cxmsg.h"
#include "grdx/automation/civil_applications.h"
#include "grdx/automation/sampleline_interfaces.h"
#include "grdx/automation/site_interfaces.h"
#include "mfc/afx_message_box.h"
#include "pwsdk/database.h"
#include "common/plugin/automation_values.h"
#include "common/plugin/registry_reading.h"
#include "common/plugin/roadway_link.h"
#include "win/local_time.h"

namespace report {

namespace {

// A function-local static is built on the first call, so loading the library does not construct
// the catalogue.
CxMsgCatalogue& catalogue() {
  static CxMsgCatalogue messages(kCatalogueFile);
  return messages;
}

RoadwayLink& roadway() {
  static RoadwayLink connection;
  return connection;
}

// Name, description and handle of a civil object into a tree entry.
template <typename Object, typename Entry>
void describe(Object* object, Entry& entry) {
  entry.name = nameOf(object);
  entry.description = textOf(object, &Object::get_Description);
  LONGLONG id = 0;
  object->get_ObjectId(&id);
  // The handle text comes from handleOfObject, as it does for a picked object, so the two can be
  // compared directly.
  entry.handle = handleOfObject(id);
}

// Appends to the tree without clearing it, which lets buildAlignmentTree call it once for the
// siteless alignments and once for each site. A null collection adds nothing.
void addAlignments(IGrdxAlignments* alignments, std::vector<talignment2>& tree) {
  LONG count = 0;
  if (!alignments || FAILED(alignments->get_Count(&count))) return;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxAlignment> alignment;
    if (FAILED(alignments->Item(CComVariant(static_cast<int>(i)), &alignment)) || !alignment) continue;
    talignment2 entry;
    describe(alignment.p, entry);
    CComPtr<IGrdxSampleLineGroups> groups;
    LONG groupCount = 0;
    // When the groups cannot be read the alignment is still listed, just without groups.
    if (SUCCEEDED(alignment->get_SampleLineGroups(&groups)) && groups && SUCCEEDED(groups->get_Count(&groupCount))) {
      for (LONG g = 0; g < groupCount; ++g) {
        CComPtr<IGrdxSampleLineGroup> group;
        if (FAILED(groups->Item(CComVariant(static_cast<int>(g)), &group)) || !group) continue;
        tslgroup groupEntry;
        describe(group.p, groupEntry);
        entry.groups.push_back(groupEntry);
      }
    }
    tree.push_back(std::move(entry));
  }
}

// Returns the first alignment whose name matches exactly, or an empty pointer when none does or
// the collection cannot be read.
CComPtr<IGrdxAlignment> alignmentNamed(IGrdxAlignments* alignments, const CString& name) {
  LONG count = 0;
  if (!alignments || FAILED(alignments->get_Count(&count))) return {};
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxAlignment> alignment;
    if (SUCCEEDED(alignments->Item(CComVariant(static_cast<int>(i)), &alignment)) && alignment &&
        nameOf(alignment.p) == name)
      return alignment;
  }
  return {};
}

}  // namespace

// Takes over the string: it is copied and then freed, so the caller must not use or free the BSTR
// afterwards. Null gives an empty text, and SysFreeString accepts null.
CString takeText(BSTR value) {
  CString out(value ? value : L"");
  SysFreeString(value);
  return out;
}

CString getMessageText(int number) { return catalogue().get(number); }

ReportTexts catalogueTexts() {
  // Captures nothing and looks the text up at each call, so the returned function may outlive its
  // caller.
  return [](int number) { return getMessageText(number); };
}

void releaseMessageTexts() { catalogue().release(); }

CString hostRelease() {
  CString release;
  // Any result but 1 counts as no release found, and the header then carries an empty release.
  if (reb::readRegistryString(HKEY_CURRENT_USER, L"Software\\Brennic\\Plotwyn", L"CurVer", release) != 1) return {};
  return releaseToYear(release);
}

ReportHeader makeHeader(int titleMessage, const CString& fileName) {
  SYSTEMTIME now;
  // The clock is read once, so date and time belong to the same moment even when the call falls on
  // midnight.
  GetLocalTime(&now);
  ReportHeader header;
  header.title = getMessageText(titleMessage);
  header.release = hostRelease();
  header.fileName = fileName;
  header.day = now.wDay;
  header.month = now.wMonth;
  header.year = now.wYear;
  header.hour = now.wHour;
  header.minute = now.wMinute;
  header.second = now.wSecond;
  return header;
}

bool connectRoadwayApplication() {
  RoadwayLink& held = roadway();
  // A link that is already open is reused, so each command can call this at its start without
  // connecting again.
  if (held.connected()) return true;
  const RoadwayLink::Step step = held.open();
  if (step == RoadwayLink::Step::kConnected) return true;
  // Where the chain stopped: 3 the host is not running, 2 it answers no automation, 1
  // no roadway application or document.
  const wchar_t* suffix = step == RoadwayLink::Step::kNoHost            ? L" (3)"
                          : step == RoadwayLink::Step::kEmptyHost ? L" (2)"
                                                                       : L" (1)";
  AfxMessageBox(getMessageText(3) + suffix, MB_OK | MB_ICONERROR);
  return false;
}

IGrdxRoadwayDocument* roadwayDocument() { return roadway().document(); }

bool releaseRoadwayApplication() {
  RoadwayLink& held = roadway();
  // Read before the release, because afterwards the link could no longer tell whether there was
  // anything to let go.
  const bool had = held.connected();
  held.release();
  return had;
}

// Lists the siteless alignments first, then those of each site in collection order. The two halves
// are independent: a null document still leaves the sites, and a null database still leaves the
// siteless ones.
void buildAlignmentTree(IGrdxDocument* document, IGrdxDatabase* database, std::vector<talignment2>& tree) {
  tree.clear();
  if (document) {
    CComPtr<IGrdxAlignments> siteless;
    if (SUCCEEDED(document->get_AlignmentsSiteless(&siteless))) addAlignments(siteless, tree);
  }
  CComPtr<IGrdxSites> sites;
  LONG count = 0;
  if (!database || FAILED(database->get_Sites(&sites)) || !sites || FAILED(sites->get_Count(&count))) return;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxSite> site;
    CComPtr<IGrdxAlignments> alignments;
    if (SUCCEEDED(sites->Item(CComVariant(static_cast<int>(i)), &site)) && site &&
        SUCCEEDED(site->get_Alignments(&alignments)))
      addAlignments(alignments, tree);
  }
}

CComPtr<IGrdxAlignment> findAlignment(IGrdxDocument* document, IGrdxDatabase* database, const CString& siteName,
                                      const CString& alignmentName) {
  if (siteName.IsEmpty()) {
    CComPtr<IGrdxAlignments> siteless;
    if (!document || FAILED(document->get_AlignmentsSiteless(&siteless))) return {};
    return alignmentNamed(siteless, alignmentName);
  }
  CComPtr<IGrdxSites> sites;
  LONG count = 0;
  if (!database || FAILED(database->get_Sites(&sites)) || !sites || FAILED(sites->get_Count(&count))) return {};
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxSite> site;
    // The first site of the wanted name decides. If two sites are both called A and only the
    // second has the alignment, the result is empty, because the search returns from the first.
    if (FAILED(sites->Item(CComVariant(static_cast<int>(i)), &site)) || !site || nameOf(site.p) != siteName) continue;
    CComPtr<IGrdxAlignments> alignments;
    if (FAILED(site->get_Alignments(&alignments))) return {};
    return alignmentNamed(alignments, alignmentName);
  }
  return {};
}

CString handleOfObject(long long objectId) {
  PwDbObjectId id;
  id.setFromOldId(objectId);
  PwDbObject* object = nullptr;
  // An object that cannot be opened for reading gives an empty handle, so callers must expect one.
  if (pwdbOpenObject(object, id, PwDb::kForRead) != Pwdb::eOk || object == nullptr) return {};
  wchar_t buffer[32] = {};
  object->handle().getIntoAsciiBuffer(buffer, 32);
  // Each successful open needs this close. The text is already in the local buffer, so the object
  // is not touched again.
  object->close();
  return CString(buffer);
}

bool readDoubleArray(const VARIANT& value, std::vector<double>& doubles) { return reb::readDoubles(value, doubles); }

}  // namespace report
