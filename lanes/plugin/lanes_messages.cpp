/*
 * Serves the plug-in's numbered message texts from one catalogue object that is made on first use.
 */
#include "lanes/plugin/lanes_messages.h"

#include "common/core/cxmsg.h"

namespace lanes {

namespace {
CxMsgCatalogue& catalogue() {
  static CxMsgCatalogue c(kLanesCatalogue);
  return c;
}
}  // namespace

CString getMessageText(int number) { return catalogue().get(number); }
void releaseMessageText() { catalogue().release(); }

}  // namespace lanes
