// What the map window's side panels call beyond the map: the engine runner and the solution
// file of the model file's area, and the few members of the run, transport and area windows
// that a panel sets before it shows them (each window by its form name); and the level column
// beside the map. The program gives the real ones; without them the panels do nothing there.
#pragma once

#include <span>
#include <string>

namespace korvane {

class MapPanelCalls {
 public:
  virtual ~MapPanelCalls() = default;
  // modExecuteEngine.ExecuteEngine with the run's flags.
  virtual void ExecuteEngine(bool solve, bool grid, bool track, bool transport, bool moment) = 0;
  // modFileManagement.SolutionFileExists: the model folder holds the last solution.
  virtual bool SolutionFileExists() = 0;
  // frmOutputTimes.setTimesForFlow: the output-times dialog edits the flow (true) or the
  // transport (false) times.
  virtual void SetTimesForFlow(bool /*flow*/) {}
  // frmTransportReactions.DisableReactions.
  virtual void DisableReactions() {}
  // The review switch of frmEngine_Progress: the window shows the figures of the last run.
  virtual void SetProgressReview(bool /*review*/) {}
  // frmElemAreaSink's leakage switch: the zone being created is a leakage zone.
  virtual void SetLeakageZone(bool /*leakage*/) {}
};

// The level column MLSlice1 beside the map: the levels shown and the selected one.
class MapLevelColumn {
 public:
  virtual ~MapLevelColumn() = default;
  virtual void SetSliceShowType(int showType) = 0;
  virtual void SetValues(int n, std::span<const double> tops, std::span<const double> bottoms, double zMin,
                         double zMax, std::span<const std::string> names, std::span<const bool> flags) = 0;
  virtual int SelectedLevel() const = 0;
  virtual void SetSelectedLevel(int level) = 0;
};

}  // namespace korvane
