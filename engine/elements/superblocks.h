// The superblock tree: a quadtree of up to four levels of square blocks over the model's line
// elements and circles. Each block lists the members whose midpoint (line element) or centre
// (circle) lies in it, split into inside members (wholly within the block's circle, part of
// the block expansion) and straddling members (evaluated one by one). INIT_SUPERBLOCKS
// builds it once per run; INSIDEBLOCK sorts the blocks into far and near for a
// point.
//
// Block codes have one digit 1..4 per level, the first digit the level-1 block; the children
// of code c are 10c+1..10c+4. The digit is the quadrant in the parent: 1 upper left,
// 2 upper right, 3 lower right, 4 lower left. Blocks are numbered 1..nblocks in code order.
//
// Every member point belongs to exactly one block at every level: at each level it takes the
// quadrant of the block it belongs to one level up (of the domain square at level 1), a
// point on an edge shared by two quadrants going to the quadrant clockwise after it (the
// edge between 1 and 2 to 2, between 2 and 3 to 3, and so on) and the exact centre to
// quadrant 2.
#pragma once

#include <array>

#include "base/constants.h"
#include "base/store.h"

namespace tovel {

// Offsets of a child's centre from its parent's, in units of the child's side, by digit.
inline constexpr double kQuadrantX[5] = {0.0, -0.5, 0.5, 0.5, -0.5};
inline constexpr double kQuadrantY[5] = {0.0, 0.5, 0.5, -0.5, -0.5};

// Block radius: side * sqrt(2) * 0.5 * 1.2, the factor held in single precision.
inline constexpr double kBlockRadiusFactor = Single(1.2f);

// Number of blocks of a tree of the given levels (4 + 16 + ... + 4^levels).
int BlockCount(int levels);
// Number of the first block of a level.
int FirstBlockOfLevel(int level);

// True when the tree is built and has blocks; otherwise every evaluation sums directly.
bool SuperblocksBuilt(const Store& store);

// Quadrant digit of point p in the square centred at c (the ownership rule above).
int QuadrantOf(complex p, complex c);

// Builds the tree once per run, from the nest level and the line elements and circles of
// the model: status -15 with a message when a member list or the block count is exceeded.
void INIT_SUPERBLOCKS(Store& store, int& status);

// INIT_SUPERBLOCKS with a given limit on the entries of one member list (maxmembers in the
// engine). A model of nest level 0 (nblocks 0) gets no tree.
void BuildSuperblocks(Store& store, int& status, int memberLimit);

// Far and near blocks for a point, as block codes: the far list over all levels, the near
// list of the deepest level only.
struct BlockLists {
  int nfar = 0;
  std::array<int, maxblocks + 1> far{};   // 1..nfar
  int nnear = 0;
  std::array<int, maxblocks + 1> near{};  // 1..nnear
};

// A block is far when |z - centre| exceeds its far-test radius (a point on its circle is
// near); the children of near blocks are the candidates of the next level.
void INSIDEBLOCK(const SuperBlockData& data, int nestlevel, complex z, BlockLists& lists);

}  // namespace tovel
