// An alignment entity: one to six pieces that the civil host treats as one object, with
// its type code, its identifier, the identifiers of its neighbours in the chain and the
// way it was placed (fixed by its own points, floating after a neighbour, free between
// two neighbours).
#pragma once

#include <vector>

#include "grdx/geom/element.h"

namespace grdx::geom {

// The host's entity type codes.
enum class EntityType : int {
  Line = 1,
  Arc = 2,
  Spiral = 3,
  SpiralArcSpiral = 4,
  SpiralLineSpiral = 5,
  SpiralLine = 6,
  LineSpiral = 7,
  SpiralArc = 8,
  ArcSpiral = 9,
  SpiralSpiralArc = 10,
  ArcSpiralSpiral = 11,
  SpiralArcSpiralArcSpiral = 12,
  SpiralArcSpiralSpiralArcSpiral = 13,
  SpiralSpiral = 14,
};

enum class Constraint { Fixed, Floating, Free };

// The host's spiral-definition code of a clothoid, the only spiral this model draws.
constexpr int kSpiralClothoid = 1;

struct Piece {
  Element element;
  int spiralDefinition = 0;  // kSpiralClothoid for spirals, 0 otherwise
};

struct AlignmentEntity {
  int id = 0;
  EntityType type = EntityType::Line;
  Constraint constraint = Constraint::Fixed;
  std::vector<Piece> pieces;
  int before = 0;  // the entity before this one in the chain; 0 at the start
  int after = 0;   // the entity after it; 0 at the end

  double length() const;
  Pose start() const { return pieces.front().element.start(); }
  Pose end() const { return pieces.back().element.end(); }
};

// The piece kinds a type code stands for, in order.
std::vector<ElementKind> pieceKinds(EntityType type);
// True when the pieces have the kinds of the type, in order, and each starts where the
// one before it ends.
bool piecesMatch(EntityType type, const std::vector<Piece>& pieces);

// Lays pieces out end to end from a start pose: each (length, k0, k1) starts where the
// one before it ends. Spirals get the clothoid definition code.
struct PieceShape {
  double length = 0.0;
  double k0 = 0.0;
  double k1 = 0.0;
};
std::vector<Piece> layOut(Pose start, const std::vector<PieceShape>& shapes);

}  // namespace grdx::geom
