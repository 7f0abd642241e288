/*
 * Serves numbered message texts from one catalogue object constructed with the module's other
 * globals.
 */
#include "lanes/plugin/messages.h"

#include "common/core/cxmsg.h"

namespace lanes {
namespace {

CxMsgCatalogue g_catalogue(kCatalogueName);

}  // namespace

CString getMessageText(int number) { return g_catalogue.get(number); }

void releaseMessages() { g_catalogue.release(); }

}  // namespace lanes
