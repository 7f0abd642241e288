// Triangle meshes as data type 058: per line a horizon code (Kennzahl), a mesh number
// and the identifiers of three points (or four for a quadrilateral mesh), which refer
// to the points of a 045 file.
#pragma once

#include <functional>
#include <vector>

#include "common/core/reb_file.h"
#include "common/core/reb_names.h"
#include "reb/core/reader_messages.h"
#include "common/core/surface_data.h"

// Reads the 58 lines of a file into the triangles of data (deleted and emptied first);
// the points of data must be loaded and are only read. Identifiers are looked up by
// point name; where points share a name the first one is taken. A mesh that names an
// unknown point adds no triangle and, unless bit 0 of quiet is set, sends message 195
// (mesh number, first unknown identifier) to sink. A quadrilateral mesh gives two
// triangles (first, second, third) and (second, third, fourth).
// Returns the number of 58 lines read (those that added nothing included); 0 when the
// file cannot be opened or holds none; minus the line number of the first bad line.
reb::LineNumber readReb058(const CString& file, tsurfacedata& data, int quiet, const reb::ReaderMessageSink& sink = {});
reb::LineNumber readReb058(reb::RebLineReader& in, tsurfacedata& data, int quiet,
                           const reb::ReaderMessageSink& sink = {});

// Each triangle readReb058 would add, handed over as it is read instead of kept: mesh
// number, 0-based point indices and horizon code. Messages and the return value are
// readReb058's.
using Reb058Triangle = std::function<void(int number, int point1, int point2, int point3, const CString& code)>;
reb::LineNumber readReb058Each(const CString& file, const TpointArray& points, int quiet,
                               const reb::ReaderMessageSink& sink, const Reb058Triangle& each);
reb::LineNumber readReb058Each(reb::RebLineReader& in, const TpointArray& points, int quiet,
                               const reb::ReaderMessageSink& sink, const Reb058Triangle& each);

// What readReb058 would give, without keeping a triangle: the distinct horizon codes of
// the triangles it would add, in order of first appearance (codes is emptied first), for
// a dialog that lists them. No message is sent; the return value is readReb058's.
reb::LineNumber readReb058Codes(const CString& file, const TpointArray& points, CStringArray& codes);
reb::LineNumber readReb058Codes(reb::RebLineReader& in, const TpointArray& points, CStringArray& codes);

// Writes one line per triangle with its position from 1 as mesh number. A point's
// identifier is its name, else its description, else its index plus 1, and must be one
// word of at most 7 characters; the horizon code one word of at most 2. Returns the
// lines written; 0 without triangles (the file is not touched); -1 when the file
// cannot be written or a value does not fit its columns, with the reason in *error and
// the file as it was. append: 1 adds to the file, otherwise it is replaced.
int writeReb058(const CString& file, const tsurfacedata& data, int append, CString* error = nullptr,
                std::vector<reb::RenamedName>* renamed = nullptr);

// True for a horizon code the 58 records (and the codes of the 49 records) keep whole:
// one or two characters, none blank, each within ISO 8859-1.
bool isWholeKennzahl(const CString& code);
// Gives every triangle and breakline of data the horizon code.
void setHorizonCode(tsurfacedata& data, const CString& code);
