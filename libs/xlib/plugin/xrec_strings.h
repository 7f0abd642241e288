// Flat string functions over ZarnXrecord: texts under group code 1 of one xrecord, and
// lists of texts that travel as one text with the items separated by '*'.
//
// The library's own helpers: not exported from the shared library. Names and texts are
// passed as pointers to text pointers; a null pointer counts as an empty text, with
// which nothing is read or written. Each call builds its own ZarnXrecord for the
// names, closes it after the work and lets it go.
//
// The writing functions lock the current document for write (no command names,
// prompting allowed) around their write and unlock it afterwards, also when the write
// failed; with no document open they write unlocked. The reading functions take no
// lock.
#pragma once

#include "libs/xlib/xlib_api.h"
#include "mfc/coll.h"
#include "mfc/cstring.h"

// Replaces the xrecord's chain by the single item (1, text).
GWX_VELMXLIB_INTERNAL void XrecSetString(const wchar_t** dictionary, const wchar_t** xrecord, const wchar_t** text);
// Appends the item (1, text).
GWX_VELMXLIB_INTERNAL void XrecAddString(const wchar_t** dictionary, const wchar_t** xrecord, const wchar_t** text);
// Replaces the chain by one code-1 item per list item; a list without items writes
// nothing and keeps what was stored.
GWX_VELMXLIB_INTERNAL void XrecSetList(const wchar_t** dictionary, const wchar_t** xrecord, const wchar_t** list);
// Appends one code-1 item per list item, in order.
GWX_VELMXLIB_INTERNAL void XrecAddList(const wchar_t** dictionary, const wchar_t** xrecord, const wchar_t** list);

// The readers copy their text with its terminator into the caller's buffer of
// bufferSize characters and never write past it. They return the length of the whole
// text (without terminator); when that is bufferSize or more, the text did not fit and
// the buffer holds an empty text instead of a cut one (nothing is written when
// bufferSize is 0 or less or the buffer is null).
// The first code-1 text of the xrecord (empty when there is none).
GWX_VELMXLIB_INTERNAL int XrecGetString(const wchar_t** dictionary, const wchar_t** xrecord, wchar_t** buffer,
                                        int bufferSize);
// All code-1 texts joined by '*'.
GWX_VELMXLIB_INTERNAL int XrecGetList(const wchar_t** dictionary, const wchar_t** xrecord, wchar_t** buffer,
                                      int bufferSize);

// Detaches the entry key from the sub-dictionary (from the named-objects dictionary
// when the dictionary name is empty).
GWX_VELMXLIB_INTERNAL void XrecRemoveKey(const wchar_t** dictionary, const wchar_t** key);

// Empties pieces, then appends the non-empty pieces of text between separators, in order.
GWX_VELMXLIB_INTERNAL void SplitAtChar(const CString& text, CStringArray& pieces, wchar_t separator);
