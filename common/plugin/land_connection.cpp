#include "common/plugin/land_connection.h"

#include "common/plugin/land_link.h"
#include "mfc/afx_message_box.h"
#include "common/plugin/message_table.h"

namespace reb {
namespace {

constexpr int kMsgNoHost = 1;
constexpr int kMsgNoLand = 2;

// Never destroyed: the shell's unload releases the chain while the host still runs;
// the run time's exit comes after the host's objects are gone.
LandLink& connection() {
  static auto* link = new LandLink;
  return *link;
}

}  // namespace

int connectLandApplication() {
  LandLink& c = connection();
  const LandLink::Step step = c.open();
  if (step == LandLink::Step::kConnected) return 1;
  // A failure leaves nothing held.
  c.releaseAll();
  AfxMessageBox(getMessageTableText(step == LandLink::Step::kNoHost ? kMsgNoHost : kMsgNoLand), MB_OK | MB_ICONERROR);
  return 0;
}

int releaseLandApplication() {
  LandLink& c = connection();
  const bool connected = c.database() != nullptr;
  c.releaseAll();
  return connected ? 1 : 0;
}

void clearLandConnection() { connection().releaseAll(); }

bool isLandConnected() { return connection().database() != nullptr; }
IGrdxApplication* landApplication() { return connection().land(); }
IGrdxDocument* civilDocument() { return connection().document(); }
IGrdxDatabase* civilDatabase() { return connection().database(); }

}  // namespace reb
