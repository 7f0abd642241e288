// What the commands that carry points, breaklines and surfaces between REB files and
// the drawing share on the host side: the readers' messages on the command line,
// breaklines drawn as 3D polylines, and the numbers of their messages.
#pragma once

#include <vector>

#include "reb/core/reader_messages.h"
#include "common/core/surface_data.h"

namespace reb {

// Prints each message of the triangle and breakline readers on the command line as a
// line of its own (its text from the message table, then a line end).
ReaderMessageSink commandLineReaderSink();

// Prints message 326 on the command line for each point identifier that an export wrote
// in its short form, each identifier once, in the order given: the user learns which
// short form in the files is which point.
void printShortForms(const std::vector<RenamedName>& renamed);

// Draws each breakline of the code with two points or more as a 3D polyline on the
// layer (created with colour 7 when missing; "0" when none is given). Returns the
// number drawn.
int drawBreaklines(const CString& code, const tsurfacedata& data, const wchar_t* layer);

// Messages of the exchange commands.
inline constexpr int kMsgOpenFailed = 5;
inline constexpr int kMsgSyntaxError = 6;
inline constexpr int kMsgNoEntities = 122;
inline constexpr int kMsgWriteFailed = 157;
inline constexpr int kMsgNamesClash = 224;
inline constexpr int kMsgNoBreaklines = 226;
inline constexpr int kMsgArcBreaklines = 232;

}  // namespace reb
