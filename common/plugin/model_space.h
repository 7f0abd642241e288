// Appending a new entity to the working drawing's model space.
#pragma once

#include <memory>

#include "pwsdk/database.h"

// Hands a new entity (one that belongs to no drawing yet) to model space. On success the
// entity belongs to the drawing and is closed; id is its object id and the caller never
// touches the entity again. Without a working drawing, block table or model space the
// result is false and the entity stays the caller's, untouched; when the append itself
// fails the entity is deleted. id is null after every failure.
bool appendToModelSpace(PwDbObjectId& id, PwDbEntity* entity);

// The same with the ownership visible: entity is empty afterwards when the drawing took
// it or when it was deleted, and still holds it when it stayed the caller's.
bool appendToModelSpace(PwDbObjectId& id, std::unique_ptr<PwDbEntity>& entity);
