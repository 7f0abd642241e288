/*
 * Looks texts up by number in one static catalogue, which is set up on first use.
 */
#include "hatchpoly/plugin/messages.h"

#include "common/core/cxmsg.h"

namespace hatchpoly {
namespace {
CxMsgCatalogue& catalogue() {
  static CxMsgCatalogue messages(L"GWX_HATCHPOLY.txt");
  return messages;
}
}  // namespace

CString getMessageText(int number) { return catalogue().get(number); }
void releaseMessages() { catalogue().release(); }

}  // namespace hatchpoly
