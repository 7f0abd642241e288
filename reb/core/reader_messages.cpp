/*
 * Turns reader messages and shortened-name notices into text, using the caller's format or a
 * built-in default.
 */
#include "reb/core/reader_messages.h"

namespace reb {

CString formatReaderMessage(const ReaderMessage& message, const wchar_t* format) {
  if (!format) {
    format = message.number == kMsgUnknownBreaklinePoint ? kMsgUnknownBreaklinePointText
                                                         : kMsgUnknownTrianglePointText;
  }
  CString text;
  // The value is passed as a 64-bit integer, so the format that lineNumberFormat returns must read
  // that width.
  text.Format(lineNumberFormat(format).GetString(), static_cast<long long>(message.value),
              message.identifier.GetString());
  return text;
}

CString formatShortenedMessage(const RenamedName& renamed, const wchar_t* format) {
  CString text;
  text.Format(format ? format : kMsgIdentifierShortenedText, renamed.name.GetString(), renamed.shortForm.GetString());
  return text;
}

}  // namespace reb
