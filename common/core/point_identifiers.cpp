/*
 * Decides under which text each point appears in the written records. A point goes by its name,
 * else its description, else a number; point records prefer the point's own number, while the
 * other records use its position. WrittenIdentifiers first tries to take all identifiers unchanged
 * and builds short forms for the whole surface only when one does not fit, so that all records
 * agree. Its text results may point into scratch members that the next call overwrites.
 */
#include "common/core/point_identifiers.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

#include "common/core/reb_fields.h"
#include "common/core/da045.h"
#include "text/trim.h"

namespace reb {

int leadingInteger(const CString& text) { return leadingInteger(TrimmedLeft(text.view())); }

bool namesClashWithNumbers(const TpointArray& points) {
  // Names that do not start with a number read as 0, so a point named "A" clashes with a nameless
  // point numbered 0.
  std::unordered_set<int> namedValues;
  for (INT_PTR i = 0; i < points.GetSize(); ++i)
    if (!points[i]->name.IsEmpty()) namedValues.insert(leadingInteger(points[i]->name));
  if (namedValues.empty()) return false;
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    const tpoint* p = points[i];
    if (p->name.IsEmpty() && p->number >= 0 && namedValues.count(p->number)) return true;
  }
  return false;
}

int nextFreePointNumber(const TpointArray& points) {
  // Starting at 0 makes the result at least 1 even when all numbers are negative. The sum is made
  // in long long, so INT_MAX + 1 does not overflow before it is capped.
  long long highest = 0;
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    highest = std::max<long long>(highest, points[i]->number);
    highest = std::max<long long>(highest, leadingInteger(points[i]->name));
  }
  return static_cast<int>(std::min<long long>(highest + 1, INT_MAX));
}

void setPointIdentifiers(TpointArray& points, bool numbers, int* nextFree) {
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    tpoint* p = points[i];
    if (!numbers && !p->name.IsEmpty()) continue;
    // The number comes first, then the counter: with *nextFree at 13, two points with negative
    // numbers become 13 and 14.
    if (p->number >= 0) {
      p->name.Format(L"%d", p->number);
    } else if (nextFree) {
      p->name.Format(L"%d", (*nextFree)++);
    } else if (numbers) {
      p->name.Format(L"%d", p->number);
    }
  }
}

CString pointIdentifier(const tpoint& p, INT_PTR index) {
  if (!p.name.IsEmpty()) return p.name;
  if (!p.description.IsEmpty()) return p.description;
  CString id;
  id.Format(L"%d", static_cast<int>(index + 1));
  return id;
}

namespace {

// The largest number that seven columns hold.
constexpr long long kLargestSevenDigits = 9999999;

// Both identifiers of every point, in the order the short forms are given out.
std::vector<CString> allIdentifiers(const TpointArray& points) {
  std::vector<CString> ids;
  ids.reserve(static_cast<size_t>(points.GetSize()) * 2);
  // This call is given the position counted from 1, whereas pointIdentifier takes the index and
  // adds the 1 itself.
  for (INT_PTR j = 0; j < points.GetSize(); ++j) ids.push_back(pointIdentifier045(*points[j], j + 1));
  for (INT_PTR j = 0; j < points.GetSize(); ++j) ids.push_back(pointIdentifier(*points[j], j));
  return ids;
}

}  // namespace

WrittenIdentifiers::WrittenIdentifiers(const TpointArray& points)
    : m_references(static_cast<size_t>(points.GetSize())) {
  bool standing = true;
  // Stops at the first identifier that does not fit. Forms made up to then are overwritten below,
  // since short forms are chosen over the whole set.
  for (INT_PTR j = 0; standing && j < points.GetSize(); ++j) {
    standing = standingForm(*points[j], j, m_references[static_cast<size_t>(j)]);
  }
  if (standing) return;
  m_forms = ShortNames(allIdentifiers(points));
  // Has to be set before the loop below, because written() consults it to decide whether to look
  // up a short form.
  m_shortened = !m_forms.renamed().empty();
  for (INT_PTR j = 0; j < points.GetSize(); ++j) formBytes(forReference(points, j), m_references[static_cast<size_t>(j)]);
}

WrittenIdentifiers::WrittenIdentifiers(AsTheyStand) : m_standing(true) {}

bool WrittenIdentifiers::standingForm(const tpoint& p, INT_PTR index, Form& form) {
  const CString& text = !p.name.IsEmpty() ? p.name : p.description;
  if (!text.IsEmpty()) {
    if (!ShortNames::fits(text)) return false;
    formBytes(text.view(), form);
    return true;
  }
  // The point record writes its number, the other records the position.
  if (index + 1 > kLargestSevenDigits || p.number > kLargestSevenDigits) return false;
  char* const end = form.bytes + kIdentifierWidth;
  // The digits are written backwards from the end of the field, so the length is the distance from
  // their start: index 41 leaves "42" in the last two bytes.
  form.length = static_cast<std::uint8_t>(end - integerDigits(index + 1, end));
  return true;
}

void WrittenIdentifiers::formBytes(std::wstring_view id, Form& form) {
  // The length stays 0 on each early or failed way out, which makes view() empty.
  form.length = 0;
  if (id.size() > static_cast<size_t>(kIdentifierWidth)) return;
  // Right-justified, as the fields hold it.
  char* out = form.bytes + kIdentifierWidth - id.size();
  wchar_t beyond = 0;
  for (const wchar_t c : id) {
    // Collects the bits above the low byte over all characters, so one test after the loop shows
    // whether any character needs more than a byte.
    beyond |= c & ~static_cast<wchar_t>(0xFF);
    *out++ = static_cast<char>(c);
  }
  if (beyond == 0) form.length = static_cast<std::uint8_t>(id.size());
}

std::string_view WrittenIdentifiers::pointBytes(const TpointArray& points, INT_PTR index) {
  const tpoint& p = *points[index];
  const Form* form = &m_point;
  if (!m_standing) {
    form = &m_references[static_cast<size_t>(index)];
  } else if (!standingForm(p, index, m_point)) {
    // This flag tells the caller that the empty result means a short form is needed, not a
    // character the file cannot hold.
    m_mustShorten = true;
    return {};
  }
  // Only a point known by a number of its own is written otherwise in the point records.
  if (p.name.IsEmpty() && p.description.IsEmpty() && p.number >= 0 && p.number != index + 1) {
    formBytes(forPoint(points, index), m_point);
    form = &m_point;
  }
  return form->view();
}

std::wstring_view WrittenIdentifiers::written(const tpoint& p, long long number) {
  const CString& text = !p.name.IsEmpty() ? p.name : p.description;
  std::wstring_view id = text.view();
  if (text.IsEmpty()) {
    wchar_t* const end = m_digits + std::size(m_digits);
    const wchar_t* const start = integerDigits(number, end);
    id = std::wstring_view(start, static_cast<size_t>(end - start));
  }
  if (!m_shortened) return id;
  // Kept in a member so that the returned view outlives this call; the digits above sit in
  // m_digits for the same reason.
  m_scratch = m_forms.formOf(CString(id));
  return m_scratch.view();
}

std::wstring_view WrittenIdentifiers::forPoint(const TpointArray& points, INT_PTR index) {
  const tpoint& p = *points[index];
  return written(p, p.number >= 0 ? p.number : static_cast<long long>(index) + 1);
}

std::wstring_view WrittenIdentifiers::forReference(const TpointArray& points, INT_PTR index) {
  return written(*points[index], static_cast<long long>(index) + 1);
}

}  // namespace reb
