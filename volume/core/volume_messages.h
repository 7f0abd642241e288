// The volume plug-in's message catalogue GWX_VOLUME.txt and the numbers of the texts
// that the core routines compose.
#pragma once

#include <initializer_list>

#include "mfc/cstring.h"

namespace vol {

// Text number N of GWX_VOLUME.txt, loaded on the first call (found through the file
// lookup the plug-in installs, see common/core/cxmsg.h); "*N*" when it is missing.
CString getMessageText(int number);
// Drops the loaded catalogue; the plug-in calls it when it is unloaded.
void releaseMessageText();

// Texts composed by the core: file refusals and their context.
enum MessageNumber : int {
  kMsgFileNotWritten = 110,    // %s file
  kMsgNameDoesNotFit = 111,    // %s file, %s name
  kMsgValueDoesNotFit = 112,   // %s file, %s value, %s columns, %s context
  kMsgLoneValue = 113,         // %s file, %s context, %s value
  kMsgIdentifierTooLong = 114, // %s file, %s identifier
  kMsgEmptyPairAtLineEnd = 115,// %s file, %s context
  kMsgContextPosition = 116,   // %s position
  kMsgContextLine = 117,       // %s section line
  kMsgContextElement = 118,    // %s element number
  kMsgContextControl = 119,    // control values
  kMsgContextStation = 120,    // %s station
  kMsgNameShortened = 122,     // %s file, %s name, %s the form written
  kMsgIdentifierShortened = 123, // %s file, %s identifier, %s the form written
};

// Texts of the plug-in's own checks.
enum PluginMessageNumber : int {
  kMsgNameTaken = 30,            // a material of that name exists
  kMsgDefinitionBroken = 31,     // %s the stored record that cannot be read
  kMsgSettingNotWritten = 32,    // %s key
  kMsgSampleLineUnreadable = 33, // %s sample line
  kMsgChoiceNotInList = 34,      // %s the text of a role cell
  kMsgTooManyShapes = 20,
  kMsgCoordinatesOutOfRange = 36,
  kMsgNoCorridorForShapes = 37,        // %s material
  kMsgNoShapeSectionAtSampleLine = 38, // %s sample line
  kMsgNoShapeSections = 39,
  kMsgGroupUnreadable = 40,
  kMsgAlignmentUnreadable = 41,
  kMsgSurfacesUnreadable = 42,
  kMsgInputUnreadable = 43,   // %s file: the files tab's input cannot be opened
  kMsgInputWithoutData = 44,  // %s file: it gives no position or no axis
};

// "Position Kies" or "Position Kies, Station 0+020.000": where a refused value stands.
CString recordContext(int kind, const CString& name);
CString recordContext(int kind, const CString& name, double station);

// getMessageText(number) with its places filled (see fillMessage).
CString formatMessage(int number, std::initializer_list<CString> args);

}  // namespace vol
