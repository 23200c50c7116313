// Rivers of every kind, disconnected rivers with their pipelines, river locks, and the pass
// after reading that turns closed head-specified rivers into the lakes they stand for.
#include <algorithm>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "modelfile/modReadInput.h"
#include "platform/vbruntime.h"

namespace korvane::modReadInput {

namespace {

std::size_t At(int k) { return static_cast<std::size_t>(k); }

RiverRecord& NewRiver(ModelFileReader& r, int kind, int& index) {
  index = NewElement(r, ElementType::River);
  RiverRecord& river = r.st.model.Rivers[index];
  river.Kind = kind;
  return river;
}

// A list grown to `size` entries, one appended entry at a time as the nodes come (amortised,
// without a call to grow it for each node).
template <class List>
void GrowTo(List& list, std::size_t size) {
  while (list.size() < size) list.push_back({});
}

// Appends a node with its values; the per-node lists end one entry beyond it. The node's
// coordinates are already rounded to the coordinate format.
void AddRoundedNode(RiverRecord& river, double x, double y, double head, double depth, double extraction) {
  const int n = HeldNodes(river.Line);
  for (auto* list : {&river.Heads, &river.Depths, &river.Extractions}) GrowTo(*list, At(n + 2));
  GrowTo(river.Locks, At(n + 2));
  river.Heads[At(n)] = head;
  river.Depths[At(n)] = depth;
  river.Extractions[At(n)] = extraction;
  river.Locks[At(n)] = false;
  modGeometry::AddRoundedPolylineNode(river.Line, x, y);
}

// The same for coordinates that are rounded here.
void AddNode(ModelFileReader& r, RiverRecord& river, double x, double y, double head, double depth,
             double extraction) {
  AddRoundedNode(river, modCommonFunctions::RoundToCoordFormat(r.st, x), modCommonFunctions::RoundToCoordFormat(r.st, y),
                 head, depth, extraction);
}

// The bed lines of a resistance-specified river; false at the end of the block.
bool ReadBedLines(ModelFileReader& r, RiverRecord& river) {
  const auto conductivity = [&] {
    if (r.n == 1) {
      river.BedConductivity = Num(r.Word(0));
    } else if (r.n == 3) {
      river.HasCalibRange = true;
      river.BedConductivity = Num(r.Word(0));
      river.RangeLow = Num(r.Word(1));
      river.RangeHigh = Num(r.Word(2));
    }
  };
  if (!r.NextBlockLine()) return false;
  switch (r.n) {
    case 1:
      conductivity();
      river.BedThickness = 1.0;
      river.Width = 1.0;
      break;
    case 2:
      river.BedThickness = Num(r.Word(0));
      river.Width = Num(r.Word(1));
      if (!r.NextBlockLine()) return false;
      conductivity();  // a line of another word count is passed over
      break;
    case 3:
      conductivity();
      break;
    default:
      AddUnrecognizedCommand(r);
  }
  return true;
}

// Head, SurfaceDrain, Extraction and River blocks.
void ReadRiverBlock(ModelFileReader& r, int kind) {
  int index = 0;
  RiverRecord& river = NewRiver(r, kind, index);
  river.Name = BlockName(r, river.Disabled);
  if (river.Name.empty()) river.Name = DefaultName(r, "River #", ElementType::River);
  const bool resistance = kind == RiverKind::ResistanceSpecified;
  const int words = resistance ? 4 : 3;
  if (!resistance || ReadBedLines(r, river)) {
    // Room for the nodes ahead (and the entry the per-node lists keep beyond the last), so
    // that a river of a million nodes is not moved as its lists grow.
    const std::size_t nodes = static_cast<std::size_t>(HeldNodes(river.Line) + r.BlockLinesAhead()) + 2;
    for (auto* list : {&river.Line.x, &river.Line.y, &river.Heads, &river.Depths, &river.Extractions}) list->reserve(nodes);
    river.Locks.reserve(nodes);
    const int shown = r.CoordinateDecimals();
    double values[4];
    int places[4];
    for (;;) {
      // The usual node line, plain decimal words alone, is read as it is taken.
      const bool plain = r.NextPlainLine(words, values, places);
      if (!plain && !r.NextBlockLine()) break;
      if (r.n != words) return AddUnrecognizedCommand(r);
      // A node's coordinates are rounded to the coordinate format, which plain decimal words of
      // no more decimals than the format shows already are.
      double x = 0.0, y = 0.0;
      bool rounded = false;
      if (plain) {
        x = values[0];
        y = values[1];
        rounded = OwnRounding(x, places[0], shown) && OwnRounding(y, places[1], shown);
        if (!rounded) {
          x = values[0];
          y = values[1];
        }
      } else {
        rounded = PlainCoordinates(r.Word(0), r.Word(1), shown, x, y);
        if (!rounded) {
          x = Num(r.Word(0));
          y = Num(r.Word(1));
        }
      }
      const double value = plain ? values[2] : Num(r.Word(2));
      const double depth = !resistance ? 0.0 : plain ? values[3] : Num(r.Word(3));
      if (!rounded) {
        x = modCommonFunctions::RoundToCoordFormat(r.st, x);
        y = modCommonFunctions::RoundToCoordFormat(r.st, y);
      }
      if (kind == RiverKind::ExtractionSpecified) {
        AddRoundedNode(river, x, y, 0.0, 0.0, value);
      } else {
        AddRoundedNode(river, x, y, value, depth, 0.0);
      }
    }
  }
  river.Precision = EndPrecision(r);
  if (resistance) {
    // The bed's conductance is no word of the file: it follows from the bed, as the river
    // dialog computes it.
    if (river.BedConductivity >= 0.0 && river.Width > 0.0 && river.BedThickness > 0.0)
      river.Conductance = river.BedConductivity * river.Width / river.BedThickness;
    std::fill(river.Locks.begin(), river.Locks.end(), false);
    TakePendingRange(r, river.HasCalibRange, river.RangeLow, river.RangeHigh);
  } else {
    ClearPendingRange(r);
  }
}

void ReadHead(ModelFileReader& r) {
  if (r.resistanceLake) return ReadResistanceLake(r);
  ReadRiverBlock(r, RiverKind::HeadSpecified);
}
void ReadSurfaceDrain(ModelFileReader& r) { ReadRiverBlock(r, RiverKind::SurfaceDrain); }
void ReadExtraction(ModelFileReader& r) { ReadRiverBlock(r, RiverKind::ExtractionSpecified); }
void ReadResistanceRiver(ModelFileReader& r) { ReadRiverBlock(r, RiverKind::ResistanceSpecified); }

// "* KRVN DisConR: name", its pipeline lines node to node, the heads of its nodes
// ("DisConH:") and "* KRVN EndDisR:".
void ReadDisconnected(ModelFileReader& r) {
  int index = 0;
  RiverRecord& river = NewRiver(r, RiverKind::Disconnected, index);
  for (int i = 3; i < r.n; ++i) {
    river.Name += r.Word(i);
    river.Name += ' ';
  }
  if (river.Name.empty()) river.Name = DefaultName(r, "River #", ElementType::River);
  while (r.NextLine()) {
    if (r.n == 0) continue;
    if (r.Word(0).find('*') != std::string::npos) {
      if (r.Word(1) != "KRVN" || r.Word(2) != "DisConH:") break;
      const int nodes = HeldNodes(river.Line);
      if (r.n != 3 + nodes) {
        AddUnrecognizedCommand(r);
        continue;
      }
      for (int k = 0; k < nodes; ++k) river.Heads[At(k)] = Num(r.Word(3 + k));
      continue;
    }
    if (r.n != 5) return AddUnrecognizedCommand(r);
    if (r.Word(0).find("Pipeline") == std::string::npos) continue;
    if (HeldNodes(river.Line) == 0) AddNode(r, river, Num(r.Word(1)), Num(r.Word(2)), 0.0, 0.0, 0.0);
    AddNode(r, river, Num(r.Word(3)), Num(r.Word(4)), 0.0, 0.0, 0.0);
  }
  ClearPendingRange(r);
}

// "* KRVN rivlock:" and one L (locked) or U per node of the last river read.
void ReadLocks(ModelFileReader& r) {
  RiverRecord& river = r.st.model.Rivers.Last();
  const int nodes = HeldNodes(river.Line);
  if (r.n != 3 + nodes) {
    MsgBox(r.st, "RivLock Wrong " + modCreateInput::NumToText(r.n) + " " + modCreateInput::NumToText(nodes));
    return;
  }
  river.Locks.resize(std::max(river.Locks.size(), At(nodes)));
  for (int k = 0; k < nodes; ++k) river.Locks[At(k)] = r.Word(k + 3) == "L";
}

// The next river is closed and stays a river.
void ReadClosedRiver(ModelFileReader& r) { r.closedRivers.push_back(r.st.model.Rivers.Count()); }

constexpr KeywordHandler kRivers[] = {
    {"Head", ReadHead},
    {"head", ReadHead},
    {"HEAD", ReadHead},
    {"SurfaceDrain", ReadSurfaceDrain},
    {"SURFACEDRAIN", ReadSurfaceDrain},
    {"SeepageFace", ReadSurfaceDrain},
    {"Qspec", ReadExtraction},
    {"QSPECIFIED", ReadExtraction},
    {"Extraction", ReadExtraction},
    {"River", ReadResistanceRiver},
    {"RIVER", ReadResistanceRiver},
};

constexpr KeywordHandler kRiverTags[] = {
    {"DisConR:", ReadDisconnected},
    {"EndDisR:", nullptr},
    {"rivlock:", ReadLocks},
    {"closriv:", ReadClosedRiver},
};

}  // namespace

void FixRiverElements(ModelFileReader& r) {
  ModelStore& m = r.st.model;
  for (int i = m.Rivers.Count() - 1; i >= 0; --i) {
    const RiverRecord& river = m.Rivers[i];
    const int n = HeldNodes(river.Line);
    if (river.Kind != RiverKind::HeadSpecified || n == 0) continue;
    if (std::find(r.closedRivers.begin(), r.closedRivers.end(), i) != r.closedRivers.end()) continue;
    if (river.Line.x[0] != river.Line.x[At(n - 1)] || river.Line.y[0] != river.Line.y[At(n - 1)]) continue;
    LakeRecord& lake = m.Lakes[NewElement(r, ElementType::Lake)];
    lake.Kind = LakeKind::HeadSpecified;
    lake.Name = river.Name;
    lake.Disabled = river.Disabled;
    lake.Precision = river.Precision;
    modGeometry::PolygonNodeAppender outline(r.st, lake.Outline);
    for (int k = 0; k < n; ++k) {
      outline.Add(river.Line.x[At(k)], river.Line.y[At(k)]);
      if (At(k) < river.Heads.size()) lake.Head = river.Heads[At(k)];
    }
    RemoveReadElement(r, ElementType::River, i);
  }
}

std::span<const KeywordHandler> RiverKeywords() { return kRivers; }
std::span<const KeywordHandler> RiverTags() { return kRiverTags; }

}  // namespace korvane::modReadInput
