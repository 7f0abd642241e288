// The widening table's list control. The owner dialog gives the four values the table
// needs.
#pragma once

#include "common/ui/z_table.h"
#include "mfc/ui.h"

namespace lanes {

// What the table reads from its owner.
class ZTableOwner {
 public:
  virtual ~ZTableOwner() = default;
  virtual bool recomputing() const = 0;  // no cell is editable meanwhile
  virtual void setTableEdited() = 0;
  virtual int leftLaneCount() const = 0;
  virtual double stationDirection() const = 0;
};

// The station of a table cell: a plain number, or kilometres and metres joined by "+"
// (or "-" for a negative station).
double stationOfText(const CString& text);

// The shared table with the widening table's rules: no edit while recomputing, never
// the origin column or the axis column, and a changed station kept between its
// neighbours.
class ZTable : public velm::ZTable {
 public:
  ZTableOwner* owner = nullptr;

  void sortRowsByStation();

 protected:
  bool clicksIgnored() const override { return owner && owner->recomputing(); }
  bool cellEditable(int row, int column) const override;
  void cellEdited(int row, int column, const CString& text) override;
};

}  // namespace lanes
