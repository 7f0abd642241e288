/*
 * Keeps the current view in the host's system variables and converts points between world and
 * display coordinates. pwedSetCurrentView checks a view record and writes it out variable by
 * variable, and pwedGetCurrentView reads those variables back into a record. pwedTrans rebuilds
 * the display axes from VIEWDIR, VIEWTWIST and TARGET whenever the two systems differ, so nothing
 * is cached and a new view counts from the next call.
 */
#include "pwsdk/ed/ed_view.h"

#include <cmath>

#include "pwsdk/ed/ed_sysvar.h"

namespace {

bool setPoint(const wchar_t* name, const PwGePoint3d& p) {
  resbuf rb{};
  rb.restype = RT3DPOINT;
  rb.resval.rpoint[0] = p.x;
  rb.resval.rpoint[1] = p.y;
  rb.resval.rpoint[2] = p.z;
  return pwhost::setReadOnlyVariable(name, &rb);
}

bool setReal(const wchar_t* name, double v) {
  resbuf rb{};
  rb.restype = RTREAL;
  rb.resval.rreal = v;
  return pwhost::setReadOnlyVariable(name, &rb);
}

bool setShort(const wchar_t* name, int v) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(v);
  return pwhost::setReadOnlyVariable(name, &rb);
}

PwGePoint3d getPoint(const wchar_t* name) {
  resbuf rb{};
  if (pwedGetVar(name, &rb) != RTNORM) return {};
  return {rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]};
}

double getReal(const wchar_t* name) {
  resbuf rb{};
  return pwedGetVar(name, &rb) == RTNORM ? rb.resval.rreal : 0.0;
}

int getShort(const wchar_t* name) {
  resbuf rb{};
  return pwedGetVar(name, &rb) == RTNORM ? rb.resval.rint : 0;
}

// Axes of the display system in world coordinates.
struct Frame {
  PwGeVector3d x, y, z;
  PwGePoint3d origin;
};

// Builds a right-handed set of unit axes from the view variables. For a VIEWDIR of (0,-1,0), a
// front view without twist, x comes out as (1,0,0) and y as (0,0,1), so the world's z points up on
// the display.
Frame displayFrame() {
  Frame f;
  const PwGePoint3d dir = getPoint(L"VIEWDIR");
  f.z = PwGeVector3d(dir.x, dir.y, dir.z).normal();
  if (f.z.length() == 0.0) f.z = PwGeVector3d::kZAxis;
  PwGeVector3d x = PwGeVector3d::kZAxis.crossProduct(f.z);
  // Seen straight from above or below, the cross product vanishes and gives no direction, so the
  // world's x axis is taken instead.
  x = x.length() < 1e-12 ? PwGeVector3d::kXAxis : x.normal();
  const PwGeVector3d y = f.z.crossProduct(x);
  const double twist = getReal(L"VIEWTWIST");
  // For a plan view twisted by a quarter turn c is 0 and s is 1, which makes the display's x axis
  // (0,-1,0) and its y axis (1,0,0).
  const double c = std::cos(twist), s = std::sin(twist);
  // Twisting the view turns the display's axes clockwise against the drawing.
  f.x = x * c - y * s;
  f.y = x * s + y * c;
  f.origin = getPoint(L"TARGET");
  return f;
}

bool systemOf(const resbuf* rb, int& out) {
  if (rb == nullptr) return false;
  if (rb->restype == RTSHORT) out = rb->resval.rint;
  else if (rb->restype == RTLONG) out = rb->resval.rlong;
  else return false;
  return out >= 0 && out <= 2;
}

}  // namespace

Pwdb::Status pwedSetCurrentView(const PwDbViewTableRecord* view, PwDbViewport*) {
  if (view == nullptr) return Pwdb::eNullObjectPointer;
  // The negated comparisons also turn away NaN, which would pass a test written as height <= 0.
  // The checks come before the first write, so a refused view leaves the variables as they were.
  if (!(view->height() > 0.0) || !(view->width() > 0.0) || view->viewDirection().length() == 0.0)
    return Pwdb::eInvalidInput;
  const PwGeVector3d d = view->viewDirection();
  setPoint(L"VIEWDIR", PwGePoint3d(d.x, d.y, d.z));
  setPoint(L"TARGET", view->target());
  setReal(L"LENSLENGTH", view->lensLength());
  setReal(L"VIEWTWIST", view->viewTwist());
  setReal(L"FRONTZ", view->frontClipDistance());
  setReal(L"BACKZ", view->backClipDistance());
  // Perspective with back clipping and the front clip at the eye gives 1 + 4 = 5; with the front
  // clip away from the eye it is 21.
  int mode = 0;
  if (view->perspectiveEnabled()) mode |= 1;
  if (view->frontClipEnabled()) mode |= 2;
  if (view->backClipEnabled()) mode |= 4;
  if (!view->frontClipAtEye()) mode |= 16;
  setShort(L"VIEWMODE", mode);
  setPoint(L"VIEWCTR", PwGePoint3d(view->centerPoint().x, view->centerPoint().y, 0.0));
  setReal(L"VIEWSIZE", view->height());
  return Pwdb::eOk;
}

PwDbViewTableRecord pwedGetCurrentView() {
  PwDbViewTableRecord view;
  const PwGePoint3d c = getPoint(L"VIEWCTR");
  view.setCenterPoint(c.convert2d());
  view.setHeight(getReal(L"VIEWSIZE"));
  // The variables carry no width, so the record gets the height for both.
  view.setWidth(getReal(L"VIEWSIZE"));
  const PwGePoint3d d = getPoint(L"VIEWDIR");
  view.setViewDirection(PwGeVector3d(d.x, d.y, d.z));
  view.setTarget(getPoint(L"TARGET"));
  view.setLensLength(getReal(L"LENSLENGTH"));
  view.setViewTwist(getReal(L"VIEWTWIST"));
  view.setFrontClipDistance(getReal(L"FRONTZ"));
  view.setBackClipDistance(getReal(L"BACKZ"));
  const int mode = getShort(L"VIEWMODE");
  view.setPerspectiveEnabled(mode & 1);
  view.setFrontClipEnabled(mode & 2);
  view.setBackClipEnabled(mode & 4);
  view.setFrontClipAtEye(!(mode & 16));
  return view;
}

int pwedTrans(const double* point, const resbuf* from, const resbuf* to, int displacement, double* result) {
  int f = 0, t = 0;
  if (point == nullptr || result == nullptr || !systemOf(from, f) || !systemOf(to, t)) return RTERROR;
  // User and world coincide here.
  if (f == 1) f = 0;
  if (t == 1) t = 0;
  PwGeVector3d v(point[0], point[1], point[2]);
  if (f != t) {
    const Frame frame = displayFrame();
    // A displacement has no position, so only the axes turn it and the target is left out.
    const PwGeVector3d shift = displacement ? PwGeVector3d() : frame.origin.asVector();
    if (f == 2) {
      v = frame.x * v.x + frame.y * v.y + frame.z * v.z + shift;
    } else {
      // The axes are orthonormal, so dot products undo the sum above. In an untwisted plan view
      // with target (10,0,0), world (11,2,0) becomes display (1,2,0).
      const PwGeVector3d w = v - shift;
      v = PwGeVector3d(w.dotProduct(frame.x), w.dotProduct(frame.y), w.dotProduct(frame.z));
    }
  }
  // Written only after v is complete, so result may be the same array as point.
  result[0] = v.x;
  result[1] = v.y;
  result[2] = v.z;
  return RTNORM;
}
