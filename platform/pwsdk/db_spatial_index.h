// The drawing's index of entities by where they draw in plan, so that a pick at a
// point looks only at the entities near it.
//
// One grid per block, made by the first query of that block (every entity plotted once)
// and then kept by the write bracket: the database tells the index of every write open
// that ended with a change, of every object put in another's place (undo, extension
// classes coming and going) and of every entity appended to a block. The index only
// marks what changed; the entities marked are plotted again at the next query, so a
// command that edits many entities pays once, at the next pick.
//
// What an entry holds:
// - an entity whose drawing follows from its own data (PwDbEntity::plotsOwnDataOnly),
//   and a block reference whose blocks hold only such entities: the box around what it
//   plots (layers ignored at the top, so that turning a layer on needs no work). A
//   reference is plotted again after any change to another block, a block record or a
//   layer, since it draws them;
// - an entity that draws nothing, or whose drawing depends on other objects or on the
//   session: offered to every query;
// - an erased entity: offered to none until it is brought back.
// A query gives a superset of the entities that draw within the radius of the point;
// the caller runs its exact test on them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "pwsdk/db_id.h"
#include "pwsdk/ge_types.h"

class PwDbDatabase;
class PwDbObject;
class PwDbBlockTableRecord;

class PwDbSpatialIndex {
 public:
  explicit PwDbSpatialIndex(PwDbDatabase& database);
  ~PwDbSpatialIndex();
  PwDbSpatialIndex(const PwDbSpatialIndex&) = delete;
  PwDbSpatialIndex& operator=(const PwDbSpatialIndex&) = delete;

  // An object's write open ended with a change, or the object was put in another's place.
  void noteChanged(const PwDbObject& object);
  // An entity joined a block's list at a position.
  void noteAppended(PwDbObjectId block, PwDbObjectId entity, std::size_t position);

  // Entities of the block, in the block's append order, whose box grown by radius holds
  // the point, and those offered to every query.
  std::vector<PwDbObjectId> near(const PwDbBlockTableRecord& block, const PwGePoint2d& point, double radius);

 private:
  class Grid;
  // The grid of a block, or null when none was made.
  Grid* gridOf(PwDbObjectId block) const;
  // Every grid but the one of `except` plots its block references again.
  void referencesChangedBesides(PwDbObjectId except);

  PwDbDatabase& m_database;
  std::map<PwDbObjectId, std::unique_ptr<Grid>> m_grids;
};
