// The material-definition string: the materials of a drawing tab with the corridor
// shapes or surfaces they are made of, as one text kept in the drawing.
//
// Form: one record per material, each ended by ";". A record is the head element, then
// "=" and a child element per component. An element is its name, " *t ", its kind
// ("0" material, "1" corridor shape, "2" surface), " *attr " and its attributes
// separated by blanks: a surface's role index for 21.003 and 21.013, a material's layer
// thickness for 21.033. Nothing is escaped, so names hold neither ";" nor "=", and no
// word of a name may be "*t" or "*attr".
#pragma once

#include <vector>

#include "mfc/cstring.h"
#include "volume/core/volume_records.h"

namespace vol {

enum ComponentKind : int { kKindMaterial = 0, kKindCorridorShape = 1, kKindSurface = 2 };

// Surface roles as the definition stores them: lower, upper, left and right bound.
constexpr int kRoleCount = 4;
// How many surfaces of one material may take each role.
constexpr int kRoleLimit[kRoleCount] = {2, 2, 1, 1};
// A material takes at most this many corridor shapes.
constexpr int kMaxCorridorShapes = 7;

struct MaterialElement {
  CString name;
  CString kind;
  std::vector<CString> attributes;
};

struct MaterialRecord {
  MaterialElement head;
  std::vector<MaterialElement> children;
  // The record as it stood in the text, trimmed; kept so a record can be written back
  // unchanged.
  CString source;
  // The element that breaks the form; empty when the record is sound.
  CString fault;
};

// One element cut into name, kind and attributes. The last word "*t" ends the name and
// the word after it is the kind; the words after the last "*attr" are the attributes.
// Without "*t" the name is empty and the second word is the kind; without "*attr" the
// attributes are the words from the second on. False when "*t" has no word after it.
bool readMaterialElement(const CString& text, MaterialElement& element);

// Every record of a definition string. The text after the last ";" counts as a last
// record when it is not blank (a string whose closing ";" was lost keeps its last
// material). Records that break the form come back with their fault set.
std::vector<MaterialRecord> readMaterialDefinitions(const CString& text);

// The element's text as the definition stores it.
CString formatMaterialElement(const MaterialElement& element);
// The record's text with its closing ";".
CString formatMaterialRecord(const MaterialRecord& record);

// The rules a material must keep when it is written: 0 when it keeps them, else
//   -1 a material of surfaces with exactly one surface (21.003, 21.013),
//   -2 .. -5 more surfaces in role 0 .. 3 than kRoleLimit allows,
//   -6 a role that is not one of the four,
//   -7 more than kMaxCorridorShapes corridor shapes.
// The surface rules do not apply to 21.033.
int checkMaterialRecord(const MaterialRecord& record, int procedure);

// Appends the positions of a definition string to the working set: one per material
// that gets a corridor shape (21.003 only) or a surface. A surface's role is its first
// attribute (not for 21.033); a 21.033 material's first attribute is its thickness.
bool parseMaterialDefs(const CString& text, int procedure, tVolumeData& data);

// A control value or height as the user types it: the longest leading decimal number,
// a decimal comma taken as the decimal point; 0 when the text does not start with one.
double readUserNumber(const CString& text);
// The longest leading integer; 0 when there is none.
int readUserInteger(const CString& text);
// False when the text (trimmed) is no number through to its end.
bool isUserNumber(const CString& text, double* value = nullptr);

}  // namespace vol
