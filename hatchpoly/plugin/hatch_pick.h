// A hatch picked in the drawing, and a hatch taken out of it with its record.
#pragma once

namespace hatchpoly {

// Asks for a hatch entity until one listed in a record is picked (number is set to
// that record) or the user cancels (false).
bool pickHatch(int& number);
// Erases what the record lists, then the record.
void dropHatch(int number);

}  // namespace hatchpoly
