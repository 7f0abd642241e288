// Writing the volume plug-in's REB files, and reading its combined control file.
//
// Every write builds its lines first and refuses, with a message naming the file and
// what does not fit, anything the reader could not get back unchanged (a name longer
// than seven characters, a value wider than its columns, ...). A refused or failed
// write leaves the file as it was: lines go to a temporary file that replaces the
// target only when everything was written. Append mode keeps what the file holds.
#pragma once

#include <vector>

#include "common/core/reb_fields.h"
#include "common/core/reb_names.h"
#include "common/core/civil_records.h"
#include "mfc/cstring.h"
#include "volume/core/volume_records.h"

namespace vol {

// Section line identifiers take two characters in DA066 and DA068.
constexpr int kLineIdentifierWidth = 2;

enum class RebFileMode {
  Create,  // the file is created anew
  Append,  // the lines are added to what the file holds
};

class CRebFile {
 public:
  explicit CRebFile(const CString& fileName) : m_fileName(fileName) {}

  const CString& fileName() const { return m_fileName; }
  // Why the last write failed or was refused; empty after a success.
  const CString& lastError() const { return m_error; }
  // What the user should know of the last write: each position name that the name
  // columns cannot hold, and each section line identifier longer than two characters,
  // with the short form the files give it.
  const std::vector<CString>& notices() const { return m_notices; }

  // True when the file was written from a working set; false without one (a Create
  // still empties the file) and when the write failed or was refused.
  bool writeDA051(RebFileMode mode, const tVolumeData* data, int procedure);
  bool writeDA053(RebFileMode mode, const tVolumeData* data);
  bool writeDA054(RebFileMode mode, const tVolumeData* data);
  bool writeDA066(RebFileMode mode, const tVolumeData* data);
  bool writeDA067(RebFileMode mode, const tVolumeData* data);
  bool writeDA068(RebFileMode mode, const tVolumeData* data);
  // The alignment's elements from the start station on: the number of elements
  // written; 0 when the list is missing or empty (no file is touched); -1 when the
  // file cannot be written or a value does not fit.
  int writeDA050(RebFileMode mode, const TaxelArray* elements, double startStation);

  // A head line ("00...") creates the file, any other line is appended.
  bool writeControlLine(const CString& text);
  // The whole combined control file of a procedure in one write: head line, DA050,
  // the procedure's blocks, end line "99". Nothing is written when a block refuses.
  bool writeControlFile(int procedure, const tVolumeData& data, const TaxelArray* elements,
                        double startStation);
  // Reads every block ended by "99" (DA050 from the first block only) with the readers
  // of the control-file code; the number of blocks read, 0 when the file cannot be
  // opened.
  reb::LineNumber readControlFile(tVolumeData& data, AxisList& axes, int code);

  // The lines of each record type; false (and lastError) when something does not fit.
  bool formatDA050(const TaxelArray& elements, double startStation, std::vector<CString>& lines);
  bool formatDA051(const tVolumeData& data, int procedure, std::vector<CString>& lines);
  bool formatDA053(const tVolumeData& data, std::vector<CString>& lines);
  bool formatDA054(const tVolumeData& data, std::vector<CString>& lines);
  bool formatDA066(const tVolumeData& data, std::vector<CString>& lines);
  bool formatDA067(const tVolumeData& data, std::vector<CString>& lines);
  bool formatDA068(const tVolumeData& data, std::vector<CString>& lines);

 private:
  bool writeLines(RebFileMode mode, const std::vector<CString>& lines);
  bool refuse(const CString& message);
  // The message for a field the line refused, naming value, columns and context.
  bool refuseField(const reb::RecordLine& line, const CString& context);
  // A record's head: its data type and the name right-aligned in columns 3-9.
  bool putHead(reb::RecordLine& line, const wchar_t* type, const CString& name);
  // The forms the position names are written with; each short form is noted.
  reb::ShortNames positionForms(const tVolumeData& data);
  // The forms the section line identifiers are written with, in DA066 and in the bounds
  // of DA068 alike; each short form is noted.
  reb::ShortNames lineForms(const tVolumeData& data);
  // Notes each short form with the message (file, name, form), once per write.
  void noteShortForms(const reb::ShortNames& forms, int message);
  // Starts a write: no error, no notices.
  void startWrite();
  // The value pairs of a section list, four to a line, after the line's head and
  // station.
  bool putValueLines(const wchar_t* type, const CString& name, double station, const SectionValues& values,
                     bool keepEmptyPairsAtLineEnd, const CString& context, std::vector<CString>& lines);

  CString m_fileName;
  CString m_error;
  std::vector<CString> m_notices;
};

}  // namespace vol
