// Record rules of the volume plug-in's REB files (DA050, DA051, DA053, DA054, DA066,
// DA067, DA068 and the combined control file).
//
// Columns count from 1. Numbers are written as the value times 1000 without a point,
// right-aligned ("%9.0f" of value x 1000 in a 9-column field); a reader takes a token
// with a point as written and divides one without by 1000. A field must hold exactly
// one token that is a number; anything else leaves the field without a value. Names
// stand right-aligned in columns 3-9 and are read as the single token there; a name
// field without one keeps the name of the line before. A value list's no-value mark
// is written as blanks.
//
// Readers take their lines from a LineSource: a file, or a block of a combined control
// file held in memory.
#pragma once

#include <utility>
#include <vector>

#include "common/core/reb_file.h"
#include "mfc/cstring.h"

namespace vol {

constexpr int kNameFirstColumn = 3;
constexpr int kNameLastColumn = 9;
constexpr int kNameWidth = 7;
// Lines whose first kBlankTestColumns characters are blank are passed over.
constexpr int kBlankTestColumns = 35;

class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line without its line end; false at the end.
  virtual bool next(CString& line) = 0;
  // Number of the line last given, counted in its file from 1.
  virtual int lineNumber() const = 0;
  virtual const CString& name() const = 0;
};

class FileLineSource : public LineSource {
 public:
  explicit FileLineSource(const CString& path) : m_reader(path) {}
  bool isOpen() const { return m_reader.isOpen(); }
  bool next(CString& line) override { return m_reader.next(line); }
  int lineNumber() const override { return m_reader.lineNumber(); }
  const CString& name() const override { return m_reader.name(); }

 private:
  reb::RebLineReader m_reader;
};

// Lines held in memory, each with its number in the file it came from.
class BlockLineSource : public LineSource {
 public:
  BlockLineSource(const CString& name, std::vector<std::pair<CString, int>> lines)
      : m_name(name), m_lines(std::move(lines)) {}
  bool next(CString& line) override;
  int lineNumber() const override { return m_current; }
  const CString& name() const override { return m_name; }

 private:
  CString m_name;
  std::vector<std::pair<CString, int>> m_lines;
  size_t m_pos = 0;
  int m_current = 0;
};

// True when the line is empty or its first n characters hold nothing above blank.
bool isBlankLine(const CString& line, int n = kBlankTestColumns);
// The data type in columns 1-2, -1 when they hold no number.
int lineType(const CString& line);
// The line padded with blanks to at least `columns` characters.
CString padLine(const CString& line, int columns);

// Numeric field rule: one token; without a decimal point divided by 1000.
bool readVolumeNumber(const CString& line, int first, int last, double& value);
// The field's number, or 0 when it has none.
double readVolumeNumberOr0(const CString& line, int first, int last);
// Integer field: one token of an optional sign and digits.
bool readVolumeInteger(const CString& line, int first, int last, int& value);
// Name field (columns 3-9): its single token; false (name unchanged) otherwise.
bool readNameField(const CString& line, CString& name);

// "%<width>.0f" of value x 1000; blanks of the width when blankWhenZero and the value
// is exactly 0. False when the digits need more than the width.
bool formatThousandths(double value, int width, bool blankWhenZero, CString& text);
// The name right-aligned to column 9; false when it is empty, holds a blank or has
// more than 7 characters (the reader could not get it back).
bool formatNameField(const CString& name, CString& text);
// A text of a number for messages, three decimals.
CString valueText(double value);

}  // namespace vol
