// Alignments and their entities.
//
// Plan geometry is in drawing units; directions given out are azimuths (radians
// clockwise from north); points are one-dimensional arrays of three doubles (easting,
// northing, elevation 0). Offsets are positive to the right of the direction of travel.
// An infinite radius is reported as the largest double (beyond 1e308).
#pragma once

#include "com/com.h"

struct IGrdxAlignment;
struct IGrdxAlignmentEntities;
struct IGrdxAlignmentEntity;
struct IGrdxProfiles;
struct IGrdxProfileViews;
struct IGrdxSampleLineGroups;
struct IGrdxStyle;
struct IGrdxDesignSpeeds;
struct IPwPolyline;

// Alignments of a site, or the alignments of no site, in the order they were added.
struct IGrdxAlignments : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xf87f06fc, 0xfda4, 0x4fbd, {0x80, 0x7c, 0x3b, 0xff, 0x45, 0xb4, 0x0f, 0x81}};
  virtual HRESULT get_Count(LONG* count) = 0;
  // By position (a number) or by exact name (text). E_INVALIDARG when there is none.
  virtual HRESULT Item(VARIANT index, IGrdxAlignment** alignment) = 0;
  // A new empty alignment on a layer (null or empty: "0"; the layer must exist) with an
  // alignment style and a label style set of the database (null: "Standard").
  // E_INVALIDARG for an empty name, a name this collection holds already or a missing layer.
  virtual HRESULT Add(BSTR name, BSTR layer, IGrdxStyle* style, IGrdxStyle* labelStyleSet,
                      IGrdxAlignment** alignment) = 0;
};

struct IGrdxAlignment : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xd177d644, 0xd78d, 0x46b9, {0x90, 0x0f, 0x31, 0x6a, 0x6b, 0xa2, 0x5a, 0x08}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT get_Description(BSTR* description) = 0;
  virtual HRESULT put_Description(BSTR description) = 0;
  virtual HRESULT get_ObjectId(LONGLONG* objectId) = 0;
  virtual HRESULT get_Layer(BSTR* layer) = 0;
  virtual HRESULT get_StyleName(BSTR* style) = 0;
  virtual HRESULT get_StartingStation(double* station) = 0;
  virtual HRESULT put_StartingStation(double station) = 0;
  virtual HRESULT get_EndingStation(double* station) = 0;
  virtual HRESULT get_Length(double* length) = 0;
  // Point at a station and offset, with the azimuth of the alignment there.
  // E_INVALIDARG when the station lies outside the alignment.
  virtual HRESULT PointLocation(double station, double offset, double* easting, double* northing,
                                double* bearing) = 0;
  // Station and offset of a point. E_FAIL when no normal of the alignment passes
  // through it (before the start, beyond the end).
  virtual HRESULT StationOffset(double easting, double northing, double* station, double* offset) = 0;
  virtual HRESULT get_Entities(IGrdxAlignmentEntities** entities) = 0;
  virtual HRESULT get_Profiles(IGrdxProfiles** profiles) = 0;
  virtual HRESULT get_ProfileViews(IGrdxProfileViews** views) = 0;
  virtual HRESULT get_SampleLineGroups(IGrdxSampleLineGroups** groups) = 0;

  // The drawing handle as hexadecimal text.
  virtual HRESULT get_Handle(BSTR* handle) = 0;
  // As PointLocation, also for a station up to tolerance (m, not negative) before the
  // start or beyond the end, which answers for the nearer end.
  virtual HRESULT PointLocationWithin(double station, double offset, double tolerance, double* easting,
                                      double* northing, double* bearing) = 0;
  // The reference point: the start of the alignment, which carries the starting station.
  virtual HRESULT get_ReferencePoint(VARIANT* point) = 0;
  virtual HRESULT get_ReferencePointStation(double* station) = 0;
  virtual HRESULT get_DesignSpeeds(IGrdxDesignSpeeds** speeds) = 0;
  // A new lightweight polyline in model space, on the alignment's layer, that follows its
  // plan geometry in its direction: lines and arcs exactly, spirals by short arcs that
  // meet them at their ends and stray at most kGrdxPolylineSpiralTolerance from them.
  // The caller erases it when done. E_FAIL for an alignment without entities.
  virtual HRESULT GetPolyline(IPwPolyline** polyline) = 0;
};

// How far the arcs of an alignment's polyline image may stray from a spiral, m.
inline constexpr double kGrdxPolylineSpiralTolerance = 0.001;

// Design speeds of an alignment in station order; each holds from its station on.
struct IGrdxDesignSpeed;
struct IGrdxDesignSpeeds : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xbc88bf1a, 0x57b7, 0x49c7, {0x81, 0x70, 0x86, 0x5c, 0x28, 0x19, 0x68, 0xb6}};
  virtual HRESULT get_Count(LONG* count) = 0;
  // E_INVALIDARG for a position it does not have.
  virtual HRESULT Item(LONG index, IGrdxDesignSpeed** speed) = 0;
  // A design speed of 0 km/h at a station (after those at the same station); set its
  // value next. E_INVALIDARG for a station outside the alignment.
  virtual HRESULT Add(double station, IGrdxDesignSpeed** speed) = 0;
  // By position (a number). E_INVALIDARG when there is none.
  virtual HRESULT Remove(VARIANT index) = 0;
};

struct IGrdxDesignSpeed : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xa0b3b455, 0x32fe, 0x4cb2, {0x93, 0x17, 0x45, 0x33, 0x2a, 0x7e, 0x66, 0x7f}};
  virtual HRESULT get_Station(double* station) = 0;
  // km/h. E_INVALIDARG for a negative speed or no number.
  virtual HRESULT get_Value(double* speed) = 0;
  virtual HRESULT put_Value(double speed) = 0;
};

// A lightweight polyline handed out by automation.
struct IPwPolyline : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x8711361b, 0x65bc, 0x4724, {0xac, 0xc3, 0x2b, 0x07, 0x3a, 0xc9, 0xde, 0x9c}};
  virtual HRESULT get_ObjectId(LONGLONG* objectId) = 0;
  // x0, y0, x1, y1, ... in vertex order.
  virtual HRESULT get_Coordinates(VARIANT* coordinates) = 0;
  virtual HRESULT get_Elevation(double* elevation) = 0;
  // The bulge of the segment that starts at a vertex. E_INVALIDARG for no such vertex.
  virtual HRESULT GetBulge(LONG index, double* bulge) = 0;
  // Erases it from the drawing.
  virtual HRESULT Delete() = 0;
};

// The entities of an alignment in the order they were added; the chain order follows
// their neighbour identifiers.
struct IGrdxAlignmentEntities : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x48889d5b, 0x51b5, 0x4930, {0xab, 0x90, 0x33, 0xec, 0x56, 0xae, 0x80, 0x7f}};
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT Item(LONG index, IGrdxAlignmentEntity** entity) = 0;
  virtual HRESULT EntityAtId(LONG id, IGrdxAlignmentEntity** entity) = 0;
  // A line from one point to another. It joins the chain end it starts at.
  virtual HRESULT AddFixedLine(VARIANT startPoint, VARIANT endPoint, IGrdxAlignmentEntity** line) = 0;
  // The arc of a radius from one point to another, turning clockwise or not; of the two
  // such arcs, the shorter. E_INVALIDARG when the points lie more than 2R apart.
  virtual HRESULT AddFixedCurve(VARIANT startPoint, VARIANT endPoint, double radius, VARIANT_BOOL clockwise,
                                IGrdxAlignmentEntity** curve) = 0;

  // Floating entities start at the end of the entity previousId, tangent to it; that
  // entity must end its chain. E_INVALIDARG for values that make no such entity or a
  // previous entity that is missing or not at the end of a chain.
  // A line of a length.
  virtual HRESULT AddFloatingLine(LONG previousId, double length, IGrdxAlignmentEntity** line) = 0;
  // An arc of a radius whose extent is given by a value of a kind: kGrdxCurveByLength,
  // kGrdxCurveByAngle or kGrdxCurveByChord.
  virtual HRESULT AddFloatingCurve(LONG previousId, double radius, LONG valueKind, double value,
                                   VARIANT_BOOL clockwise, IGrdxAlignmentEntity** curve) = 0;
  // A clothoid (definition kGrdxSpiralClothoid) of a length between a straight end and a
  // radius: kGrdxCurveSideIn from straight to the radius, kGrdxCurveSideOut from the
  // radius to straight. startPoint and pi (arrays of three doubles) tell where the
  // caller expects it to start and its tangents to meet; it starts where the previous
  // entity ends.
  virtual HRESULT AddFloatingSpiral(LONG previousId, VARIANT startPoint, VARIANT pi, double radius, double length,
                                    LONG curveSide, VARIANT_BOOL clockwise, LONG definition,
                                    IGrdxAlignmentEntity** spiral) = 0;
  // A clothoid of a length from one radius to another.
  virtual HRESULT AddFloatingSpiralCompound(LONG previousId, VARIANT startPoint, VARIANT pi, double radiusIn,
                                            double radiusOut, double length, VARIANT_BOOL clockwise, LONG definition,
                                            IGrdxAlignmentEntity** spiral) = 0;

  // Free entities lie between two line entities that follow each other in the chain,
  // tangent to both; the line before then ends where the free entity starts, the line
  // after starts where it ends. beyondHalfTurn: it turns the long way round, by more
  // than pi. E_INVALIDARG when the ids are not two such lines or a value is not
  // allowed; E_FAIL (nothing changed) when the lines do not meet or the entity does not
  // fit between them: it would reach past the start of the line before or the end of
  // the line after.
  // An arc (definition kGrdxArcCircular) given by kGrdxCurveByRadius or kGrdxCurveByLength.
  virtual HRESULT AddFreeCurve(LONG lineBefore, LONG lineAfter, LONG valueKind, double value,
                               VARIANT_BOOL beyondHalfTurn, LONG definition, IGrdxAlignmentEntity** curve) = 0;
  // Spiral in, arc, spiral out (clothoids of definition kGrdxSpiralClothoid); a length
  // of 0 leaves that spiral out. A radius of 0 joins the two spirals without an arc at
  // the radius that the turn gives them. The spirals' flat ends have the radii given
  // (0: they run from and to the straight), so compound spirals keep theirs.
  virtual HRESULT AddFreeSCS(LONG lineBefore, LONG lineAfter, double spiralInLength, double radius,
                             double spiralOutLength, VARIANT_BOOL beyondHalfTurn, LONG definition,
                             IGrdxAlignmentEntity** group, double flatRadiusIn = 0.0,
                             double flatRadiusOut = 0.0) = 0;

  // Removes the entity at a position (a number); its neighbours end or start their chains
  // there. E_INVALIDARG when there is none.
  virtual HRESULT Remove(VARIANT index) = 0;
};

// One entity: a line (type 1), an arc (2), a spiral (3) or a group of up to six pieces
// (4 to 14). Its pieces are reached by position; a single line, arc or spiral is its own
// piece 0. A piece answers IGrdxAlignmentLine, IGrdxAlignmentArc or IGrdxAlignmentSpiral.
struct IGrdxAlignmentEntity : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x563fee32, 0x1af8, 0x4653, {0xa8, 0x55, 0xe4, 0x15, 0x03, 0xcb, 0xa5, 0x04}};
  virtual HRESULT get_Type(LONG* type) = 0;
  virtual HRESULT get_Id(LONG* id) = 0;
  // Identifiers of the neighbours in the chain; 0 at the ends.
  virtual HRESULT get_EntityBefore(LONG* id) = 0;
  virtual HRESULT get_EntityAfter(LONG* id) = 0;
  virtual HRESULT get_Length(double* length) = 0;
  virtual HRESULT get_StartStation(double* station) = 0;
  virtual HRESULT get_SubEntityCount(LONG* count) = 0;
  // E_INVALIDARG for a position the entity does not have.
  virtual HRESULT SubEntity(LONG index, IDispatch** piece) = 0;
};

struct IGrdxAlignmentLine : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x491374cd, 0x5721, 0x418d, {0xbc, 0x9c, 0x36, 0x7b, 0x58, 0xed, 0xcb, 0xee}};
  virtual HRESULT get_StartPoint(VARIANT* point) = 0;
  virtual HRESULT get_EndPoint(VARIANT* point) = 0;
  virtual HRESULT get_Length(double* length) = 0;
  virtual HRESULT get_Direction(double* azimuth) = 0;
  virtual HRESULT get_StartStation(double* station) = 0;
};

struct IGrdxAlignmentArc : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x91f00d2d, 0x9485, 0x46f9, {0xa3, 0xcf, 0xa6, 0x32, 0x02, 0x53, 0x54, 0x08}};
  virtual HRESULT get_StartPoint(VARIANT* point) = 0;
  virtual HRESULT get_EndPoint(VARIANT* point) = 0;
  virtual HRESULT get_CenterPoint(VARIANT* point) = 0;
  virtual HRESULT get_StartDirection(double* azimuth) = 0;
  virtual HRESULT get_EndDirection(double* azimuth) = 0;
  virtual HRESULT get_Length(double* length) = 0;
  virtual HRESULT get_Radius(double* radius) = 0;  // positive
  virtual HRESULT get_Clockwise(VARIANT_BOOL* clockwise) = 0;
  virtual HRESULT get_StartStation(double* station) = 0;
};

struct IGrdxAlignmentSpiral : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xf721fc07, 0xb80e, 0x49e2, {0x8d, 0xf8, 0xca, 0x2c, 0x35, 0xeb, 0x8d, 0x18}};
  virtual HRESULT get_StartPoint(VARIANT* point) = 0;
  virtual HRESULT get_EndPoint(VARIANT* point) = 0;
  virtual HRESULT get_StartDirection(double* azimuth) = 0;
  virtual HRESULT get_EndDirection(double* azimuth) = 0;
  virtual HRESULT get_Length(double* length) = 0;
  // Radius at the start and at the end, positive; infinite at a straight end.
  virtual HRESULT get_RadiusIn(double* radius) = 0;
  virtual HRESULT get_RadiusOut(double* radius) = 0;
  virtual HRESULT get_A(double* parameter) = 0;
  // True when both ends are curved (a spiral between two arcs).
  virtual HRESULT get_Compound(VARIANT_BOOL* compound) = 0;
  // kGrdxCurveSideIn when the spiral gets sharper along its way, else kGrdxCurveSideOut.
  virtual HRESULT get_CurveSide(LONG* side) = 0;
  // kGrdxTurnLeft or kGrdxTurnRight.
  virtual HRESULT get_TurnDirection(LONG* direction) = 0;
  virtual HRESULT get_SpiralDefinition(LONG* definition) = 0;
  virtual HRESULT get_StartStation(double* station) = 0;
};
