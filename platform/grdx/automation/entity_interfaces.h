// The automation object of a drawing entity that is not a civil object (a line, a
// polyline, a text ...), as the civil document hands it out for an object id: what
// surfaces and sample lines need to take the entity over.
#pragma once

#include "com/com.h"

struct IPwEntity : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xc45e2a71, 0x0d9b, 0x4f3c, {0x8a, 0x16, 0x7e, 0x52, 0xb9, 0x03, 0x6d, 0xe1}};
  virtual HRESULT get_ObjectId(LONGLONG* objectId) = 0;
  // The drawing handle as hexadecimal text.
  virtual HRESULT get_Handle(BSTR* handle) = 0;
  // The DXF name of the entity's class ("LWPOLYLINE", "POLYLINE", "LINE" ...).
  virtual HRESULT get_ObjectName(BSTR* name) = 0;
  virtual HRESULT get_Layer(BSTR* layer) = 0;
};
