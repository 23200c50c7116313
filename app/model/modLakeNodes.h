// The node operations of polygonal lakes. A resistance-specified lake keeps an offset ring, its
// shore moved inward by three leakage factors, that every node operation rebuilds.
#pragma once

#include "model/modelstate.h"

namespace korvane::modLakeNodes {

// Rebuilds the offset ring of a resistance-specified lake from its shore, three leakage factors
// inward; every change of the shore calls it, so that node k of the offset belongs to node k
// of the shore.
void RebuildOffset(ModelState& st, int lake);
// Appends a node to lake i's shore, then rebuilds the offset ring.
void NewNode(ModelState& st, int lake, double x, double y);
// Moves a node (the closing-node rule of rings unless isOpen), then rebuilds the offset ring.
void MoveNode(ModelState& st, int lake, int node, double x, double y, bool isOpen);
void InsertNode(ModelState& st, int lake, int node, double x, double y);
// Deletes a node; a triangle keeps its nodes.
void DeleteNode(ModelState& st, int lake, int node);
// Sets the lake's head and nothing else; an index outside the lakes shows
// "Error in LakeArray::ChangeHead".
void ChangeHead(ModelState& st, int lake, double head);
// A resistance-specified lake's offset ring: the shore moved inward by the distance. True when
// it was built; other kinds are left alone and give false.
bool Offset(ModelState& st, int lake, double distance);
// True when the offset ring of a resistance-specified lake is unusable: either ring empty,
// either ring crossing itself, or the first two offset links crossing.
bool OffSetIsBad(const ModelState& st, int lake);

}  // namespace korvane::modLakeNodes
