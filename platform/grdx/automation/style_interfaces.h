// Style collections and the creation settings of the civil database.
#pragma once

#include "com/com.h"
#include "grdx/model/grdx_types.h"

struct IGrdxStyle : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x5596a8eb, 0x5c6b, 0x45e4, {0x86, 0x9b, 0x7f, 0xa7, 0xe2, 0xfd, 0x74, 0x6e}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  // The collection the style belongs to.
  virtual HRESULT get_Kind(GrdxStyleKind* kind) = 0;
};

// Styles in the order they were added.
struct IGrdxStyles : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x572d25f2, 0x0a11, 0x4e92, {0x93, 0x16, 0xea, 0x56, 0x5a, 0x56, 0x14, 0xac}};
  virtual HRESULT get_Count(LONG* count) = 0;
  // By position (a number) or by exact name (text). E_INVALIDARG when there is none.
  virtual HRESULT Item(VARIANT index, IGrdxStyle** style) = 0;
  // Adds a style; E_INVALIDARG for an empty name or one the collection holds already.
  virtual HRESULT Add(BSTR name, IGrdxStyle** style) = 0;
};

// The default layers and style names the drawing gives new civil objects. A default
// that is not set reads as the empty text ("none").
struct IGrdxSettings : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x30d85244, 0x52f2, 0x4236, {0xb9, 0xd6, 0xc8, 0x0f, 0x00, 0xad, 0x01, 0x66}};
  virtual HRESULT GetDefault(GrdxDefault which, BSTR* value) = 0;
  virtual HRESULT SetDefault(GrdxDefault which, BSTR value) = 0;
};
