// The identifiers that the DA045 and DA058 exports give the points of the drawing:
// their names or their numbers.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/core/reb_names.h"
#include "common/core/surface_data.h"

namespace reb {

// A name read as an integer: leading blanks skipped, an optional sign, the leading
// digits; 0 when it does not start with a digit.
int leadingInteger(const CString& text);

// True when a point without a name but with a number of 0 or more has the number that
// another point's name reads as (so names and numbers would mix up in the file).
bool namesClashWithNumbers(const TpointArray& points);

// The smallest integer above every point number and every name read as an integer, at
// least 1: the first number for corners that lie on no drawing point.
int nextFreePointNumber(const TpointArray& points);

// Sets each point's name to the identifier it is written with. Numbers: every point its
// number ("%d"). Names: named points keep their names, the others take their number.
// With nextFree given, a point whose number is negative takes *nextFree, which then
// counts up; without it such a point keeps its number in numbers mode and its empty
// name in names mode.
void setPointIdentifiers(TpointArray& points, bool numbers, int* nextFree);

// The identifier the triangle and breakline writers give a point: its name, else its
// description, else its index plus 1.
CString pointIdentifier(const tpoint& p, INT_PTR index);

// The identifiers the writers give the points of a surface, in the form the seven
// columns of the point records hold (see common/core/reb_names.h). The points, the
// triangles and the breaklines of one surface are written with the same forms.
//
// Each form is made once per point, as the bytes of the file: a triangle file refers to
// every point about six times.
class WrittenIdentifiers {
 public:
  // Every point's forms, made in one pass before the first is asked for.
  explicit WrittenIdentifiers(const TpointArray& points);
  // For the point records, which ask for each point once: the forms of identifiers that
  // stand as they are, made as they are asked for, with no pass of their own. At the
  // first point whose identifiers would need short forms, pointBytes gives nothing and
  // mustShorten() turns true: the surface then needs the forms of the other constructor.
  struct AsTheyStand {};
  explicit WrittenIdentifiers(AsTheyStand);

  // The identifier of the point at index in a point record (DA045), as the bytes of
  // the file; empty when it holds a character the file cannot hold (forPoint then gives
  // the text that is refused). Valid until the next call.
  std::string_view pointBytes(const TpointArray& points, INT_PTR index);
  bool mustShorten() const { return m_mustShorten; }
  // The same in a triangle or breakline record; valid while this object lives. Not for
  // the forms as they stand.
  std::string_view referenceBytes(INT_PTR index) const { return m_references[static_cast<size_t>(index)].view(); }
  // The identifier of the point at index in a point record (DA045); the text stays
  // valid until the next call.
  std::wstring_view forPoint(const TpointArray& points, INT_PTR index);
  // The identifier of the point at index in a triangle or breakline record; the text
  // stays valid until the next call.
  std::wstring_view forReference(const TpointArray& points, INT_PTR index);
  const std::vector<RenamedName>& renamed() const { return m_forms.renamed(); }

 private:
  // An identifier as the bytes of the file, right-justified; length 0 for one the file
  // cannot hold.
  struct Form {
    std::uint8_t length = 0;
    char bytes[kIdentifierWidth] = {};
    std::string_view view() const { return std::string_view(bytes + kIdentifierWidth - length, length); }
  };
  // The name or description of a point when it has one, else its number as text.
  std::wstring_view written(const tpoint& p, long long number);
  // Fills form from an identifier of at most seven characters.
  static void formBytes(std::wstring_view id, Form& form);
  // The form of the point at index in the other records when its identifiers stand as
  // they are; false when one of them would need a short form.
  static bool standingForm(const tpoint& p, INT_PTR index, Form& form);

  ShortNames m_forms;
  bool m_shortened = false;
  bool m_standing = false;
  bool m_mustShorten = false;
  std::vector<Form> m_references;  // the form of each point in the other records
  Form m_point;                    // the form pointBytes gave last
  CString m_scratch;
  wchar_t m_digits[24] = {};
};

}  // namespace reb
