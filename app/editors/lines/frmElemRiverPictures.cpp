// The river dialog's profile and extraction chart, and the mouse on them.
#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "editors/lines/frmElemRiver.h"
#include "model/frmUnitsCalculator.h"

namespace korvane {

namespace {

constexpr int kLeftButton = 1;

// Narrowing to float first drops the digits beyond single precision, so the captions show short
// numbers.
std::string SingleText(double x) { return modCreateInput::NumToText(static_cast<double>(static_cast<float>(x))); }

}  // namespace

void frmElemRiver::SetPictures(platform::Picture* profile, platform::Picture* chart) {
  profile_ = profile;
  chart_ = chart;
}

void frmElemRiver::DrawProfile() {
  if (Index() < 0 || Index() >= st_.model.Rivers.Count() || profile_ == nullptr) return;
  std::vector<double> d = riverProfile::DrawRiverProfile(st_, River(), row_ - 1, *profile_);
  // An empty result means fewer than two nodes and an untouched picture, so the distances of the
  // last real drawing are kept with it.
  if (!d.empty()) profileDistances_ = std::move(d);
  profile_->Refresh();
}

void frmElemRiver::DrawPictures() {
  if (Index() < 0 || Index() >= st_.model.Rivers.Count()) return;
  const RiverRecord& r = River();
  DrawProfile();
  if (chart_ != nullptr) {
    const riverProfile::ChartResult result = riverProfile::DrawExtractionChart(st_, r, Value("tabRiver"), extraction_, *chart_);
    chart_->Refresh();
    // The chart redraws at every edit of the river: a file that cannot be read is reported
    // once per opening of the dialog.
    if (!result.message.empty() && result.message != chartMessageShown_) {
      MsgBox(st_, result.message);
      chartMessageShown_ = result.message;
    }
  }
}

void frmElemRiver::ProfileMouseDown(int button, double x, double y) {
  // Stored before the button is tested, because ProfileDoubleClick receives no position of its own
  // and looks up its node from this value.
  profileClickX_ = x;
  (void)y;
  if (button != kLeftButton) return;
  const std::vector<double> d = riverProfile::NodeDistances(River().Line);
  // Several nodes can lie within reach. Each is selected in turn, with a full redraw, so the last
  // one in node order stays current. Node k sits in table row k + 1.
  for (int k : riverProfile::NodesNear(d, x)) SelectCell(k + 1, 3);
}

void frmElemRiver::ProfileMouseMove(double x, double y) {
  // Drawing sets a negative height because elevation grows upward. Without such a scale the mouse
  // position has no meaning as distance and elevation, and the caption is left alone.
  if (profile_ == nullptr || !(profile_->Scale().height < -0.0001)) return;
  SetCaption("lblXSectCoords", "distance:  " + SingleText(x) + " elevation:  " + SingleText(y));
}

void frmElemRiver::ProfileDoubleClick() {
  RiverRecord& r = River();
  // DrawRiverProfile draws no node markers or locks for these two kinds, so there is nothing to
  // toggle.
  if (r.Kind == RiverKind::ExtractionSpecified || r.Kind == RiverKind::Disconnected) return;
  const std::vector<int> near = riverProfile::NodesNear(riverProfile::NodeDistances(r.Line), profileClickX_);
  if (near.empty()) return;
  // Unlike a single press, which walks through all nodes in reach, this toggles just the first of
  // them.
  const auto k = static_cast<std::size_t>(near.front());
  // Locks may be shorter than the node list, and a missing entry counts as unlocked. Growing it
  // with false keeps that meaning for the nodes in between.
  if (r.Locks.size() <= k) r.Locks.resize(k + 1, false);
  r.Locks[k] = !r.Locks[k];
  // The shading is rebuilt from the record before CellEntry redraws the map and pictures. The
  // current row does not move to the toggled node.
  ShowElevationLocks();
  CellEntry();
}

void frmElemRiver::ChartMouseDown(int button, double x, double /*y*/) {
  if (button != kLeftButton) return;
  const std::vector<double> d = riverProfile::NodeDistances(River().Line);
  for (int k : riverProfile::NodesNear(d, x)) SelectCell(k + 1, 3);
}

void frmElemRiver::ChartMouseMove(double x, double y) {
  const int tab = Value("tabRiver");
  // Tab 0 has no chart, and a chart that stopped at a hint or message may have no usable scale, so
  // both leave the caption as it is.
  if (chart_ == nullptr || !(chart_->Scale().height < -0.0001) || (tab != 1 && tab != 2)) return;
  const bool extraction = tab == 1;
  SetCaption("lblXSectCoords",
             "distance:  " + SingleText(x) + (extraction ? " extraction:  " : " baseflow:  ") + SingleText(y) + " " +
                 frmUnitsCalculator::UnitsCaption(st_, extraction ? frmUnitsCalculator::UnitKind::AreaPerTime
                                                                  : frmUnitsCalculator::UnitKind::VolumePerTime,
                                                  true));
}

}  // namespace korvane
