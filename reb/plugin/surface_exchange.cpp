/*
 * Prints reader messages and shortened identifiers on the command line and draws breaklines of one
 * code as 3D polylines, with texts taken from the message table.
 */
#include "reb/plugin/surface_exchange.h"

#include <set>

#include "pwsdk/ed/ut_printf.h"
#include "common/plugin/drawing_helpers.h"
#include "common/plugin/message_table.h"
#include "reb/plugin/tin_creation.h"

namespace reb {

ReaderMessageSink commandLineReaderSink() {
  return [](const ReaderMessage& m) {
    pwutPrintf(L"%s\n", formatReaderMessage(m, getMessageTableText(m.number).GetString()).GetString());
  };
}

void printShortForms(const std::vector<RenamedName>& renamed) {
  std::set<CString> shown;
  const CString format = getMessageTableText(kMsgIdentifierShortened);
  // insert reports whether the name is new, so a repeated identifier prints nothing. An empty
  // table text is passed on as a null format.
  for (const RenamedName& r : renamed)
    if (shown.insert(r.name).second)
      pwutPrintf(L"\n%s", formatShortenedMessage(r, format.IsEmpty() ? nullptr : format.GetString()).GetString());
}

int drawBreaklines(const CString& code, const tsurfacedata& data, const wchar_t* layer) {
  ensureLayer(layer, kDefaultLayerColor);
  int drawn = 0;
  for (INT_PTR i = 0; i < data.breaklines.GetSize(); ++i) {
    const tbreakline* breakline = data.breaklines[i];
    // A breakline needs two vertices to make a line; shorter ones are neither drawn nor counted.
    if (breakline->code != code || breakline->vertices.GetSize() < 2) continue;
    const PwGePoint3dArray points = breaklinePoints(*breakline, data);
    if (!add3dPolyline(&points, layer && *layer ? layer : L"0").isNull()) ++drawn;
  }
  return drawn;
}

}  // namespace reb
