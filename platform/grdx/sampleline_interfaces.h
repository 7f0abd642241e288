// Sample-line groups of an alignment. The civil model keeps none yet: the collection
// is empty and answers E_NOTIMPL to what it cannot do.
#pragma once

#include "com/com.h"

struct IGrdxSampleLineGroup;
struct IGrdxSampleLines;

struct IGrdxSampleLineGroups : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x02ca53dc, 0xf2f5, 0x42f0, {0x8c, 0x40, 0xda, 0xac, 0x8e, 0x4e, 0xf7, 0x44}};
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT Item(VARIANT index, IGrdxSampleLineGroup** group) = 0;
};

struct IGrdxSampleLineGroup : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x6f4b37b8, 0xefba, 0x49a0, {0x87, 0x39, 0x93, 0x46, 0xe0, 0x16, 0xd5, 0x65}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT get_SampleLines(IGrdxSampleLines** lines) = 0;
};
