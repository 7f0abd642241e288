// Plotting to SVG: primitives in drawing coordinates, the colour palette and the file.
#include "pwsdk/db/plot_svg.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <string_view>

#include "pwsdk/db/db_block_table.h"
#include "pwsdk/db/db_database.h"
#include "pwsdk/db/db_entity.h"
#include "pwsdk/db/db_symbol_table.h"
#include "pwsdk/dxf/dxf_file.h"
#include "pwsdk/db/ge_curve_path.h"
#include "text/markup_escape.h"
#include "win/file_replace.h"

namespace {

// Turns entities into primitives and primitives into an SVG document. The drawing methods of
// PwDbPlotContext stamp the current colour and weight on a primitive, map its points through the
// transform stack and pass it to emit, which counts what cannot be drawn and gives the rest to the
// sink or to the kept list. SvgWriter writes each primitive as it comes while growing a box around
// them, so finish must follow the last add, and its head then replaces the blank room near the
// start. Fills separate their rings by points with a NaN x, which code reading the points has to
// skip.
constexpr double kPi = std::numbers::pi;
// Arcs are followed in steps of at most this angle where points are needed (fills,
// extents, picking).
constexpr double kArcStep = kPi / 90.0;  // rad
// A drawing 200 wide and 100 high gets a margin of 10 on all four sides.
constexpr double kMarginShare = 0.05;    // of the larger extent, around the drawing
constexpr double kPointMarkWidth = 4.0;   // pixels, the diameter of a point's dot
constexpr double kUnsizedTextShare = 0.01;  // height of texts without one, of the larger extent

// to_chars ignores the locale, so the decimal separator is a point on every machine, as SVG
// requires.
std::string num(double v) {
  char buffer[64];
  // Shortest form that reads back exactly; enough for a plot, and stable.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

std::string escapeXml(const std::wstring& text) { return pwdbToUtf8(EscapeMarkup(text)); }

// Takes four bits at a time from the top, so leading zeros are kept and there are always six
// digits: 0x00ff00 gives #00ff00.
std::string hexColor(int colorIndex) {
  static const char kHex[] = "0123456789abcdef";
  const unsigned int rgb = pwdbColorIndexToRgb(colorIndex);
  std::string out = "#";
  for (int shift = 20; shift >= 0; shift -= 4) out += kHex[(rgb >> shift) & 0xF];
  return out;
}

// Points along an arc from a to b (counter-clockwise), both ends included.
void arcPoints(const PwGePoint2d& c, double r, double a, double b, std::vector<PwGePoint2d>& out) {
  while (b < a) b += 2.0 * kPi;
  // By now b is not below a: 350 to 11 degrees has become 350 to 371, and its 21 degrees take 11
  // steps and 12 points. At least one step keeps the division by steps defined when both angles
  // are equal.
  const int steps = std::max(1, static_cast<int>(std::ceil((b - a) / kArcStep)));
  for (int i = 0; i <= steps; ++i) {
    const double t = a + (b - a) * i / steps;
    out.emplace_back(c.x + r * std::cos(t), c.y + r * std::sin(t));
  }
}

// Points along a bulged segment from p to q, both ends included.
std::vector<PwGePoint2d> bulgeSegmentPoints(const PwGePoint2d& p, const PwGePoint2d& q, double bulge) {
  const pwge::CurvePiece piece = pwge::bulgePiece(PwGePoint3d(p.x, p.y, 0.0), PwGePoint3d(q.x, q.y, 0.0), bulge);
  if (!piece.isArc) return {p, q};
  // The sweep can be negative for a clockwise arc, so its size alone decides the number of steps.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(piece.sweep) / kArcStep)));
  std::vector<PwGePoint2d> out{p};
  // Only inner points are computed. The ends are p and q themselves, so neighbouring segments meet
  // exactly, without rounding gaps.
  for (int i = 1; i < steps; ++i) out.push_back(piece.pointAt(static_cast<double>(i) / steps).convert2d());
  out.push_back(q);
  return out;
}

}  // namespace

// Low indexes and the greys come from tables, the rest is computed from hue, saturation and value.
// Index 31 has hue 30, value 1 and saturation 0.5, so c = 0.5, x = 0.25 and m = 0.5; the channels
// 1, 0.75 and 0.5 become 255, 191 and 128, or 0xffbf80.
unsigned int pwdbColorIndexToRgb(int colorIndex) {
  static const unsigned int kBasic[10] = {0x000000, 0xff0000, 0xffff00, 0x00ff00, 0x00ffff,
                                          0x0000ff, 0xff00ff, 0x000000, 0x808080, 0xc0c0c0};
  if (colorIndex >= 0 && colorIndex <= 9) return kBasic[colorIndex];
  if (colorIndex >= 250 && colorIndex <= 255) {
    static const unsigned int kGreys[6] = {0x333333, 0x505050, 0x696969, 0x828282, 0xbebebe, 0xffffff};
    return kGreys[colorIndex - 250];
  }
  // The tables have answered 0 to 9 and 250 to 255 already, so only indexes outside the palette
  // end here, as black.
  if (colorIndex < 10 || colorIndex > 249) return 0x000000;
  // Hue in steps of 15 degrees per ten indexes; within ten, five brightness levels,
  // each in full and in half saturation.
  const double hue = (colorIndex / 10 - 1) * 15.0;
  const int sub = colorIndex % 10;
  static const double kValue[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
  const double value = kValue[sub / 2];
  const double saturation = (sub % 2 == 0) ? 1.0 : 0.5;
  const double c = value * saturation;
  const double h = hue / 60.0;
  // The middle channel, which rises and falls between 0 and c as the hue crosses each sector of 60
  // degrees.
  const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
  double r = 0, g = 0, b = 0;
  // Index 249 has the largest hue, 345 degrees, so h stays below 6 and the default case is the
  // last sector.
  switch (static_cast<int>(h)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  // Lifts all three channels equally so that the strongest equals value; at full saturation it is
  // 0.
  const double m = value - c;
  auto byte = [](double v) { return static_cast<unsigned int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  return (byte(r + m) << 16) | (byte(g + m) << 8) | byte(b + m);
}

// The transform pushed last belongs to the innermost block, whose coordinates p is given in, so it
// applies first and the outermost last. With no transform the point comes back unchanged.
PwGePoint2d PwDbPlotContext::apply(const PwGePoint2d& p) const {
  PwGePoint2d out = p;
  for (auto it = m_transforms.rbegin(); it != m_transforms.rend(); ++it) {
    const Transform& t = *it;
    out = PwGePoint2d(t.a * out.x + t.c * out.y + t.e, t.b * out.x + t.d * out.y + t.f);
  }
  return out;
}

// Lengths only multiply, so unlike in apply the order of the transforms does not matter here.
double PwDbPlotContext::scaleLength(double length) const {
  double s = length;
  for (const Transform& t : m_transforms) s *= t.scale;
  return s;
}

// Scales, then rotates, then moves so that base lands on insertion. With base (1, 0), scale 2, no
// rotation and insertion (10, 5), e is 10 - 2 = 8 and f is 5: (1, 0) goes to (10, 5) and (2, 0) to
// (12, 5).
void PwDbPlotContext::pushTransform(const PwGePoint2d& base, double scaleX, double scaleY, double rotation,
                                    const PwGePoint2d& insertion) {
  Transform t;
  const double c = std::cos(rotation), s = std::sin(rotation);
  t.a = c * scaleX;
  t.b = s * scaleX;
  t.c = -s * scaleY;
  t.d = c * scaleY;
  t.e = insertion.x - (t.a * base.x + t.c * base.y);
  t.f = insertion.y - (t.b * base.x + t.d * base.y);
  t.rotation = rotation;
  // Without fabs a mirrored block, with scaleX of -1, would give negative radii and text heights.
  t.scale = std::fabs(scaleX);
  m_transforms.push_back(t);
}

// Each push needs its own pop, or later entities are drawn through a stale transform; a pop on an
// empty stack does nothing.
void PwDbPlotContext::popTransform() {
  if (!m_transforms.empty()) m_transforms.pop_back();
}

// Colour and weight are copied into the primitive now, so later changes to the context touch only
// what is drawn after them.
void PwDbPlotContext::polyline(const std::vector<PwGePoint2d>& points, bool closed) {
  if (points.empty()) return;
  Primitive p;
  p.kind = closed ? Primitive::kPolygon : Primitive::kPolyline;
  p.color = m_color;
  p.weight = m_weight;
  for (const PwGePoint2d& q : points) p.points.push_back(apply(q));
  emit(std::move(p));
}

void PwDbPlotContext::line(const PwGePoint2d& a, const PwGePoint2d& b) { polyline({a, b}); }

void PwDbPlotContext::bulgePolyline(const std::vector<PwGePoint2d>& points, const std::vector<double>& bulges,
                                    bool closed) {
  if (points.empty()) return;
  std::vector<PwGePoint2d> path{points.front()};
  // A closed run has one more segment, from the last point back to the first: three points give
  // three segments closed and two open. The check for an empty list above keeps size() - 1 from
  // wrapping around.
  const size_t segments = closed ? points.size() : points.size() - 1;
  for (size_t i = 0; i < segments; ++i) {
    const PwGePoint2d& p = points[i];
    const PwGePoint2d& q = points[(i + 1) % points.size()];
    // Missing bulges count as 0, so a short or empty list leaves the remaining segments straight.
    const double bulge = i < bulges.size() ? bulges[i] : 0.0;
    std::vector<PwGePoint2d> seg = bulgeSegmentPoints(p, q, bulge);
    // The first point of each segment is the last of the one before and is already in the path.
    path.insert(path.end(), seg.begin() + 1, seg.end());
  }
  // The last segment ended on the first point again; the polygon closes itself, so the repeat is
  // dropped.
  if (closed && path.size() > 1) path.pop_back();
  polyline(path, closed);
}

// All rings go into one primitive, because holes come out only when the rings are filled together.
// Each ring, the last included, is followed by a separator point.
void PwDbPlotContext::fillPolygon(const std::vector<std::vector<PwGePoint2d>>& rings) {
  Primitive p;
  p.kind = Primitive::kPolygon;
  p.color = m_color;
  p.weight = m_weight;
  p.radius = -1.0;  // marks a fill
  for (const auto& ring : rings) {
    for (const PwGePoint2d& q : ring) p.points.push_back(apply(q));
    p.points.emplace_back(std::numeric_limits<double>::quiet_NaN(), 0.0);  // ring end
  }
  emit(std::move(p));
}

// Only the centre goes through the transforms; the primitive remains a circle, with its radius
// scaled as a length.
void PwDbPlotContext::circle(const PwGePoint2d& center, double radius) {
  Primitive p;
  p.kind = Primitive::kCircle;
  p.color = m_color;
  p.weight = m_weight;
  p.points = {apply(center)};
  p.radius = scaleLength(radius);
  emit(std::move(p));
}

// The arc is broken into points before the transforms apply, so mirrored or uneven block scales
// shape it correctly. The primitive's startAngle and endAngle stay at 0; readers use the points.
void PwDbPlotContext::arc(const PwGePoint2d& center, double radius, double startAngle, double endAngle) {
  std::vector<PwGePoint2d> pts;
  arcPoints(center, radius, startAngle, endAngle, pts);
  Primitive p;
  p.kind = Primitive::kArc;
  p.color = m_color;
  p.weight = m_weight;
  for (const PwGePoint2d& q : pts) p.points.push_back(apply(q));
  p.radius = scaleLength(radius);
  emit(std::move(p));
}

void PwDbPlotContext::text(const PwGePoint2d& position, double height, double rotation, const std::wstring& text,
                           int hAlign, int vAlign, double widthFactor) {
  Primitive p;
  p.kind = Primitive::kText;
  p.color = m_color;
  p.weight = m_weight;
  p.points = {apply(position)};
  p.height = scaleLength(height);
  double r = rotation;
  // Rotations of nested blocks add up: a text turned by 0.1 inside blocks turned by 0.2 and 0.3 is
  // drawn at 0.6 radians.
  for (const Transform& t : m_transforms) r += t.rotation;
  p.rotation = r;
  p.text = text;
  p.hAlign = hAlign;
  p.vAlign = vAlign;
  p.widthFactor = widthFactor;
  emit(std::move(p));
}

void PwDbPlotContext::point(const PwGePoint2d& q) {
  Primitive p;
  p.kind = Primitive::kPoint;
  p.color = m_color;
  p.weight = m_weight;
  p.points = {apply(q)};
  emit(std::move(p));
}

namespace {

// NaN and both infinities fail; a value exactly at the limit passes.
bool drawableNumber(double v) { return std::isfinite(v) && std::fabs(v) <= kPwPlotLimit; }

// Whether every number a primitive puts into the plot can be drawn.
bool drawable(const PwDbPlotContext::Primitive& p) {
  const bool fill = p.kind == PwDbPlotContext::Primitive::kPolygon && p.radius < 0.0;
  for (const PwGePoint2d& q : p.points) {
    // Separators are expected in fills only; a NaN in the points of another kind rejects the whole
    // primitive.
    if (fill && std::isnan(q.x) && q.y == 0.0) continue;  // the end of a ring
    if (!drawableNumber(q.x) || !drawableNumber(q.y)) return false;
  }
  return (fill || drawableNumber(p.radius)) && drawableNumber(p.height) && std::isfinite(p.rotation) &&
         drawableNumber(p.widthFactor) && drawableNumber(p.weight);
}

}  // namespace

// Every drawing method ends here, so nothing undrawable reaches a reader. With a sink the kept
// list stays empty, and distanceTo, extents and svg then find nothing.
void PwDbPlotContext::emit(Primitive&& primitive) {
  if (!drawable(primitive)) {
    ++m_leftOut;
    return;
  }
  if (m_sink) {
    m_sink(primitive);
  } else {
    m_primitives.push_back(std::move(primitive));
  }
}

namespace {

// Projects p onto the line and clamps to the segment. For a (0, 0), b (10, 0) and p (13, 4), t is
// 1.3, clamped to 1, and the distance is 5. A segment of no length is measured as a point.
double segmentDistance(const PwGePoint2d& p, const PwGePoint2d& a, const PwGePoint2d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

double PwDbPlotContext::distanceTo(const PwGePoint2d& q) const {
  double best = std::numeric_limits<double>::max();
  for (const Primitive& p : m_primitives) {
    switch (p.kind) {
      case Primitive::kCircle:
        // Measured to the rim, not the disc: a point 2 from the centre of a circle of radius 5 is
        // 3 away.
        best = std::min(best, std::fabs(q.distanceTo(p.points[0]) - p.radius));
        break;
      case Primitive::kText:
      case Primitive::kPoint:
        best = std::min(best, q.distanceTo(p.points[0]));
        break;
      default: {
        const bool closed = p.kind == Primitive::kPolygon;
        // Written as i + 1 < size() because size() - 1 would wrap around for a primitive without
        // points.
        for (size_t i = 0; i + 1 < p.points.size(); ++i) {
          // Skips pairs that touch a separator, so no false edge joins one ring to the next.
          if (std::isnan(p.points[i].x) || std::isnan(p.points[i + 1].x)) continue;
          best = std::min(best, segmentDistance(q, p.points[i], p.points[i + 1]));
        }
        // The closing edge of an outlined polygon is not in its list. Fills are excluded since
        // their last point is a separator, and with two points the edge was measured already.
        if (closed && p.radius >= 0.0 && p.points.size() > 2)
          best = std::min(best, segmentDistance(q, p.points.back(), p.points.front()));
        if (p.points.size() == 1) best = std::min(best, q.distanceTo(p.points[0]));
        break;
      }
    }
  }
  return best;
}

// Four characters at height 2.5 and width factor 1 measure 0.6 * 2.5 * 4 = 6.
double pwdbTextWidth(const std::wstring& text, double height, double widthFactor) {
  return kPwTextAdvance * height * widthFactor * static_cast<double>(text.size());
}

namespace {

// The four corners of a text's box, turned with the text.
std::vector<PwGePoint2d> textCorners(const PwDbPlotContext::Primitive& p) {
  const double w = pwdbTextWidth(p.text, p.height, p.widthFactor), h = p.height;
  // Offsets from the insertion point before turning: a box 6 wide and 2 high, centred both ways,
  // runs from (-3, -1) to (3, 1). Base line and bottom alignment both start at 0.
  const double x0 = p.hAlign == 1 ? -w / 2.0 : (p.hAlign == 2 ? -w : 0.0);
  const double y0 = p.vAlign == 2 ? -h / 2.0 : (p.vAlign == 3 ? -h : 0.0);
  const double c = std::cos(p.rotation), s = std::sin(p.rotation);
  std::vector<PwGePoint2d> out;
  for (const auto& [dx, dy] : {std::pair{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}})
    out.emplace_back(p.points[0].x + c * dx - s * dy, p.points[0].y + s * dx + c * dy);
  return out;
}

}  // namespace

namespace {

// The box around primitives, texts as measured by pwdbTextWidth.
struct Box {
  // Starts inside out, which is what empty() tests, and the first point then sets all four sides.
  // The later initialisers read minX, so it must stay declared first.
  double minX = std::numeric_limits<double>::max(), minY = minX;
  double maxX = -minX, maxY = -minX;

  bool empty() const { return minX > maxX; }
  void extend(double x, double y) {
    // Skips ring separators; their y of 0 would otherwise pull the box to the x axis.
    if (std::isnan(x) || std::isnan(y)) return;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  void extend(const PwDbPlotContext::Primitive& p) {
    if (p.kind == PwDbPlotContext::Primitive::kCircle) {
      extend(p.points[0].x - p.radius, p.points[0].y - p.radius);
      extend(p.points[0].x + p.radius, p.points[0].y + p.radius);
    } else if (p.kind == PwDbPlotContext::Primitive::kText) {
      for (const PwGePoint2d& q : textCorners(p)) extend(q.x, q.y);
    } else {
      // Arcs are bounded by their points, so the box can fall short of the true arc by about
      // 0.00015 of the radius.
      for (const PwGePoint2d& q : p.points) extend(q.x, q.y);
    }
  }
};

// The SVG document, written as the primitives come: each element as it is added, and
// the head (view box, white page, the size of texts without a height), which needs the
// box around all of them, at the end into the room kept for it after the declaration.
class SvgWriter {
 public:
  using Out = std::function<void(std::string_view)>;
  static constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // Four numbers of at most 24 characters each, three times, and the tags.
  static constexpr size_t kHeadRoom = 512;

  explicit SvgWriter(Out out) : m_out(std::move(out)) {
    m_out(kDeclaration);
    // Blanks between the declaration and the root element are valid XML. The count with the line
    // break is exactly kHeadRoom, the length finish returns.
    m_out(std::string(kHeadRoom - 1, ' ') + "\n");
  }

  void add(const PwDbPlotContext::Primitive& p) {
    m_box.extend(p);
    // The buffer is a member so that its memory is reused from one element to the next.
    std::string& out = m_element;
    out.clear();
    const std::string color = hexColor(p.color);
    const auto stroke = [&out](double weight) {
      out += " fill=\"none\" stroke-width=\"" + num(weight) + "\" vector-effect=\"non-scaling-stroke\"";
    };
    using Primitive = PwDbPlotContext::Primitive;
    switch (p.kind) {
      case Primitive::kPolyline:
      case Primitive::kArc:
      case Primitive::kPolygon: {
        const bool fill = p.kind == Primitive::kPolygon && p.radius < 0.0;
        out += "<path d=\"";
        bool start = true;
        // A separator closes the current ring and makes the next point start a new subpath with M,
        // so one path element holds all rings.
        for (const PwGePoint2d& q : p.points) {
          if (std::isnan(q.x)) {
            if (fill) out += "Z ";
            start = true;
            continue;
          }
          // SVG has y pointing down, so every y is negated, here and in the other elements.
          out += (start ? "M" : "L") + num(q.x) + " " + num(-q.y) + " ";
          start = false;
        }
        if (p.kind == Primitive::kPolygon && !fill) out += "Z";
        if (fill) {
          // With evenodd a ring inside another leaves a hole whichever way the two run.
          out += "\" fill=\"" + color + "\" fill-rule=\"evenodd\" stroke=\"none\"/>\n";
        } else {
          out += "\" stroke=\"" + color + "\"";
          stroke(p.weight);
          out += "/>\n";
        }
        break;
      }
      case Primitive::kCircle:
        out += "<circle cx=\"" + num(p.points[0].x) + "\" cy=\"" + num(-p.points[0].y) + "\" r=\"" + num(p.radius) +
               "\" stroke=\"" + color + "\"";
        stroke(p.weight);
        out += "/>\n";
        break;
      case Primitive::kPoint:
        // A dot of a few pixels at any scale: a round cap on a path of no length.
        out += "<path d=\"M" + num(p.points[0].x) + " " + num(-p.points[0].y) + " h0\" stroke=\"" + color +
               "\" stroke-width=\"" + num(kPointMarkWidth) +
               "\" stroke-linecap=\"round\" vector-effect=\"non-scaling-stroke\"/>\n";
        break;
      case Primitive::kText: {
        static const char* kAnchor[] = {"start", "middle", "end"};
        static const char* kBaseline[] = {"alphabetic", "text-after-edge", "central", "text-before-edge"};
        // Negated because flipping y also reverses the sense of rotation: pi/2 counter-clockwise
        // becomes -90 degrees.
        const double degrees = -p.rotation * 180.0 / kPi;
        out += "<text transform=\"translate(" + num(p.points[0].x) + " " + num(-p.points[0].y) + ")";
        if (degrees != 0.0) out += " rotate(" + num(degrees) + ")";
        // SVG applies the rightmost transform first, so the width factor stretches the text along
        // its own line before it is turned and moved.
        if (p.widthFactor != 1.0) out += " scale(" + num(p.widthFactor) + " 1)";
        out += "\"";
        // A text without a height inherits the font size of the group that the head opens.
        if (p.height > 0.0) out += " font-size=\"" + num(p.height) + "\"";
        // Clamping keeps an alignment outside the tables from reading past their ends.
        out += std::string(" font-family=\"sans-serif\" text-anchor=\"") + kAnchor[std::clamp(p.hAlign, 0, 2)] +
               "\" dominant-baseline=\"" + kBaseline[std::clamp(p.vAlign, 0, 3)] + "\" fill=\"" + color + "\">" +
               escapeXml(p.text) + "</text>\n";
        break;
      }
    }
    m_out(out);
  }

  // Closes the document; the head to put into the room kept for it, padded to fill it.
  std::string finish() {
    // Closes the group and the root that the returned head opens, so this may run only once, after
    // the last add.
    m_out("</g>\n</svg>\n");
    double minX = 0.0, minY = 0.0, maxX = 1.0, maxY = 1.0;
    if (!m_box.empty()) {
      minX = m_box.minX;
      minY = m_box.minY;
      maxX = m_box.maxX;
      maxY = m_box.maxY;
    }
    double span = std::max(maxX - minX, maxY - minY);
    // A single point has a box of no size; a span of 1 keeps the view box and the text size above
    // zero.
    if (span <= 0.0) span = 1.0;
    const double margin = span * kMarginShare;
    // The top edge becomes the smallest y after the flip. A box from (0, 0) to (200, 100) with
    // margin 10 gives -10 -110 220 120.
    const std::string box = num(minX - margin) + " " + num(-(maxY + margin)) + " " +
                            num(maxX - minX + 2 * margin) + " " + num(maxY - minY + 2 * margin);
    std::string head = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + box + "\">\n";
    head += "<rect x=\"" + num(minX - margin) + "\" y=\"" + num(-(maxY + margin)) + "\" width=\"" +
            num(maxX - minX + 2 * margin) + "\" height=\"" + num(maxY - minY + 2 * margin) + "\" fill=\"white\"/>\n";
    head += "<g font-size=\"" + num(span * kUnsizedTextShare) + "\">";
    // The head must fill the room exactly: shorter, and old bytes would remain or the text after
    // it would shift; resize would also cut a longer one.
    head.resize(kHeadRoom - 1, ' ');
    head += "\n";
    return head;
  }

 private:
  Out m_out;
  Box m_box;
  std::string m_element;
};

}  // namespace

// When nothing was drawn, both points are left as the caller set them.
bool PwDbPlotContext::extents(PwGePoint2d& minPoint, PwGePoint2d& maxPoint) const {
  Box box;
  for (const Primitive& p : m_primitives) box.extend(p);
  if (box.empty()) return false;
  minPoint = PwGePoint2d(box.minX, box.minY);
  maxPoint = PwGePoint2d(box.maxX, box.maxY);
  return true;
}

std::wstring PwDbPlotContext::svg() const {
  std::string out;
  SvgWriter writer([&out](std::string_view bytes) { out += bytes; });
  for (const Primitive& p : m_primitives) writer.add(p);
  // finish runs before replace does, so the closing tags are already in out; the head has the
  // length of the blanks it replaces.
  out.replace(SvgWriter::kDeclaration.size(), SvgWriter::kHeadRoom, writer.finish());
  return pwdbFromUtf8(out);
}

void pwdbPlotEntity(PwDbPlotContext& context, const PwDbEntity* entity) {
  if (entity == nullptr || entity->isErased()) return;
  PwDbDatabase* db = entity->database();
  if (db) {
    const auto* layer = PwDbLayerTableRecord::cast(db->objectAt(entity->layerId()));
    if (layer && (layer->isOff() || layer->isFrozen() || !layer->isPlottable())) return;
  }
  // Kept to be restored after the entity, so its colour and weight do not leak into the next one;
  // within a block they are the reference's own.
  const int outer = context.color();
  const double outerWeight = context.lineWeight();
  // By-block entities take the colour and weight of the block reference that draws them.
  context.setColor(entity->colorIndex() == PwDb::kColorByBlock ? outer : entity->effectiveColorIndex());
  // Twice the default weight gives 2. A by-block weight skips this and leaves the outer weight in
  // force.
  if (const int weight = entity->effectiveLineWeight(); weight != PwDb::kLnWtByBlock)
    context.setLineWeight(std::max(static_cast<double>(weight) / PwDb::kLnWtDefaultValue, kPwThinLineWeight));
  entity->plot(context);
  context.setColor(outer);
  context.setLineWeight(outerWeight);
}

void pwdbPlotModelSpace(PwDbPlotContext& context, PwDbDatabase* database) {
  if (database == nullptr) return;
  const auto* space = PwDbBlockTableRecord::cast(database->objectAt(database->modelSpaceId()));
  if (space == nullptr) return;
  const PwDbObjectIdArray order = space->drawOrder();
  // Two passes over the same list: the first draws what lies beneath, the second the rest, each in
  // draw order, since later SVG elements cover earlier ones.
  for (const bool beneath : {true, false}) {
    for (const PwDbObjectId& id : order) {
      const auto* entity = PwDbEntity::cast(database->objectAt(id));
      if (entity && entity->plotsBeneath() == beneath) pwdbPlotEntity(context, entity);
    }
  }
}

Pwdb::Status pwdbPlotSvg(PwDbDatabase* database, const wchar_t* path, std::wstring* error, size_t* leftOut) {
  if (database == nullptr) return Pwdb::eNullObjectPointer;
  if (path == nullptr || *path == 0) return Pwdb::eInvalidInput;
  pwin::FileReplacement file(pwdbToUtf8(path));
  const auto failed = [&]() {
    if (error) *error = file.error();
    return Pwdb::eFileAccessErr;
  };
  if (!file.isOpen()) return failed();
  // The writer refers to file and the context to the writer, so the three must be declared in this
  // order.
  SvgWriter writer([&file](std::string_view bytes) { file.write(bytes); });
  PwDbPlotContext context([&writer](const PwDbPlotContext::Primitive& p) { writer.add(p); });
  pwdbPlotModelSpace(context, database);
  // Writes the closing tags at the end of the file, so it must come before the seek back to the
  // blanks.
  const std::string head = writer.finish();
  if (std::fseek(file.file(), static_cast<long>(SvgWriter::kDeclaration.size()), SEEK_SET) != 0) {
    file.setFailed(errno);
  } else {
    file.write(head);
  }
  if (!file.commit()) return failed();
  // Set only on success; after a failure the caller's value is unchanged.
  if (leftOut) *leftOut = context.leftOut();
  return Pwdb::eOk;
}
