// Status codes and the small enumerations of the drawing database.
//
// Pwdb::Status: 0 (eOk) is success; every other value names what went wrong. The
// numbers are fixed so that a status can be printed and compared in tests.
#pragma once

namespace Pwdb {

enum Status : int {
  eOk = 0,
  eNotImplementedYet = 1,
  eNotApplicable = 2,
  eInvalidInput = 3,
  eNullObjectId = 5,
  eNullObjectPointer = 6,
  eInvalidIndex = 7,
  eKeyNotFound = 8,
  eDuplicateKey = 9,
  eInvalidKey = 10,
  eWasErased = 11,
  eWasOpenForRead = 12,
  eWasOpenForWrite = 13,
  eWasNotifying = 14,
  eNotOpenForRead = 15,
  eNotOpenForWrite = 16,
  eNotInDatabase = 17,
  eAlreadyInDb = 18,
  eWrongDatabase = 19,
  eNotThatKindOfClass = 20,
  eInvalidSymbolTableName = 21,
  eDuplicateRecordName = 22,
  eRegappIdNotFound = 23,
  eWasNotErased = 24,
  eHandleInUse = 25,
  eInvalidOwnerObject = 26,
  eFileNotFound = 30,
  eFileAccessErr = 31,
  eFileWriteError = 32,
  eDxfReadError = 33,
  eEndOfObject = 40,
  eEndOfFile = 41,
  eRefused = 42,
  eDegenerateGeometry = 43,
  eInvalidExtents = 44,
  // A filed object met a group it does not expect: the reader keeps the object as a
  // proxy with its data unchanged.
  eInvalidDxfCode = 51,
};

// A short English name of the status ("eKeyNotFound"), for messages and tests.
const wchar_t* statusName(Status status);

}  // namespace Pwdb

namespace PwDb {

enum OpenMode : int {
  kForRead = 0,
  kForWrite = 1,
  kForNotify = 2,
};

// Horizontal text modes (the values a drawing file stores).
enum TextHorzMode : int {
  kTextLeft = 0,
  kTextCenter = 1,
  kTextRight = 2,
  kTextAlign = 3,
  kTextMid = 4,
  kTextFit = 5,
};

// Vertical text modes (the values a drawing file stores).
enum TextVertMode : int {
  kTextBase = 0,
  kTextBottom = 1,
  kTextVertMid = 2,
  kTextTop = 3,
};

enum Poly2dType : int {
  k2dSimplePoly = 0,
  k2dFitCurvePoly = 1,
  k2dQuadSplinePoly = 2,
  k2dCubicSplinePoly = 3,
};

enum Poly3dType : int {
  k3dSimplePoly = 0,
  k3dQuadSplinePoly = 1,
  k3dCubicSplinePoly = 2,
};

enum Vertex2dType : int {
  k2dVertex = 0,
  k2dSplineCtlVertex = 1,
  k2dSplineFitVertex = 2,
  k2dCurveFitVertex = 3,
};

enum Vertex3dType : int {
  k3dSimpleVertex = 0,
  k3dControlVertex = 1,
  k3dFitVertex = 2,
};

// Which operands of intersectWith run on beyond their ends.
enum Intersect : int {
  kOnBothOperands = 0,
  kExtendThis = 1,
  kExtendArg = 2,
  kExtendBoth = 3,
};

// Colour indexes with a meaning of their own.
inline constexpr int kColorByBlock = 0;
inline constexpr int kColorByLayer = 256;

// Line weights in hundredths of a millimetre: those a drawing stores, the ones with a
// meaning of their own, and the weight "default" stands for.
inline constexpr int kLineWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                       53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
inline constexpr int kLnWtByLayer = -1;
inline constexpr int kLnWtByBlock = -2;
inline constexpr int kLnWtByLwDefault = -3;
inline constexpr int kLnWtDefaultValue = 25;

}  // namespace PwDb
