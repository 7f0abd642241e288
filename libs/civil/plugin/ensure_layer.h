// Creates a layer with a colour when the working drawing lacks it.
#pragma once

namespace velmlib {

// True only when this call created the layer; false for a null name, a layer table that
// cannot be opened for writing, a layer that exists already, or a layer that could not
// be added.
bool ensureLayer(const wchar_t* name, unsigned short colorIndex);

}  // namespace velmlib
