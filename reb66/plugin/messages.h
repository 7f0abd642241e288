// The numbered texts of GWX_REB66. They live in the plug-in's own REB message table,
// filled at load from the message file "GWX_REB_OKSTRA_MSG.txt" (one text between
// double quotes per line, line n for number n, up to the table's 1024 rows), or from the
// built-in English defaults when the file is missing. Numbers from 326 on report what a
// command did; they have English defaults here, used wherever the file leaves them
// empty.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "mfc/cstring.h"

namespace reb66 {

inline constexpr wchar_t kMessageFileName[] = L"GWX_REB_OKSTRA_MSG.txt";
// Characters of the path the host's file search may give.
inline constexpr int kMessagePathChars = 2048;

enum Msg : int {
  kMsgNoHost = 1,
  kMsgNoCivilHost = 2,
  kMsgFiles = 3,
  kMsgAll = 4,
  kMsgFileNotOpened = 5,
  kMsgSyntaxError = 6,
  kMsgCancel = 7,
  kMsgNoSite = 9,
  kMsgNoAlignment = 109,
  kMsgNoSiteChosen = 110,
  kMsgNoInputFile = 111,
  kMsgHelp = 130,
  kMsgExportCaption = 300,
  kMsgOutputData = 301,
  kMsgComponents = 302,
  kMsgSiteLabel = 303,
  kMsgAlignmentLabel = 304,
  kMsgSampleLineGroupLabel = 305,
  kMsgCorridorSurfaces = 306,
  kMsgCodeCaption = 307,
  kMsgCodeLabel = 308,
  kMsgPickAlignment = 309,
  kMsgNotAnAlignment = 310,
  kMsgImportCaption = 311,
  kMsgInputData = 312,
  kMsgFirstCode = 313,
  kMsgNoSampleLineGroup = 314,
  kMsgEmptyCode = 315,
  kMsgNoSurfaceChosen = 316,
  kMsgBoundaryLayer = 317,
  kMsgSurfaceChosen = 318,
  kMsgCodeInUse = 319,
  kMsgAllSurfaces = 320,
  kMsgChosenSurfaces = 321,
  kMsgLineGoesOn = 322,
  kMsgSkewed = 323,
  kMsgStationTooLarge = 324,
  kMsgBend = 325,
  // What a command did.
  kMsgWritten = 326,
  kMsgNotWritten = 327,
  kMsgDoesNotFit = 328,
  kMsgSurfaceBuilt = 329,
  kMsgPointFileNotCreated = 330,
  kMsgSurfaceRefused = 331,
  kMsgPointFileRefused = 332,
  kMsgBoundaryRefused = 333,
  kMsgAlignmentNotFound = 334,
  kMsgStyleMissing = 335,
  kMsgNoSampleLines = 336,
};

// Fills the table at load: the message file found on the host's search path, else the
// defaults. -1 when the file could not be read (after an error box naming it).
int loadReb66Messages();
// Fills the table from the named file (no search); the lines read, or -1.
int loadReb66MessageFile(const CString& fileName);
// The text of a number.
CString msg(int number);
// The text with its "%s" and "%d" places filled in order (common/core/cxmsg.h): a text
// from the file can never take more than it is given.
CString msgf(int number, std::initializer_list<CString> args);
// The text on a line of its own on the host's command line.
void printLine(const CString& text);
// An error that goes to the command line only: printed as printLine does, and the
// running command has failed (a batch run stops at it).
void printError(const CString& text);
// Decimal texts for the places of a message.
CString numberText(std::int64_t value);  // line numbers run past 2^31
CString valueText(double value);

}  // namespace reb66
