// Small models for the tests of the model check: an open model with its units set, uniform
// flow and a wired repair window, and helpers that add elements with their geometry exactly as
// given (no rounding), counting the flow elements as the model-file reader does.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/elementtypes.h"
#include "model/modElementRecords.h"
#include "model/modLakeNodes.h"
#include "runs/frmViewInconsistentHeadsInterface.h"
#include "runs/modCheckInput.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane::checktests {

using namespace ElementType;
using Points = std::vector<std::pair<double, double>>;

class RecordingHeadsWindow : public frmViewInconsistentHeadsInterface {
 public:
  int shown = 0;
  std::vector<InconsistentHeadRecord> seen;
  void ShowModal(const ModelCheckLists& lists) override {
    ++shown;
    seen = lists.InconsistentHeads;
  }
};

// One message box as shown: its text, title and flags (buttons, icon and default button).
struct Box {
  std::string text;
  std::string title;
  int flags = 0;
  bool operator==(const Box&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "{\"" << b.text << "\", \"" << b.title << "\", " << b.flags << "}";
}

inline constexpr const char* kFlow = "Flow Model Quality Check";
inline constexpr int kWarning = 48;
inline constexpr int kQuestion = 52;
inline constexpr int kPlain = 0;

struct CheckModelFixture {
  // Each test's model folder of its own: repairs write the model, and tests run side by side.
  testing_support::ScratchFolder folder{false};
  doubles::TestState t;
  State& st = t.st;
  ModelCheckLists lists;
  RecordingHeadsWindow headsWindow;

  CheckModelFixture() {
    st.windows.inconsistentHeads = &headsWindow;
    ModelRecord model;
    model.Name = "Check";
    model.LengthUnit = 3;
    model.TimeUnit = 1;
    st.workspace.Models.push_back(model);
    st.workspace.CurrentModelIndex = 0;
    st.workspace.ModelDirectory = folder.path();
    st.model.FarField.Mode = 1;
    st.model.FarField.Discharge = 1.0;
  }

  // The message boxes shown so far.
  std::vector<Box> Transcript() const {
    std::vector<Box> out;
    for (const auto& d : t.dialogs.shown) out.push_back({d.text, d.title, d.flags});
    return out;
  }

  template <class Record>
  Record& Add(int type, ElementArray<Record>& array) {
    const int index = modElementRecords::AppendRecord(st, type);
    if (IsFlowElementType(type)) ++st.model.ElementCounter;
    return array[index];
  }

  static PolylineRecord Line(const Points& points) {
    PolylineRecord line;
    for (const auto& [x, y] : points) {
      line.x.push_back(x);
      line.y.push_back(y);
    }
    line.nNodes = static_cast<int>(points.size());
    return line;
  }
  // A closed ring: the first point is repeated at the end.
  static PolygonRecord Ring(Points points) {
    points.push_back(points.front());
    PolygonRecord ring;
    for (const auto& [x, y] : points) {
      ring.x.push_back(x);
      ring.y.push_back(y);
    }
    ring.nNodes = static_cast<int>(points.size());
    return ring;
  }

  int AddRiver(const Points& points, std::vector<double> heads = {}, int kind = RiverKind::HeadSpecified) {
    RiverRecord& r = Add(River, st.model.Rivers);
    r.Line = Line(points);
    if (heads.empty()) heads.assign(points.size(), 10.0);
    r.Heads = heads;
    r.Depths.assign(points.size(), 0.0);
    r.Extractions.assign(points.size(), 0.0);
    r.Locks.assign(points.size(), false);
    r.Kind = kind;
    r.Width = 1.0;
    return st.model.Rivers.UpperBound();
  }
  int AddLake(const Points& points, double head = 10.0, int kind = LakeKind::HeadSpecified) {
    LakeRecord& l = Add(Lake, st.model.Lakes);
    l.Outline = Ring(points);
    l.Head = head;
    l.Kind = kind;
    return st.model.Lakes.UpperBound();
  }
  int AddCirLake(double x, double y, double r) {
    Add(CirLake, st.model.CirLakes).Circle = {x, y, r};
    return st.model.CirLakes.UpperBound();
  }
  int AddCirInhom(double x, double y, double r, double k = 5.0) {
    CircleElementRecord& c = Add(CirInhom, st.model.CirInhoms);
    c.Circle = {x, y, r};
    c.Conductivity = k;
    return st.model.CirInhoms.UpperBound();
  }
  int AddEllLake(const EllipseRecord& e) {
    Add(EllLake, st.model.EllLakes).Ellipse = e;
    return st.model.EllLakes.UpperBound();
  }
  int AddEllInhom(const EllipseRecord& e, double k = 5.0) {
    EllInhomRecord& r = Add(EllInhom, st.model.EllInhoms);
    r.Ellipse = e;
    r.Conductivity = k;
    return st.model.EllInhoms.UpperBound();
  }
  int AddPolyInhom(const Points& points, double k = 5.0) {
    PolyInhomRecord& r = Add(PolyInhom, st.model.PolyInhoms);
    r.Polygon = Ring(points);
    r.Conductivity = k;
    return st.model.PolyInhoms.UpperBound();
  }
  int AddNoFlow(const Points& points) {
    Add(NoFlow, st.model.NoFlowBoundaries).Line = Line(points);
    return st.model.NoFlowBoundaries.UpperBound();
  }
  int AddHorWell(double x0, double y0, double x1, double y1) {
    HorWellRecord& w = Add(HorWell, st.model.HorWells);
    w.Ends.x = {x0, x1};
    w.Ends.y = {y0, y1};
    w.Ends.nDefined = 2.0;
    return st.model.HorWells.UpperBound();
  }

  // The circles drawn on the map in a colour, as (x, y, radius).
  std::vector<std::tuple<double, double, double>> CirclesOf(Colour colour) const {
    std::vector<std::tuple<double, double, double>> out;
    for (const auto& c : t.map.Circles())
      if (c.colour == colour) out.emplace_back(c.x1, c.y1, c.radius);
    return out;
  }

  bool Check(bool reportIfClean = false, modCheckInput::SearchMode mode = modCheckInput::SearchMode::Indexed) {
    return modCheckInput::CheckModel(st, lists, reportIfClean, mode);
  }
};

class CheckTest : public ::testing::Test, public CheckModelFixture {};

}  // namespace korvane::checktests
