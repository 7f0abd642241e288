// Creating a missing layer in the working drawing.
#pragma once

#include "pwsdk/ed/cm_color.h"

// Creates the layer with that colour when the working drawing has none of that name.
// True only when this call created it; false for a missing or empty name, a drawing
// whose layer table cannot be opened for writing, a layer that exists already, or one
// that could not be added.
bool ensureLayer(const wchar_t* name, int colorIndex);
// The same with a true colour.
bool ensureLayer(const wchar_t* name, const PwCmEntityColor& color);
