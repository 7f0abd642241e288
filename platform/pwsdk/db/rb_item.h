// PwRbItem: one group (code and value) as the database keeps it, in xrecords,
// extended data and the DXF filer. It owns its value; conversion to and from resbuf
// items is lossless for every storable code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pwsdk/db/db_id.h"
#include "pwsdk/db/ge_types.h"
#include "pwsdk/db/rb_chain.h"

struct PwRbItem {
  int code = 0;
  PwRbType type = PwRbType::kNone;
  std::wstring text;          // kText
  double v[3] = {0, 0, 0};    // kPoint (x, y, z), kReal (v[0])
  long long integer = 0;      // kInt16, kInt32, kInt64, kBool
  PwDbHandle handle;          // kHandle; kObjectId as filed
  PwDbObjectId id;            // kObjectId
  std::vector<unsigned char> bytes;  // kBinary
  // Points read from a drawing file with no z group are 2D; they are written back so.
  bool is2d = false;

  static PwRbItem makeText(int code, std::wstring value);
  static PwRbItem makeReal(int code, double value);
  static PwRbItem makeInt(int code, long long value);
  static PwRbItem makePoint(int code, const PwGePoint3d& p);
  static PwRbItem makePoint2d(int code, const PwGePoint2d& p);
  static PwRbItem makeHandle(int code, PwDbHandle h);
  static PwRbItem makeId(int code, PwDbObjectId id);

  PwGePoint3d point() const { return {v[0], v[1], v[2]}; }
  double real() const { return v[0]; }

  friend bool operator==(const PwRbItem& a, const PwRbItem& b);
};

// Items from a chain: eInvalidInput (out emptied) when an item's code holds nothing
// storable, or an entity name that does not resolve.
Pwdb::Status pwrbItemsFromChain(const resbuf* chain, std::vector<PwRbItem>& out);
// A new chain of the items; null for none.
resbuf* pwrbChainFromItems(const std::vector<PwRbItem>& items);
// One new resbuf of one item.
resbuf* pwrbFromItem(const PwRbItem& item);
