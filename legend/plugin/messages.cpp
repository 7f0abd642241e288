/*
 * Looks up message texts through one function-local static catalogue, constructed by whichever
 * function is called first, even by a release.
 */
#include "legend/plugin/messages.h"

#include "common/core/cxmsg.h"

namespace legend {
namespace {

CxMsgCatalogue& catalogue() {
  static CxMsgCatalogue messages(L"gwx_velm_legendenmanager.txt", CxMsgFailureReport::messageBox);
  return messages;
}

}  // namespace

CString getMessageText(unsigned number) { return catalogue().get(static_cast<int>(number)); }

void releaseMessages() { catalogue().release(); }

}  // namespace legend
