// Readers of the volume plug-in's REB files. Each reads the lines of its own data type
// and passes over every other line; it returns the number of its lines (0 when the
// file cannot be opened, the working set then unchanged) and reports nothing.
#pragma once

#include "mfc/cstring.h"
#include "volume/core/volume_fields.h"
#include "volume/core/volume_records.h"

namespace vol {

// Axes of a DA050 file; the list is emptied first. The number of records when every
// number could be read, otherwise minus the number of lines read. A "99" line ends the
// data.
int readDA050(const CString& fileName, AxisList& axes);
int readDA050(LineSource& lines, AxisList& axes);

// Control values; the layer thickness only for control-file code 1 (21.033).
int readDA051(const CString& fileName, tVolumeData& data, int code);
int readDA051(LineSource& lines, tVolumeData& data, int code);

// Texts and preset quantities of positions already read (DA054 first).
int readDA053(const CString& fileName, tVolumeData& data);
int readDA053(LineSource& lines, tVolumeData& data);

// Section polygons: positions, their station records and stationList.
int readDA054(const CString& fileName, tVolumeData& data);
int readDA054(LineSource& lines, tVolumeData& data);

// Section lines and stationList.
int readDA066(const CString& fileName, tVolumeData& data);
int readDA066(LineSource& lines, tVolumeData& data);

// Control values of 21.013.
int readDA067(const CString& fileName, tVolumeData& data);
int readDA067(LineSource& lines, tVolumeData& data);

// Positions over station ranges; cuts each position's sections out of the section
// lines already read (DA066 first).
int readDA068(const CString& fileName, tVolumeData& data);
int readDA068(LineSource& lines, tVolumeData& data);

}  // namespace vol
