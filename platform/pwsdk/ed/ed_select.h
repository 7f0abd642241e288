// Picking entities and selection sets, from the session's input stream.
//
// Lines the requests take:
//   pwedEntSel   "pick HANDLE" or "pick x,y"
//   pwedSSGet    "select T1 T2 ..." where each target is a HANDLE or a point x,y;
//                "... remove T3 ..." takes targets out again, echoed after the removing
//                prompt (the second of a ":$" prompt pair, else "Remove objects: ")
// A point picks the entity of model space nearest to it in plan within the pick
// aperture (kPickAperture), on top in the draw order when two are as near; entities on
// layers that are off or frozen are not picked. A handle must name an entity of model
// space that is not erased: anything else does not fit the request (mismatch). An empty
// line ends a request without a pick (RTERROR); "cancel" cancels it (RTCAN).
//
// pwedSSGet modes: null or "" (ask with "Select objects: "), a mode with ':' options
// (":$" takes the prompts from pt1, an array of two texts: the selecting and the removing one;
// ":S" a single selection line, as every selection here is), "X" (every entity of
// model space), "I" (the pick-first selection), "L" (the last entity of model space),
// "P" (the previous selection); a leading '_' is ignored. Other modes give RTERROR.
//
// Filters (a resbuf chain) test, for every entity: 0 (or 5020, which pwutBuildList
// needs for it, as 0 ends its list) its record type ("LINE",
// "LWPOLYLINE", "GRDX_ALIGNMENT"; a proxy answers with the type it was read as),
// 8 its layer, 62 its colour index, -3 followed by 1001 items: extended data of every
// application named; -4 "<AND" "AND>", "<OR" "OR>", "<NOT" "NOT>", "<XOR" "XOR>" group
// tests; items next to each other must all hold. Texts may hold wild cards: '*' any
// characters, '?' one, '#' a digit, '@' a letter, ',' between alternatives, a leading '~'
// negates, '`' takes the next character as it is; case is ignored. A filter that uses
// another group code selects nothing.
//
// Selection sets are named by a pw_name; every set made is the caller's to free with
// pwedSSFree. The pick-first selection is made on the command line (a "select" line
// while no command runs); commands with PWRX_CMD_USEPICKSET find it with mode "I", for
// all other commands the host empties it before they run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pwsdk/db/db_id.h"
#include "pwsdk/db/rb_chain.h"

// Radius around a picked point within which an entity is found, in drawing units.
inline constexpr double kPickAperture = 0.5;

// prompt null: "\nSelect object: ". RTNORM (5100) with the entity and the picked point
// (for a pick by handle, the first point the entity draws); RTERROR when nothing was
// picked; RTCAN; RTKWORD for a keyword of pwedInitGet.
int pwedEntSel(const wchar_t* prompt, pw_name entity, pw_point point);

int pwedSSGet(const wchar_t* mode, const void* pt1, const void* pt2, const resbuf* filter, pw_name set);
int pwedSSFree(const pw_name set);
int pwedSSLength(const pw_name set, int* length);
int pwedSSLength(const pw_name set, long* length);
int pwedSSName(const pw_name set, long index, pw_name entity);
// With set null: a new set (holding the entity when one is given) into result. Else
// adds the entity to the set; result names the set.
int pwedSSAdd(const pw_name entity, const pw_name set, pw_name result);
int pwedSSDel(const pw_name entity, const pw_name set);
// RTNORM when the entity is in the set, else RTERROR.
int pwedSSMemb(const pw_name entity, const pw_name set);
// Makes the set the pick-first selection (null empties it).
int pwedSSSetFirst(const pw_name pickSet, const pw_name unused);

namespace pwed {
// True when the text matches the wild-card pattern (rules above).
bool matchWildcard(std::wstring_view pattern, std::wstring_view text);
// True when the entity passes the filter chain (null passes everything).
bool entityPassesFilter(PwDbObjectId entity, const resbuf* filter);
}  // namespace pwed

namespace pwhost {
const std::vector<PwDbObjectId>& pickFirst();
void clearPickFirst();
// A "select ..." line at the command line: sets the pick-first selection. False (with
// the reason) when a target does not read or names no entity.
bool selectPickFirst(std::wstring_view targets, std::wstring& problem);
// Sets made and not freed (tests).
int openSelectionSets();
}  // namespace pwhost
