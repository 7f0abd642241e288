// Functions an extension offers to the host's scripting language, called from the input
// stream as expressions on the command line:
//   (NAME ARG ...)
// Arguments: whole numbers (16-bit, or 32-bit beyond that range), reals ("2.5"), texts
// in double quotes (\" and \\ inside), nil, T, quoted lists of two or three numbers
// ('(1 2) a 2D point, '(1 2 3) a 3D point), and the expressions (handent "HANDLE")
// (the entity of a handle), (entlast) (the last entity of model space) and calls of
// other defined functions. The value is echoed to the transcript as the language
// prints it (nil, T, 12, 2.5, "text", (1.0 2.0 3.0), <Entity name: 2A>). A function
// that fails prints "; error: " with the text given to pwdbFail (or "NAME failed");
// the run goes on. An expression that does not read, or names no function, does not fit.
//
// A module defines its functions at initialisation, one table of PwsSymbolEntry: each
// entry gets a function code (its own, or the next free one for -1); the host calls
// its handler when the function is invoked. Handlers take their arguments with
// pwedGetArgs, answer with one of the pwedRet functions and return RTNORM (RTERROR for
// a failure). When the module is unloaded its functions are removed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "pwsdk/db/db_id.h"
#include "pwsdk/db/rb_chain.h"

using PwsFunctionPtr = int (*)();

struct PwsSymbolEntry {
  const wchar_t* name;
  PwsFunctionPtr handler;
  bool regFunc;    // also registered as a directly callable function
  int funcNumber;  // -1: the host chooses
};

// One entry of a module's table, the way the SDK's table is written:
//   const PwsSymbolEntry kFunctions[] = {PWSSYMBOL(L"DtmDepth", lispDtmDepth, false, -1)};
#define PWSSYMBOL(name, handler, regFunc, funcNumber) PwsSymbolEntry{name, handler, regFunc, funcNumber}

// Defines the functions of a table for the current module. The number defined; names
// already defined by another module are left as they are, names the module defined
// before keep their code.
int pwedDefineSymbols(const PwsSymbolEntry* entries, size_t count);
template <size_t N>
int pwedDefineSymbols(const PwsSymbolEntry (&entries)[N]) {
  return pwedDefineSymbols(entries, N);
}

// The lower-level calls of the table: define a name under a function code, remove it,
// and give a code its handler. RTNORM or RTERROR.
int pwedDefun(const wchar_t* name, int funcNumber);
int pwedUndef(const wchar_t* name, int funcNumber);
int pwedRegFunc(PwsFunctionPtr handler, int funcNumber);
// The code of the function being invoked (-1 outside an invocation).
int pwedGetFunCode();
// The arguments of the invocation; the chain belongs to the host.
resbuf* pwedGetArgs();

// The value the function gives back (the last call wins; none gives nil).
int pwedRetNil();
int pwedRetT();
int pwedRetVoid();
int pwedRetInt(int value);
int pwedRetReal(double value);
int pwedRetStr(const wchar_t* value);
int pwedRetPoint(const double* point);
int pwedRetName(const pw_name name, int type);
int pwedRetVal(const resbuf* value);
// The failure message of the running function.
void pwdbFail(const wchar_t* message);

namespace pwhost {
// Evaluates an expression line. False (with the reason) when it does not read or
// names no function; the value or the error line is echoed.
bool evaluateLispLine(std::wstring_view line, std::wstring& problem);
// The text the language prints for a value.
std::wstring lispText(const resbuf* value);
// Removes the functions a module defined; returns how many.
int removeLispFunctionsOf(const void* module);
}  // namespace pwhost
