// The two searches of one model check over the model as it stands after the zero-length
// cleanup: the crossings of a segment, circle or ellipse with the other elements, and the nodes
// of other rivers and lakes at exactly the point of a node. Both are built once per check. The
// indexed form finds its candidates through a grid of bounding boxes and bins of exact
// coordinates, each sized to its count and filled by counting, and tests them in the order of
// the plain loops (kind order, ascending index and segment), so its records equal those of the
// loops, which SearchMode::AllPairs runs. An item is one segment, circle or ellipse, numbered in
// that order.
#pragma once

#include <vector>

#include "common/georecords.h"
#include "model/modelstate.h"
#include "runs/modCheckInput.h"
#include "runs/modCheckInputLists.h"

namespace korvane::modCheckInput {

class IntersectionSearch {
 public:
  IntersectionSearch(const ModelState& st, SearchMode mode);

  // The crossings of segment `segment` of element (kind, index), from (x1, y1) to (x2, y2), or
  // of the circle of a circular kind (7, 11, 15) with centre (x1, y1) and radius x2, with every
  // enabled element of the searched kinds; each is offered to MarkProblemPoint. True when
  // anything was offered.
  bool FindIntersections(ModelCheckLists& lists, int kind, int index, int segment, double x1,
                         double y1, double x2, double y2);
  // The elliptical inhomogeneities and then the elliptical lakes whose outline crosses the
  // ellipse of element (kind, index), each offered at its centre.
  bool FindEllipseIntersections(ModelCheckLists& lists, int kind, int index, const EllipseRecord& ellipse);

  struct Box {
    double west = 0.0, south = 0.0, east = 0.0, north = 0.0;
  };
  enum class Shape { Segment, Circle, Ellipse };
  // One enabled element that a search can find: items first .. first + count - 1, its
  // segments in order or its one circle or ellipse. Its nodes are read from the model, which
  // the check does not change while it searches.
  struct Element {
    int kind = 0;
    int index = 0;
    int first = 0;
    int count = 0;
    Shape shape = Shape::Segment;
    const double* x = nullptr;  // the nodes of a segment element
    const double* y = nullptr;
    double cx = 0.0, cy = 0.0, r = 0.0;  // a circle
    const EllipseRecord* ellipse = nullptr;
    int elementBox = -1;  // rivers and lakes: their element's rectangle in elementBoxes_
  };

 private:
  // A run of consecutive items of one element that lie in a few cells, held in the grid as one
  // entry under the union of their boxes: the grid and its lists are then a fraction of the
  // items' number, and a large model's search keeps to the cache beside the model. Its items
  // are first .. the next run's first - 1.
  struct Run {
    Box box;
    int element = 0;
    int first = 0;
  };
  // An item found: segment (or 0) `segment` of elements_[element].
  struct Candidate {
    int element = 0;
    int segment = 0;
  };

  void AddElements(int kind);
  // The cell along one side (n cells from origin) of a coordinate.
  int CellOf(double v, double origin, int n) const;
  // The grid cells that a box meets, widened by the margin.
  void CellRange(const Box& box, int& i0, int& i1, int& j0, int& j1) const;
  // Whether a run of this box is held in the cells (their range then set), not in large_.
  bool InCells(const Box& box, int& i0, int& i1, int& j0, int& j1) const;
  void BuildGrid();
  // The runs of every element, each as long as its items stay within a few cells.
  void BuildRuns();
  // The items of the grid whose box meets the finite box, in ascending order.
  const std::vector<Candidate>& Candidates(const Box& box);
  const ExtentsRecord& CallerExtents(int kind, int index);

  const ModelState& st_;
  SearchMode mode_;
  std::vector<Element> elements_;
  int items_ = 0;
  std::vector<ExtentsRecord> elementBoxes_;
  // The entry in elementBoxes_ of every river and lake, -1 for those not searched: a caller's
  // rectangle is then not walked again.
  std::vector<int> riverBoxes_, lakeBoxes_;
  std::vector<int> ellipseInhoms_, ellipseLakes_;  // their elements
  // The grid: cell (i, j) holds the runs cellRuns_[cellStart_[c] .. cellStart_[c + 1]) with
  // c = j * nx_ + i; runs over many cells, or without a finite box, are in large_.
  Box grid_;
  double cell_ = 1.0, perCell_ = 1.0;
  int nx_ = 0, ny_ = 0;
  double margin_ = 0.0;
  std::vector<Run> runs_;  // in item order, closed by one that starts at items_
  std::vector<int> cellStart_, cellRuns_, large_;
  std::vector<int> foundRuns_;
  std::vector<Candidate> found_;
  int callerKind_ = 0, callerIndex_ = -1;
  ExtentsRecord callerBox_;
};

// The nodes of the enabled rivers (not extraction-specified or disconnected) and lakes (not
// extraction-specified) that the inconsistent-heads test compares with. The indexed form sorts
// them into bins of a grid sized to the node count, filled by counting, and within a bin by
// point, so that the nodes at one point lie side by side in the order of the plain loops.
class HeadNodeIndex {
 public:
  HeadNodeIndex(const ModelState& st, SearchMode mode);

  // Offers to AddInconsistentHead every node of those rivers (in index and node order) and then
  // lakes (the closing node left out) at exactly (x, y) whose head differs from `head` by more
  // than 0.00001. True when anything was offered.
  bool CheckInconsistentHeads(ModelCheckLists& lists, int kind, int index, int node, double x,
                              double y, double head) const;
  // Whether a node of element (kind, index) can have another listed node at its point. Only a
  // listed river or lake whose every node is alone answers no (in the indexed form): none of
  // its nodes then offers anything, and the check need not read them.
  bool MayShare(int kind, int index) const;

 private:
  // One river or lake compared with: its nodes are numbered first .. first + count - 1 among
  // all those listed, in the order of the plain loops.
  struct Listed {
    int kind = 0;
    int index = 0;
    int first = 0;
    int count = 0;
    const double* x = nullptr;
    const double* y = nullptr;
    const std::vector<double>* heads = nullptr;  // a river's heads; a lake has one
    double head = 0.0;
    bool shares = true;  // whether a node of it is at the point of another listed node
    double HeadAt(int node) const;
  };
  // A listed node at its point, -0 taken as +0.
  struct Point {
    double x, y;
    int id;
  };

  // The listed element that holds node number `id`.
  const Listed& ListedOf(int id) const;
  // The bin of a point (+0 for -0); points with an infinite coordinate share the last bin.
  std::size_t BinOf(double x, double y) const;
  // The first entry of points_ at exactly (x, y), or -1.
  int FindPoint(double x, double y) const;

  const ModelState& st_;
  SearchMode mode_;
  std::vector<Listed> listed_;
  // The listed_ entry of every river and lake, -1 for those not listed: a node of the model is
  // found by its number, in the order the check asks.
  std::vector<int> riverListed_, lakeListed_;
  // The grid: bin b = j * nx_ + i holds points_[binStart_[b] .. binStart_[b + 1]), sorted by
  // x, y and number; bin nx_ * ny_ holds the points off the grid.
  double west_ = 0.0, south_ = 0.0, cell_ = 1.0, perCell_ = 1.0;
  int nx_ = 1, ny_ = 1;
  std::vector<int> binStart_;
  std::unique_ptr<Point[]> points_;
  std::size_t pointCount_ = 0;
  // The entry in points_ of every listed node; kAlone for a node at a point of its own, -1 for
  // a node with a NaN coordinate.
  static constexpr int kAlone = -2;
  std::vector<int> position_;
};

}  // namespace korvane::modCheckInput
