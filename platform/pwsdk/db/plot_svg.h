// Plotting model space to SVG, and the drawing surface entities plot themselves on.
//
// Coordinates given to PwDbPlotContext are drawing coordinates (y up); the SVG file
// turns them so that y points up on the page, and its viewBox fits what was drawn
// with a margin. Colours are colour indexes (1 to 255, the usual 256-colour palette;
// 7 draws black on the white page). An entity draws in its effective colour and line
// weight unless it sets others (the default 0.25 mm is the normal line, 1; no line is
// thinner than kPwThinLineWeight); entities on layers that are off, frozen or not
// plotted are not drawn.
//
// What cannot be drawn is left out and counted: a primitive with a coordinate, radius or
// text height that is not a number or lies beyond kPwPlotLimit.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "pwsdk/db/db_status.h"
#include "pwsdk/db/ge_array.h"
#include "pwsdk/db/ge_types.h"

class PwDbDatabase;
class PwDbEntity;

class PwDbPlotContext {
 public:
  struct Primitive {
    enum Kind { kPolyline, kPolygon, kCircle, kArc, kText, kPoint } kind = kPolyline;
    int color = 7;
    std::vector<PwGePoint2d> points;  // polyline, polygon, point; centre of circle/arc
    double radius = 0.0;
    double startAngle = 0.0, endAngle = 0.0;  // arc, counter-clockwise
    std::wstring text;
    double height = 0.0, rotation = 0.0, widthFactor = 1.0;
    double weight = 1.0;  // stroke width of lines, relative to the plot's normal line
    int hAlign = 0;  // 0 left, 1 centre, 2 right
    int vAlign = 0;  // 0 base line, 1 bottom, 2 middle, 3 top
  };

  // Takes each primitive as it is drawn, in place of keeping it (a plot streamed to a
  // file); left-out primitives do not reach it.
  using Sink = std::function<void(const Primitive&)>;

  PwDbPlotContext() = default;
  explicit PwDbPlotContext(Sink sink) : m_sink(std::move(sink)) {}

  // The colour of what follows; entities start with their effective colour.
  void setColor(int colorIndex) { m_color = colorIndex; }
  int color() const { return m_color; }
  // The stroke width of what follows, relative to the normal line (1); entities start
  // with their line weight.
  void setLineWeight(double weight) { m_weight = weight; }
  double lineWeight() const { return m_weight; }

  void polyline(const std::vector<PwGePoint2d>& points, bool closed = false);
  void line(const PwGePoint2d& a, const PwGePoint2d& b);
  // A polyline with bulges (bulge k belongs to the segment from point k to k + 1).
  void bulgePolyline(const std::vector<PwGePoint2d>& points, const std::vector<double>& bulges, bool closed);
  void fillPolygon(const std::vector<std::vector<PwGePoint2d>>& rings);
  void circle(const PwGePoint2d& center, double radius);
  void arc(const PwGePoint2d& center, double radius, double startAngle, double endAngle);
  void text(const PwGePoint2d& position, double height, double rotation, const std::wstring& text,
            int hAlign = 0, int vAlign = 0, double widthFactor = 1.0);
  void point(const PwGePoint2d& p);

  // Block references draw their block through a transform: scale, rotate, move.
  void pushTransform(const PwGePoint2d& base, double scaleX, double scaleY, double rotation,
                     const PwGePoint2d& insertion);
  void popTransform();

  const std::vector<Primitive>& primitives() const { return m_primitives; }
  void clear() {
    m_primitives.clear();
    m_leftOut = 0;
  }
  // How many primitives were left out because they cannot be drawn.
  size_t leftOut() const { return m_leftOut; }

  // The plan distance from p to the nearest primitive drawn so far (a large number
  // when nothing was drawn). Texts count by their insertion point.
  double distanceTo(const PwGePoint2d& p) const;

  // The box around everything drawn so far (texts as measured by pwdbTextWidth);
  // false when nothing was drawn.
  bool extents(PwGePoint2d& minPoint, PwGePoint2d& maxPoint) const;

  // The SVG document of everything kept, as pwdbPlotSvg writes it.
  std::wstring svg() const;

 private:
  struct Transform {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;  // x' = a x + c y + e; y' = b x + d y + f
    double rotation = 0.0, scale = 1.0;
  };
  PwGePoint2d apply(const PwGePoint2d& p) const;
  double scaleLength(double length) const;
  void emit(Primitive&& primitive);
  std::vector<Transform> m_transforms;
  std::vector<Primitive> m_primitives;
  Sink m_sink;
  size_t m_leftOut = 0;
  int m_color = 7;
  double m_weight = 1.0;
};

// The largest coordinate, radius or text height a plot draws (drawing units). Viewers
// compute SVG in single precision, and beyond it a double no longer resolves a
// decimetre: nothing a drawing means to show lies there.
inline constexpr double kPwPlotLimit = 1e15;

// The stroke width of meshes drawn beneath the drawing (terrain surfaces).
inline constexpr double kPwThinLineWeight = 0.3;

// RGB of a colour index, as 0xRRGGBB (index 7 gives black for the white page).
unsigned int pwdbColorIndexToRgb(int colorIndex);

// The host's text measure: every character advances by kPwTextAdvance times the
// height and the width factor. Texts have no font here, so this one rule sizes them
// for extents, plots and picking alike.
inline constexpr double kPwTextAdvance = 0.6;
double pwdbTextWidth(const std::wstring& text, double height, double widthFactor = 1.0);

// Draws one entity (its effective colour; nothing for layers off or frozen).
void pwdbPlotEntity(PwDbPlotContext& context, const PwDbEntity* entity);
// Model space in draw order, entities that plot beneath (PwDbEntity::plotsBeneath)
// before all others.
void pwdbPlotModelSpace(PwDbPlotContext& context, PwDbDatabase* database);
// Writes model space as SVG through a temporary file, each primitive as it is drawn (the
// plot needs no memory beyond the drawing's). eFileAccessErr with the file and the
// reason in *error when given; *leftOut, when given, counts the primitives that could
// not be drawn.
Pwdb::Status pwdbPlotSvg(PwDbDatabase* database, const wchar_t* path, std::wstring* error = nullptr,
                         size_t* leftOut = nullptr);
