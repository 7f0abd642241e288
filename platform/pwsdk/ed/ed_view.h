// The current view and the coordinate systems of the editor.
//
// This host has no user coordinate systems: the UCS is the world's. The display
// coordinate system (DCS) of the current view has its origin at the view's target, its
// z axis along the view direction (VIEWDIR) and its x axis turned by the view twist
// from the view's own x axis (the world's x axis for a plan view; otherwise the world's
// z axis crossed with the view direction).
#pragma once

#include "pwsdk/db/db_status.h"
#include "pwsdk/db/ge_types.h"
#include "pwsdk/db/rb_chain.h"

// A view to make current: its centre and size in display coordinates, direction,
// target, lens and clipping.
class PwDbViewTableRecord {
 public:
  PwGePoint2d centerPoint() const { return m_center; }
  void setCenterPoint(const PwGePoint2d& p) { m_center = p; }
  double height() const { return m_height; }
  void setHeight(double h) { m_height = h; }
  double width() const { return m_width; }
  void setWidth(double w) { m_width = w; }
  PwGeVector3d viewDirection() const { return m_direction; }
  void setViewDirection(const PwGeVector3d& v) { m_direction = v; }
  PwGePoint3d target() const { return m_target; }
  void setTarget(const PwGePoint3d& p) { m_target = p; }
  double lensLength() const { return m_lens; }
  void setLensLength(double l) { m_lens = l; }
  double viewTwist() const { return m_twist; }
  void setViewTwist(double t) { m_twist = t; }
  double frontClipDistance() const { return m_front; }
  void setFrontClipDistance(double d) { m_front = d; }
  double backClipDistance() const { return m_back; }
  void setBackClipDistance(double d) { m_back = d; }
  bool perspectiveEnabled() const { return m_perspective; }
  void setPerspectiveEnabled(bool on) { m_perspective = on; }
  bool frontClipEnabled() const { return m_frontClip; }
  void setFrontClipEnabled(bool on) { m_frontClip = on; }
  bool backClipEnabled() const { return m_backClip; }
  void setBackClipEnabled(bool on) { m_backClip = on; }
  bool frontClipAtEye() const { return m_frontAtEye; }
  void setFrontClipAtEye(bool on) { m_frontAtEye = on; }
  bool isPaperspaceView() const { return m_paper; }
  void setIsPaperspaceView(bool on) { m_paper = on; }

 private:
  PwGePoint2d m_center;
  double m_height = 1.0, m_width = 1.0;
  PwGeVector3d m_direction = PwGeVector3d::kZAxis;
  PwGePoint3d m_target;
  double m_lens = 50.0, m_twist = 0.0, m_front = 0.0, m_back = 0.0;
  bool m_perspective = false, m_frontClip = false, m_backClip = false, m_frontAtEye = true, m_paper = false;
};

class PwDbViewport;

// Makes the view current (the viewport argument is not used: one view per session).
// eInvalidInput for a height or width not above 0 or a zero view direction.
Pwdb::Status pwedSetCurrentView(const PwDbViewTableRecord* view, PwDbViewport* viewport);
// The current view as the system variables hold it.
PwDbViewTableRecord pwedGetCurrentView();

// Transforms a point (or with displacement nonzero a vector) between coordinate
// systems named by RTSHORT items: 0 world, 1 user, 2 display. RTNORM; RTERROR for
// another system or a missing argument.
int pwedTrans(const double* point, const resbuf* from, const resbuf* to, int displacement, double* result);
