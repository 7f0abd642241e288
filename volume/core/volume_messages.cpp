/*
 * Looks up numbered texts in one catalogue shared by all callers and fills their places; a context
 * with a station joins two filled texts by a comma.
 */
#include "volume/core/volume_messages.h"

#include "common/core/cxmsg.h"
#include "common/core/station_text.h"

namespace vol {

namespace {
CxMsgCatalogue& catalogue() {
  // Constructed at the first call, so use does not depend on the initialisation order of other
  // files.
  static CxMsgCatalogue messages(L"GWX_VOLUME.txt");
  return messages;
}
}  // namespace

CString getMessageText(int number) { return catalogue().get(number); }

void releaseMessageText() { catalogue().release(); }

CString formatMessage(int number, std::initializer_list<CString> args) {
  return fillMessage(getMessageText(number), args);
}

CString recordContext(int kind, const CString& name) { return formatMessage(kind, {name}); }

CString recordContext(int kind, const CString& name, double station) {
  return recordContext(kind, name) + L", " + formatMessage(kMsgContextStation, {formatStation(station)});
}

}  // namespace vol
