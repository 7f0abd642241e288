// The REB commands that carry points, breaklines and surfaces between REB files and the
// drawing: GWX_REB045IMPORT (DA045, DA058 and DA049 files, or one REB file, into points,
// a point group, TIN surfaces and breaklines), GWX_REB045EXPORT (a point group into a
// DA045 file) and GWX_REB058EXPORT (a TIN or TIN volume surface into DA045, DA058 and
// DA049 files or one REB file). Each opens and releases its own land connection and
// reports everything itself.
#pragma once

#include "reb/core/reader_messages.h"
#include "common/core/surface_data.h"

namespace reb {

// The command bodies; the module exports them as zarn_gwx_reb045import and
// zarn_gwx_reb045export.
void reb045ImportCommand();
void reb045ExportCommand();

void runReb058Export();

// Prints each message of the triangle and breakline readers on the command line, with
// its text from the message table.
ReaderMessageSink commandLineReaderSink();
// GWX_REBDA11EXPORT: the triangle table of a surface.
void runDa11Export();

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
