// Appending a new entity to the working drawing's model space.
#pragma once

#include <memory>

#include "pwsdk/database.h"

// Hands a new entity (one that belongs to no drawing yet) to model space. It takes the
// entity or hands it back: on success the drawing owns it, closed, entity is empty and
// id is its object id; on any failure (no working drawing, block table or model space,
// or a refused append) entity still holds it, untouched, and id is null.
bool appendToModelSpace(PwDbObjectId& id, std::unique_ptr<PwDbEntity>& entity);

// The same after putting the entity on its layer; a layer the drawing lacks is made in
// layerColor first. A null or empty layer leaves the entity's own.
bool appendOnLayer(PwDbObjectId& id, std::unique_ptr<PwDbEntity>& entity, const wchar_t* layer, int layerColor);
