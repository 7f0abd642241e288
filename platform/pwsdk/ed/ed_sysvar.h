// System variables of the host.
//
// A small table of the variables extensions read and set, each with its value type:
//   ANGBASE, SNAPANG (real, radians), TEXTSIZE (real > 0), USERR1..USERR5 (real),
//   LIMMIN, LIMMAX, GRIDUNIT (2D point), LASTPOINT (3D point), SORTENTS (16-bit, 0..127),
//   ERRNO, USERI1..USERI5 (16-bit), USERS1..USERS5 (text), CLAYER (the working
//   drawing's current layer; set only to a layer that exists), and the read-only texts
//   CMDNAMES (the running command's global name), DWGNAME, DWGPREFIX (the drawing's file
//   name and its folder with a final '/') and PWHOSTVER (the host's release);
//   TILEMODE (16-bit, 1 model space tiled, 0 layouts; default 1), CVPORT (16-bit, the
//   current viewport, 1 being paper space; default 2); the current view, read-only here
//   and set through pwedSetCurrentView: VIEWCTR (3D point), VIEWSIZE (real, height),
//   VIEWDIR, TARGET (3D points), LENSLENGTH, VIEWTWIST (radians), FRONTZ, BACKZ (reals)
//   and VIEWMODE (16-bit: 1 perspective, 2 front clip, 4 back clip, 16 front clip not at
//   the eye).
// Names are compared without regard to case. Apart from CLAYER the values belong to the
// session: they start from their defaults when the host starts and are not kept in the
// drawing file.
#pragma once

#include <string>

#include "pwsdk/db/rb_chain.h"

// Fills result (restype and value; rbnext is left alone). RTNORM; RTERROR for an unknown
// name. A text value is a new copy (pwutNewString) that the caller frees with free().
int pwedGetVar(const wchar_t* name, resbuf* result);
// Sets a variable from one item. RTNORM; RTERROR for an unknown or read-only name, a
// value of another type or out of range. Numbers convert where no value is lost (a
// 16-bit integer sets a real, a 3D point a 2D point without its z).
int pwedSetVar(const wchar_t* name, const resbuf* value);

namespace pwhost {
// Every variable back to its default.
void resetSystemVariables();
// Sets a variable that is read-only to extensions (the host's own view state).
bool setReadOnlyVariable(const wchar_t* name, const resbuf* value);
// The global name of the running command ("" between commands), read as CMDNAMES.
void setCommandNames(std::wstring names);
}  // namespace pwhost
