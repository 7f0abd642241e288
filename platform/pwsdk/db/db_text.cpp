// The single-line and the multi-line text.
#include "pwsdk/dxf/dxf_names.h"
#include "pwsdk/db/db_text.h"

#include <cmath>

#include "pwsdk/db/db_angles.h"
#include "pwsdk/db/db_database.h"
#include "pwsdk/db/db_fields.h"
#include "pwsdk/db/db_symbol_table.h"
#include "pwsdk/db/plot_svg.h"

// Gives the single-line and multi-line text entities their checked setters, their plotting and
// their DXF reading and writing. Setters reject bad values and then store through pwdbSetField,
// while reading assigns the fields directly and skips values out of range. Both classes hold their
// style as an id plus a fallback name: a style name the table lacks while reading is kept, looked
// up again by resolveReadStyle, and written back as it was if it still has no record. Plotting
// turns the alignment or attachment into an anchor point and passes it to the plot context with
// the text.
PWRX_DEFINE_MEMBERS(PwDbText, PwDbEntity, L"TEXT", []() -> PwRxObject* { return new PwDbText(); })
PWRX_DEFINE_MEMBERS(PwDbMText, PwDbEntity, L"MTEXT", []() -> PwRxObject* { return new PwDbMText(); })

namespace {

constexpr const wchar_t* kDefaultStyle = L"Standard";

// Picks the style name to write: the record's current name if the id resolves, else the name kept
// from reading, else the default. An entity outside any database borrows the database of the style
// id for the lookup.
std::wstring styleName(const PwDbEntity& entity, PwDbObjectId style, const std::wstring& unresolved) {
  PwDbDatabase* db = entity.database() ? entity.database() : PwDbDatabase::fromId(style);
  if (db && !style.isNull()) {
    if (const auto* record = PwDbTextStyleTableRecord::cast(db->objectAt(style))) return record->name();
  }
  return unresolved.empty() ? std::wstring(kDefaultStyle) : unresolved;
}

// The style of a name read from a file; unresolved keeps a name the table lacks.
PwDbObjectId resolveStyle(PwDbDatabase* db, const std::wstring& name, std::wstring& unresolved) {
  // Cleared first so that a successful lookup leaves no old name behind.
  unresolved.clear();
  if (db) {
    const auto* table = PwDbTextStyleTable::cast(db->objectAt(db->textStyleTableId()));
    PwDbObjectId id;
    if (table && table->getAt(name.c_str(), id) == Pwdb::eOk) return id;
  }
  // Reached without a database, without a style table or without a matching record; the null id
  // together with the kept name marks the style as still to be resolved.
  unresolved = name;
  return PwDbObjectId();
}

// A null style passes, since it stands for the default. An entity not yet in a database accepts a
// text style of any database; once it is in one, the two must match.
Pwdb::Status checkStyle(const PwDbEntity& entity, PwDbObjectId style) {
  if (style.isNull()) return Pwdb::eOk;
  PwDbDatabase* db = PwDbDatabase::fromId(style);
  if (db == nullptr || !PwDbTextStyleTableRecord::cast(db->objectAt(style))) return Pwdb::eInvalidInput;
  if (entity.database() != nullptr && db != entity.database()) return Pwdb::eWrongDatabase;
  return Pwdb::eOk;
}

}  // namespace

// Text.

PwDbText::PwDbText() = default;

// The alignment point starts at the position, so changing the alignment later does not move the
// text to the origin. A negative or NaN height becomes 0, and the style is stored without the
// check setTextStyle makes.
PwDbText::PwDbText(const PwGePoint3d& position, const wchar_t* text, PwDbObjectId style, double height,
                   double rotation)
    : m_position(position),
      m_alignmentPoint(position),
      m_text(text ? text : L""),
      m_height(height >= 0.0 ? height : 0.0),
      m_rotationDegrees(pwdbRadiansToDegrees(rotation)),
      m_style(style) {}

// The angle is kept in degrees because that is how it is filed; reading and writing then involve
// no conversion that could alter the number.
double PwDbText::rotation() const { return pwdbDegreesToRadians(m_rotationDegrees); }
double PwDbText::oblique() const { return pwdbDegreesToRadians(m_obliqueDegrees); }
Pwdb::Status PwDbText::setPosition(const PwGePoint3d& p) { return pwdbSetField(*this, m_position, p); }
Pwdb::Status PwDbText::setAlignmentPoint(const PwGePoint3d& p) { return pwdbSetField(*this, m_alignmentPoint, p); }
Pwdb::Status PwDbText::setTextString(const wchar_t* text) { return pwdbSetField(*this, m_text, std::wstring(text ? text : L"")); }
Pwdb::Status PwDbText::setHeight(double h) {
  // Written as a negated test so that NaN is refused too; 0 is allowed.
  if (!(h >= 0.0)) return Pwdb::eInvalidInput;
  return pwdbSetField(*this, m_height, h);
}
Pwdb::Status PwDbText::setWidthFactor(double f) {
  if (!(f > 0.0)) return Pwdb::eInvalidInput;
  return pwdbSetField(*this, m_widthFactor, f);
}
Pwdb::Status PwDbText::setRotation(double angle) { return pwdbSetField(*this, m_rotationDegrees, pwdbRadiansToDegrees(angle)); }
Pwdb::Status PwDbText::setOblique(double angle) { return pwdbSetField(*this, m_obliqueDegrees, pwdbRadiansToDegrees(angle)); }
Pwdb::Status PwDbText::setHorizontalMode(PwDb::TextHorzMode mode) {
  if (mode < PwDb::kTextLeft || mode > PwDb::kTextFit) return Pwdb::eInvalidInput;
  return pwdbSetField(*this, m_horizontal, mode);
}
Pwdb::Status PwDbText::setVerticalMode(PwDb::TextVertMode mode) {
  if (mode < PwDb::kTextBase || mode > PwDb::kTextTop) return Pwdb::eInvalidInput;
  return pwdbSetField(*this, m_vertical, mode);
}
void PwDbText::resolveReadStyle() {
  if (!m_style.isNull() || m_styleName.empty()) return;
  // The copy is needed: resolveStyle clears its third argument before the lookup, so passing
  // m_styleName as both arguments would search for an empty name.
  const std::wstring name = m_styleName;
  m_style = resolveStyle(database(), name, m_styleName);
}
Pwdb::Status PwDbText::setTextStyle(PwDbObjectId style) {
  Pwdb::Status es = checkStyle(*this, style);
  if (es != Pwdb::eOk) return es;
  es = pwdbSetField(*this, m_style, style);
  // A leftover name would win over a null style in styleName, and resolveReadStyle would link the
  // old style again.
  if (es == Pwdb::eOk) m_styleName.clear();
  return es;
}
Pwdb::Status PwDbText::setNormal(const PwGeVector3d& n) { return pwdbSetField(*this, m_normal, n.normal()); }

void PwDbText::plot(PwDbPlotContext& context) const {
  const PwGePoint3d at = isDefaultAlignment() ? m_position : m_alignmentPoint;
  int h = 0;
  switch (m_horizontal) {
    case PwDb::kTextCenter: case PwDb::kTextMid: h = 1; break;
    case PwDb::kTextRight: h = 2; break;
    default: h = 0; break;
  }
  int v = static_cast<int>(m_vertical);
  // Middle alignment centres the text both ways whatever the vertical mode says; 2 is the middle,
  // as in PwDbMText::plot.
  if (m_horizontal == PwDb::kTextMid) v = 2;
  // Aligned and fitted texts run from the insertion point to the alignment point.
  const PwGePoint3d anchor = (m_horizontal == PwDb::kTextAlign || m_horizontal == PwDb::kTextFit) ? m_position : at;
  context.text(anchor.convert2d(), m_height, rotation(), m_text, h, v, m_widthFactor);
}

// Undo also saves a text through this method and rebuilds it with dxfInFields, so a new field must
// be handled in both or undo loses it. Values equal to the member defaults are left out, which
// works because the reader starts from a new object.
Pwdb::Status PwDbText::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassText);
  filer->writePoint3d(10, m_position);
  filer->writeDouble(40, m_height);
  filer->writeString(1, m_text);
  if (m_rotationDegrees != 0.0) filer->writeDouble(50, m_rotationDegrees);
  if (m_widthFactor != 1.0) filer->writeDouble(41, m_widthFactor);
  if (m_obliqueDegrees != 0.0) filer->writeDouble(51, m_obliqueDegrees);
  filer->writeString(7, styleName(*this, m_style, m_styleName));
  if (m_horizontal != PwDb::kTextLeft) filer->writeInt16(72, m_horizontal);
  if (!isDefaultAlignment()) filer->writePoint3d(11, m_alignmentPoint);
  pwdbWriteNormal(filer, m_normal);
  // The DXF layout of TEXT repeats the subclass marker, with the vertical mode after the second
  // one.
  filer->writeSubclassMarker(pwdxf::kSubclassText);
  if (m_vertical != PwDb::kTextBase) filer->writeInt16(73, m_vertical);
  return filer->filerStatus();
}

Pwdb::Status PwDbText::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  bool haveAlignment = false;
  pwdbReadOwnGroups(filer, [&](const PwRbItem& item) {
    switch (item.code) {
      case 10: m_position = item.point(); break;
      case 11: m_alignmentPoint = item.point(); haveAlignment = true; break;
      case 40: if (item.real() >= 0.0) m_height = item.real(); break;
      case 1: m_text = item.text; break;
      case 50: m_rotationDegrees = item.real(); break;
      case 41: if (item.real() > 0.0) m_widthFactor = item.real(); break;
      case 51: m_obliqueDegrees = item.real(); break;
      // If the name is not found, m_styleName keeps it for resolveReadStyle.
      case 7: m_style = resolveStyle(database(), item.text, m_styleName); break;
      case 72:
        if (item.integer >= 0 && item.integer <= 5) m_horizontal = static_cast<PwDb::TextHorzMode>(item.integer);
        break;
      case 73:
        if (item.integer >= 0 && item.integer <= 3) m_vertical = static_cast<PwDb::TextVertMode>(item.integer);
        break;
      case 210: m_normal = pwdbItemVector(item); break;
      default: break;
    }
  });
  // Left/base texts are filed without group 11. The fallback waits until all groups are read, so
  // it does not depend on where group 10 stands.
  if (!haveAlignment) m_alignmentPoint = m_position;
  return Pwdb::eOk;
}

// Multi-line text.

PwDbMText::PwDbMText() = default;
Pwdb::Status PwDbMText::setLocation(const PwGePoint3d& p) { return pwdbSetField(*this, m_location, p); }
Pwdb::Status PwDbMText::setContents(const wchar_t* text) {
  return pwdbSetField(*this, m_contents, std::wstring(text ? text : L""));
}
Pwdb::Status PwDbMText::setTextHeight(double h) {
  // Unlike PwDbText, a height of 0 is refused here.
  if (!(h > 0.0)) return Pwdb::eInvalidInput;
  return pwdbSetField(*this, m_height, h);
}
Pwdb::Status PwDbMText::setWidth(double w) {
  if (!(w >= 0.0)) return Pwdb::eInvalidInput;
  return pwdbSetField(*this, m_width, w);
}
Pwdb::Status PwDbMText::setRotation(double angle) { return pwdbSetField(*this, m_rotation, angle); }
Pwdb::Status PwDbMText::setAttachment(AttachmentPoint a) {
  if (a < kTopLeft || a > kBottomRight) return Pwdb::eInvalidInput;
  return pwdbSetField(*this, m_attachment, a);
}
void PwDbMText::resolveReadStyle() {
  if (!m_style.isNull() || m_styleName.empty()) return;
  const std::wstring name = m_styleName;
  m_style = resolveStyle(database(), name, m_styleName);
}
Pwdb::Status PwDbMText::setTextStyle(PwDbObjectId style) {
  Pwdb::Status es = checkStyle(*this, style);
  if (es != Pwdb::eOk) return es;
  es = pwdbSetField(*this, m_style, style);
  if (es == Pwdb::eOk) m_styleName.clear();
  return es;
}

void PwDbMText::plot(PwDbPlotContext& context) const {
  // One plotted line per paragraph ("\P", or a line break typed into the contents),
  // stacked downwards from the location.
  std::vector<std::wstring> lines(1);
  // A two-character break skips its second character, so "a\Pb" gives the lines "a" and "b". Other
  // backslash codes are copied as plain characters. The list starts with one line, so empty
  // contents still give one and lines.size() - 1 cannot wrap around.
  for (size_t i = 0; i < m_contents.size(); ++i) {
    if (m_contents[i] == L'\\' && i + 1 < m_contents.size() && m_contents[i + 1] == L'P') {
      lines.emplace_back();
      ++i;
    } else if (m_contents[i] == L'\r' && i + 1 < m_contents.size() && m_contents[i + 1] == L'\n') {
      lines.emplace_back();
      ++i;
    } else if (m_contents[i] == L'\n') {
      lines.emplace_back();
    } else {
      lines.back() += m_contents[i];
    }
  }
  // Attachment 6 (middle right) gives column 5 % 3 = 2 and row 5 / 3 = 1.
  const int column = (m_attachment - 1) % 3;  // 0 left, 1 centre, 2 right
  const int row = (m_attachment - 1) / 3;     // 0 top, 1 middle, 2 bottom
  const double lineStep = m_height * 5.0 / 3.0;
  const double block = lineStep * static_cast<double>(lines.size() - 1);
  // With height 3 and three lines, the step is 5 and the block 10. The line middles then lie below
  // the location at 1.5, 6.5, 11.5 for top, at -5, 0, 5 for middle, and at -11.5, -6.5, -1.5 for
  // bottom.
  double first = 0.0;  // offset of the first line's middle below the location
  if (row == 0) first = m_height / 2.0;
  if (row == 1) first = -block / 2.0;
  if (row == 2) first = -block - m_height / 2.0;
  const double c = std::cos(m_rotation), s = std::sin(m_rotation);
  for (size_t i = 0; i < lines.size(); ++i) {
    const double down = first + lineStep * static_cast<double>(i);
    // Moves along the text's own downward direction (s, -c): straight down at rotation 0, towards
    // +x at a quarter turn.
    const PwGePoint2d at(m_location.x + s * down, m_location.y - c * down);
    context.text(at, m_height, m_rotation, lines[i], column, 2);
  }
}

Pwdb::Status PwDbMText::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassMText);
  filer->writePoint3d(10, m_location);
  filer->writeDouble(40, m_height);
  filer->writeDouble(41, m_width);
  filer->writeInt16(71, m_attachment);
  // A constant with no field behind it; dxfInFields ignores group 72.
  filer->writeInt16(72, 1);
  filer->writeString(1, m_contents);
  filer->writeString(7, styleName(*this, m_style, m_styleName));
  // Written in radians as stored, unlike the degrees PwDbText files under the same group.
  if (m_rotation != 0.0) filer->writeDouble(50, m_rotation);
  return filer->filerStatus();
}

Pwdb::Status PwDbMText::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  std::wstring chunks;
  pwdbReadOwnGroups(filer, [&](const PwRbItem& item) {
    switch (item.code) {
      case 10: m_location = item.point(); break;
      case 40: if (item.real() > 0.0) m_height = item.real(); break;
      case 41: if (item.real() >= 0.0) m_width = item.real(); break;
      // The range check comes before the cast, because plot derives column and row from this
      // number.
      case 71: if (item.integer >= 1 && item.integer <= 9) m_attachment = static_cast<AttachmentPoint>(item.integer); break;
      case 3: chunks += item.text; break;
      // Long contents arrive as group 3 pieces followed by a closing group 1: "ab", "cd" and then
      // "e" give "abcde".
      case 1: m_contents = chunks + item.text; break;
      case 7: m_style = resolveStyle(database(), item.text, m_styleName); break;
      case 50: m_rotation = item.real(); break;
      default: break;
    }
  });
  return Pwdb::eOk;
}
