// Rivers of the five kinds and the pipelines. Head-specified rivers and surface drains run
// downstream in the file; a disconnected river is a chain of pipelines between two tags.
#include "model/modRiverNodes.h"
#include "modelfile/modCreateInput.h"

namespace korvane::modCreateInput {

namespace {

// Entry k of a per-node list; a list shorter than the nodes is a subscript error.
template <class List>
auto Entry(const List& list, int k) {
  vb::CheckIndex(k, list.size());
  return list[static_cast<std::size_t>(k)];
}

// The node numbers in the order of the file: from node 0 when `forward`, else from the last.
std::vector<int> NodeOrder(int n, bool forward) {
  std::vector<int> order;
  for (int k = 0; k < n; ++k) order.push_back(forward ? k : n - 1 - k);
  return order;
}

bool IsClosed(const PolylineRecord& line, int n) {
  return line.x[0] == line.x[static_cast<std::size_t>(n - 1)] && line.y[0] == line.y[static_cast<std::size_t>(n - 1)];
}

std::string Node(const RiverRecord& river, int k) {
  return NodeLine(river.Line.x[static_cast<std::size_t>(k)], river.Line.y[static_cast<std::size_t>(k)]);
}

void WriteDisconnected(ModelFileWriter& w, const RiverRecord& river, int n) {
  // Equal end heads carry no direction: the nodes keep their order, so that reading and
  // writing again gives the same file.
  const bool forward = Entry(river.Heads, 0) >= Entry(river.Heads, n - 1);
  const std::vector<int> order = NodeOrder(n, forward);
  w.Line("* KRVN DisConR: " + river.Name);
  std::string heads = "* KRVN DisConH:";
  for (std::size_t j = 1; j < order.size(); ++j) {
    const auto& x = river.Line.x;
    const auto& y = river.Line.y;
    const auto a = static_cast<std::size_t>(order[j - 1]);
    const auto b = static_cast<std::size_t>(order[j]);
    w.Line(" Pipeline " + NumToText(x[a]) + " " + NumToText(y[a]) + " " + NumToText(x[b]) + " " + NumToText(y[b]));
  }
  for (int k : order) heads += " " + NumToText(Entry(river.Heads, k));
  w.Line(heads);
  w.Line("* KRVN EndDisR:");
}

}  // namespace

void WriteRivers(ModelFileWriter& w) {
  const ModelState& st = w.st;
  const ElementArray<RiverRecord>& rivers = st.model.Rivers;
  for (int i = 0; i < rivers.Count(); ++i) {
    const RiverRecord& river = rivers[i];
    const int n = HeldNodes(river.Line);
    if (n < 2) continue;
    if (river.HasCalibRange) w.Line(RangeTag(river.RangeLow, river.RangeHigh));
    if (river.Kind == RiverKind::Disconnected) {
      WriteDisconnected(w, river, n);
      continue;
    }
    std::vector<int> order = NodeOrder(n, true);
    switch (river.Kind) {
      case RiverKind::HeadSpecified:
      case RiverKind::SurfaceDrain: {
        const bool head = river.Kind == RiverKind::HeadSpecified;
        // A closed head-specified river is marked, so that it is not read back as a lake.
        if (head && IsClosed(river.Line, n)) w.Line("* KRVN closriv:");
        order = NodeOrder(n, Entry(river.Heads, 0) > Entry(river.Heads, n - 1));
        w.Line(BlockHeader(head ? "Head" : "SurfaceDrain", river.Name, river.Disabled));
        for (int k : order) w.Line(Node(river, k) + " " + NumToText(Entry(river.Heads, k)));
        break;
      }
      case RiverKind::ResistanceSpecified:
        w.Line(BlockHeader("River", river.Name, river.Disabled));
        w.Line(NumToText(river.BedThickness) + " " + NumToText(river.Width));
        w.Line(w.Calibrated(ElementType::River, i, river.HasCalibRange, river.Disabled, river.BedConductivity));
        for (int k : order) {
          w.Line(Node(river, k) + " " + NumToText(Entry(river.Heads, k)) + " " + NumToText(Entry(river.Depths, k)));
        }
        break;
      default:
        w.Line(BlockHeader("Extraction", river.Name, river.Disabled));
        for (int k : order) w.Line(Node(river, k) + " " + NumToText(Entry(river.Extractions, k)));
        break;
    }
    w.Line(BlockEnd(river.Precision));
    if (modRiverNodes::AnyLocked(st, i)) {
      // The locks follow the nodes in the order of the file, as the reader takes them.
      std::string locks = "* KRVN rivlock: ";
      for (int k : order) locks += Entry(river.Locks, k) ? " L" : " U";
      w.Line(locks);
    }
  }
}

void WritePipelines(ModelFileWriter& w) {
  for (const PipelineRecord& pipe : w.st.model.Pipelines) {
    const SegmentRecord& s = pipe.Segment;
    w.Line("Pipeline " + NumToText(s.x[0]) + " " + NumToText(s.y[0]) + " " + NumToText(s.x[1]) + " " + NumToText(s.y[1]));
  }
}

}  // namespace korvane::modCreateInput
