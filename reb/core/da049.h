// Breaklines as data type 049: up to seven point identifiers a line, which refer to the
// points of a 045 file; a longer breakline continues on further lines.
#pragma once

#include <vector>

#include "common/core/reb_file.h"
#include "common/core/reb_names.h"
#include "reb/core/reader_messages.h"
#include "common/core/surface_data.h"

// Reads the 49 lines of a file into the breaklines of data (deleted and emptied
// first); the points of data must be loaded and are only read. A line starts a new
// breakline when its line number is 1 (or not one number), or when its own number in
// columns 3-5 is greater than the last one given. Identifiers are looked up by point
// name (the first point of a name); an unknown one is dropped and, unless bit 0 of
// quiet is set, sends message 196 (file line number, identifier) to sink. Breaklines
// left with fewer than two vertices are dropped. Returns the number of 49 lines read;
// 0 when the file cannot be opened or holds none; minus the line number of the first
// bad line (one without a code).
reb::LineNumber readReb049(const CString& file, tsurfacedata& data, int quiet, const reb::ReaderMessageSink& sink = {});
reb::LineNumber readReb049(reb::RebLineReader& in, tsurfacedata& data, int quiet,
                           const reb::ReaderMessageSink& sink = {});

// Writes each breakline as lines of up to seven identifiers, numbered from 1 within the
// breakline; a breakline without vertices writes nothing. A point's identifier is its
// name, else its description, else its index plus 1. The code must be one word of at
// most 3 characters (the reader keeps the first two). Returns the lines written; 0 when
// there is nothing to write (the file is not touched); -1 when the file cannot be
// written or a value does not fit its columns, with the reason in *error and the file
// as it was. append: 1 adds to the file, otherwise it is replaced.
int writeReb049(const CString& file, const tsurfacedata& data, int append, CString* error = nullptr,
                std::vector<reb::RenamedName>* renamed = nullptr);
