// PwEdJig: drag input. An extension derives from it, draws a temporary entity and
// follows the cursor: drag() asks the input stream for cursor positions, and for each
// one calls sampler() (which takes the position with acquirePoint) and, unless the
// sampler saw no change, update(), which moves the entity.
//
// Lines drag() takes, after showing the prompt set with setDispPrompt:
//   drag x,y[,z]   the cursor moves there; dragging goes on
//   x,y[,z]        the cursor moves there and the point is accepted: kNormal
//   cancel         kCancel (also at the end of the input)
//   an empty line  kNull
//   other text     kOther when the input controls accept other input strings (the
//                  text is then given by pwedGetInput), otherwise it does not fit
// Each move is echoed as "  jig at x,y,z".
#pragma once

#include <string>

#include "pwsdk/db/db_id.h"
#include "pwsdk/db/ge_types.h"

class PwDbEntity;

class PwEdJig {
 public:
  enum DragStatus : int {
    kNormal = 0,
    kNull = -1,
    kOther = -3,
    kCancel = -4,
    kNoChange = -6,
  };
  enum UserInputControls : int {
    kGovernedByOrthoMode = 0x1,
    kNullResponseAccepted = 0x2,
    kDontEchoCancelForCtrlC = 0x4,
    kDontUpdateLastPoint = 0x8,
    kNoDwgLimitsChecking = 0x10,
    kNoZeroResponseAccepted = 0x20,
    kNoNegativeResponseAccepted = 0x40,
    kAccept3dCoordinates = 0x80,
    kAcceptMouseUpAsPoint = 0x100,
    kAnyBlankTerminatesInput = 0x200,
    kInitialBlankTerminatesInput = 0x400,
    kAcceptOtherInputString = 0x800,
  };

  PwEdJig() = default;
  virtual ~PwEdJig() = default;
  PwEdJig(const PwEdJig&) = delete;
  PwEdJig& operator=(const PwEdJig&) = delete;

  // Runs the drag; the status of the last answer (see the header comment).
  DragStatus drag();

  // Called by drag() for each cursor position: take it with acquirePoint.
  virtual DragStatus sampler() = 0;
  // Moves the entity to the last sampled position; false when nothing changed.
  virtual bool update() = 0;
  // The entity being dragged (owned by the jig; not in the drawing).
  virtual PwDbEntity* entity() const = 0;

  // The cursor position (3D when kAccept3dCoordinates is set, else z 0). kNormal.
  DragStatus acquirePoint(PwGePoint3d& point);
  // The same; the base point is where a rubber band would start.
  DragStatus acquirePoint(PwGePoint3d& point, const PwGePoint3d& basePoint);
  // The plan distance of the cursor from the base point.
  DragStatus acquireDist(double& distance, const PwGePoint3d& basePoint);

  void setDispPrompt(const wchar_t* prompt) { m_prompt = prompt ? prompt : L""; }
  const wchar_t* dispPrompt() const { return m_prompt.c_str(); }
  void setUserInputControls(int controls) { m_controls = controls; }
  int userInputControls() const { return m_controls; }

  // Appends the entity to model space of the working drawing (the jig gives it up);
  // the null id when that fails.
  PwDbObjectId append();

 private:
  std::wstring m_prompt = L"\nSpecify point: ";
  int m_controls = 0;
  PwGePoint3d m_cursor;
};
