// Sites: named groups of alignments (and feature lines) in the civil database.
#pragma once

#include "com/com.h"

struct IGrdxSite;
struct IGrdxAlignments;
struct IGrdxFeatureLines;

// Sites in the order they were added. Several sites may share a name.
struct IGrdxSites : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x39da9308, 0xe03a, 0x4c87, {0xb1, 0x14, 0x06, 0x46, 0x1a, 0xb3, 0xd0, 0x9b}};
  virtual HRESULT get_Count(LONG* count) = 0;
  // By position (a number) or by name (text: the first site of that name).
  // E_INVALIDARG when there is none.
  virtual HRESULT Item(VARIANT index, IGrdxSite** site) = 0;
  virtual HRESULT Add(BSTR name, IGrdxSite** site) = 0;
  // Removes a site (by position or first of a name) that holds no alignment and no
  // feature line. E_INVALIDARG when there is none, E_FAIL when it still holds some.
  virtual HRESULT Remove(VARIANT index) = 0;
};

struct IGrdxSite : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0xc33f24ad, 0xe5fc, 0x4ca4, {0x9b, 0x8c, 0xe7, 0x6f, 0xfd, 0x38, 0xb5, 0xb1}};
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT get_Description(BSTR* description) = 0;
  virtual HRESULT put_Description(BSTR description) = 0;
  virtual HRESULT get_ObjectId(LONGLONG* objectId) = 0;
  virtual HRESULT get_Alignments(IGrdxAlignments** alignments) = 0;
  virtual HRESULT get_FeatureLines(IGrdxFeatureLines** featureLines) = 0;
};
