#include "reb66/plugin/roadway_connection.h"

#include "common/plugin/roadway_link.h"
#include "mfc/afx_message_box.h"
#include "reb66/plugin/messages.h"

namespace reb66 {
namespace {

// Never destroyed, as the land connection: the run time's exit comes after the host's
// objects are gone.
RoadwayLink& connection() {
  static auto* link = new RoadwayLink;
  return *link;
}

}  // namespace

int connectRoadwayApplication() {
  const RoadwayLink::Step step = connection().open();
  if (step == RoadwayLink::Step::kConnected) return 1;
  const bool noHost = step == RoadwayLink::Step::kNoHost || step == RoadwayLink::Step::kEmptyHost;
  AfxMessageBox(msg(noHost ? kMsgNoHost : kMsgNoCivilHost), MB_OK | MB_ICONERROR);
  return 0;
}

int releaseRoadwayApplication() {
  const bool connected = connection().connected();
  connection().release();
  return connected ? 1 : 0;
}

IGrdxRoadwayDocument* roadwayDocument() { return connection().document(); }

}  // namespace reb66
