// The command-line messages of the triangle and breakline readers. The readers stay
// free of the host: they hand each message to a sink that the caller gives, and the
// shell formats it with the text of its message table and prints it with a line end.
#pragma once

#include <functional>

#include "common/core/reb_file.h"
#include "common/core/reb_names.h"
#include "mfc/cstring.h"

namespace reb {

// Message numbers of the REB message table.
constexpr int kMsgUnknownTrianglePoint = 195;   // placeholders: mesh number, identifier
constexpr int kMsgUnknownBreaklinePoint = 196;  // placeholders: line number, identifier
constexpr int kMsgIdentifierShortened = 326;    // placeholders: identifier, the form written

// Built-in default texts of these numbers (format texts: %d, then %s).
constexpr const wchar_t* kMsgUnknownTrianglePointText = L"Dreieck %d hat eine unbekannte Punktreferenz %s";
constexpr const wchar_t* kMsgUnknownBreaklinePointText =
    L"Bruchkante (Zeile %d) hat eine unbekannte Punktreferenz %s";

// One message: its number and its two arguments, in the order of the placeholders.
struct ReaderMessage {
  int number = 0;
  LineNumber value = 0;  // a mesh number or a line number
  CString identifier;
};

using ReaderMessageSink = std::function<void(const ReaderMessage&)>;

// The message formatted with a format text of the table (or the built-in default when
// format is null); no line end.
CString formatReaderMessage(const ReaderMessage& message, const wchar_t* format = nullptr);

// Message 326 for a point identifier written in its short form, with a format text of
// the table (or the built-in default when format is null).
constexpr const wchar_t* kMsgIdentifierShortenedText = L"Point identifier \"%s\" is written to the file as \"%s\".";
CString formatShortenedMessage(const RenamedName& renamed, const wchar_t* format = nullptr);

}  // namespace reb
