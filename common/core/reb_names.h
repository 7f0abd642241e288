// Names that an identifier field of a REB record cannot hold.
//
// Material and position names ("Oberboden", "Fill A") and point identifiers come from
// the drawing; a field of seven columns holds one word of at most seven characters.
// Such a name is written in a short form that is unique among the names of the same
// write and reads back as it was written: blanks become '_', the name is cut to the
// width, and where that form is taken the end gives way to '~' and a number. The
// forms depend only on the names and their order, so the several files of one export
// (DA045, DA049, DA058; DA053, DA054, DA068) refer to a name alike.
#pragma once

#include <map>
#include <vector>

#include "common/core/reb_blank.h"
#include "mfc/cstring.h"

namespace reb {

// Identifier fields are seven columns wide.
constexpr int kIdentifierWidth = 7;

struct RenamedName {
  CString name;       // as the drawing has it
  CString shortForm;  // as the file has it
};

class ShortNames {
 public:
  // names: every name the write may use, in order; those that fit keep their form and
  // no short form takes it.
  explicit ShortNames(const std::vector<CString>& names, int width = kIdentifierWidth);
  // No short forms: every name is written as it is.
  ShortNames() : m_width(kIdentifierWidth) {}

  // The form a name is written with: the name itself when it fits, else its short
  // form. An empty name stays empty (the writers refuse it).
  CString formOf(const CString& name) const;

  // The names that were given a short form, in the order of the names given.
  const std::vector<RenamedName>& renamed() const { return m_renamed; }

  // True when the name is one word of at most `width` characters. Inline: writers ask
  // it of every point.
  static bool fits(const CString& name, int width = kIdentifierWidth) {
    if (name.IsEmpty() || name.GetLength() > width) return false;
    bool blank = false;
    for (const wchar_t c : name.view()) blank |= isBlankCode(c);
    return !blank;
  }

 private:
  int m_width;
  std::map<CString, CString> m_forms;  // the names given a short form
  std::vector<RenamedName> m_renamed;
};

}  // namespace reb
