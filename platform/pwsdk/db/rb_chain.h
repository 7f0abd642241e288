// Result-buffer chains: items of a group code and one value, linked in order.
//
// The value type of an item follows from its code (pwutRbType): the drawing file's
// group-code ranges for codes below 5000 (code 90 holds a 32-bit integer, code 10 a
// 3D point, code 1 a text, ...), the result-type codes (RTSTR, RTREAL, ...) above.
//
// Memory: items, their texts and their binary chunks are allocated with malloc.
// pwutNewRb makes one item (text and binary values null); pwutNewString copies a text
// for an item; pwutRelRb frees a whole chain with its texts and chunks. A chain handed
// out by a function of the database (xData, rbChain, pwutBuildList, pwutCopyRb) belongs
// to the caller, who frees it with pwutRelRb.
#pragma once

#include <cstdint>

#include "pwsdk/db/db_id.h"

// Result-type codes and result statuses of the host's functions.
inline constexpr int RTNONE = 5000;
inline constexpr int RTREAL = 5001;
inline constexpr int RTPOINT = 5002;  // 2D point (z ignored)
inline constexpr int RTSHORT = 5003;
inline constexpr int RTANG = 5004;
inline constexpr int RTSTR = 5005;
inline constexpr int RTENAME = 5006;
inline constexpr int RTPICKS = 5007;
inline constexpr int RTORINT = 5008;
inline constexpr int RT3DPOINT = 5009;
inline constexpr int RTLONG = 5010;
inline constexpr int RTVOID = 5014;
inline constexpr int RTLB = 5016;
inline constexpr int RTLE = 5017;
inline constexpr int RTDOTE = 5018;
inline constexpr int RTNIL = 5019;
// Stands for group code 0 (entity type) in lists built with pwutBuildList, where 0 ends the list.
inline constexpr int RTDXF0 = 5020;
inline constexpr int RTT = 5021;
inline constexpr int RTNORM = 5100;
inline constexpr int RTERROR = -5001;
inline constexpr int RTCAN = -5002;
inline constexpr int RTREJ = -5003;
inline constexpr int RTFAIL = -5004;
inline constexpr int RTKWORD = -5005;

struct pw_binary {
  short clen;
  unsigned char* buf;
};

struct resbuf {
  resbuf* rbnext;
  short restype;
  union resval {
    double rreal;
    double rpoint[3];
    short rint;      // 16-bit integers and booleans
    int rlong;       // 32-bit integers
    long long rint64;
    wchar_t* rstring;  // texts, and handles as hexadecimal text
    long long rlname[2];  // entity names (object ids)
    pw_binary rbinary;
  } resval;
};

// What an item's value is.
enum class PwRbType {
  kNone,      // no value (RTLB, RTNIL, -3, ...) or a code without a type
  kText,      // rstring
  kPoint,     // rpoint (3 coordinates)
  kReal,      // rreal
  kInt16,     // rint
  kInt32,     // rlong
  kInt64,     // rint64
  kBool,      // rint, 0 or 1
  kHandle,    // rstring: hexadecimal handle text
  kObjectId,  // rlname: an entity name
  kBinary,    // rbinary
};

// Value type of a code; kNone also for codes that hold nothing storable (20 to 37,
// 80 to 89, ...). See pwutIsStorableCode.
PwRbType pwutRbType(int code);
// True for the group codes below 5000 that hold a value in a drawing (xrecords, xdata).
bool pwutIsStorableCode(int code);

// Builds a chain from (code, value) pairs ended by 0 (or RTNONE). Values by type:
// text and handle: const wchar_t*; point: const double* (three coordinates);
// real: double; 16-bit, 32-bit and boolean: int; 64-bit: long long; entity name:
// const long long* (pw_name); binary: const pw_binary*; codes without a value take
// none. Returns null (and frees what was built) for a code without a type.
resbuf* pwutBuildList(int code, ...);
// One new item of the code, value zeroed.
resbuf* pwutNewRb(int code);
// Frees a chain with its texts and binary chunks; null is allowed. Returns RTNORM.
int pwutRelRb(resbuf* chain);
// A malloc'ed copy of a text, for an item's rstring.
wchar_t* pwutNewString(const wchar_t* text);
// A deep copy of a chain.
resbuf* pwutCopyRb(const resbuf* chain);
// Number of items of a chain.
int pwutRbLength(const resbuf* chain);
// Last item of a chain (null for null).
resbuf* pwutRbTail(resbuf* chain);
