/*
 * Installs three callbacks in the message catalogue: a file lookup, a reporter that prints to the
 * command line and one that shows an error box.
 */
#include "common/plugin/host_catalogue.h"

#include "common/core/cxmsg.h"
#include "common/plugin/search_path.h"
#include "win/message_box.h"
#include "pwsdk/ed/ut_printf.h"

namespace {

constexpr size_t kMaxPath = 4096;

}  // namespace

void connectCxMsgToHost() {
  setCxMsgFileLookup([](const CString& name, CString& fullPath) {
    const auto found = findFileOnSearchPath(name.view(), kMaxPath);
    if (!found) return false;
    fullPath = CString(*found);
    return true;
  });
  // Passed as an argument, so percent signs in the text are not read as formats.
  setCxMsgReporter([](const CString& text) { pwutPrintf(L"%ls\n", text.GetString()); });
  setCxMsgBoxReporter([](const CString& text) { MessageBox(nullptr, text.GetString(), nullptr, MB_OK | MB_ICONERROR); });
}
