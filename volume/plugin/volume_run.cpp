/*
 * Holds what one run shares in file-wide state: the document and database last given to
 * setRunObjects, and a single roadway connection. That connection is opened by
 * connectRoadwayApplication, and roadwayCorridors gives corridors only while it holds a document,
 * so it is of use before releaseRoadwayApplication and not after.
 */
#include "volume/plugin/volume_run.h"

#include "com/com.h"
#include "common/plugin/roadway_link.h"
#include "grdx/automation/civil_applications.h"
#include "mfc/afx_message_box.h"
#include "volume/core/volume_messages.h"

namespace vol {

namespace {

// Both are null until setRunObjects is called.
IGrdxDocument* g_document = nullptr;
IGrdxDatabase* g_database = nullptr;

// The run's roadway connection; never destroyed, as the run time's exit comes after the
// host's objects are gone.
RoadwayLink& roadway() {
  static auto* link = new RoadwayLink;
  return *link;
}

}  // namespace

IGrdxDocument* runDocument() { return g_document; }
IGrdxDatabase* runDatabase() { return g_database; }
void setRunObjects(IGrdxDocument* document, IGrdxDatabase* database) {
  g_document = document;
  g_database = database;
}

int connectRoadwayApplication() {
  const RoadwayLink::Step step = roadway().open();
  if (step == RoadwayLink::Step::kConnected) return 1;
  // No host or an empty one gives message 1, any other failed step message 2.
  const bool noHost = step == RoadwayLink::Step::kNoHost || step == RoadwayLink::Step::kEmptyHost;
  AfxMessageBox(getMessageText(noHost ? 1 : 2), MB_OK | MB_ICONERROR);
  return 0;
}

int releaseRoadwayApplication() {
  if (!roadway().connected()) return 0;
  roadway().release();
  return 1;
}

CComPtr<IGrdxCorridors> roadwayCorridors() {
  CComPtr<IGrdxCorridors> corridors;
  if (IGrdxRoadwayDocument* document = roadway().document()) document->get_Corridors(&corridors);
  return corridors;
}

}  // namespace vol
