// The dialogs of two conductivity elements kept in circle records: the pilot point (" Pilot
// Point", type 22: a point with a conductivity and a radius, no Advanced button, no porosity, no
// closing check) with the regular array of random pilot points, and the radial-basis
// inhomogeneity (" RBF Inhomogeneity", type 32: a maximum conductivity at a centre, a radius, a
// coefficient and one of four functional forms).
#pragma once

#include <random>

#include "editors/areas/areaform.h"
#include "model/arearecords.h"

namespace korvane {

class frmElemPilotPoint : public AreaForm {
 public:
  explicit frmElemPilotPoint(WorkspaceAreaState& st);

  // CreatePilotPointArray: 7 x 7 pilot points over the square 0..100 named "PP #1" to "PP #49",
  // each with a random conductivity 10^(3u - 1) / 1000 (0.0001 to 0.1, five decimals); shows the
  // largest and the smallest, redraws the map and rebuilds the tree's group. Pilot points
  // already there are kept.
  void CreatePilotPointArray();
  // The uniform numbers on [0, 1) the array draws; the program's generator by default.
  std::function<double()> uniform;

 protected:
  CircleElementRecord& Record() { return st_.model.PilotPoints[Index()]; }
  void Fill() override;
  void FieldEdited(const std::string& name) override;
  void FieldClicked(const std::string& name) override;
  std::optional<double> SizeOf(const std::string& name) const override;
  std::string RedrawReason(const std::string& name) const override;

 private:
  std::mt19937 random_;
};

class frmElemDevInhom : public AreaForm {
 public:
  explicit frmElemDevInhom(WorkspaceAreaState& st);

 protected:
  CircleElementRecord& Record() { return st_.model.RBFInhoms[Index()]; }
  void Fill() override;
  void FieldEdited(const std::string& name) override;
  void FieldChecked(const std::string& name, bool on) override;
  void FieldClicked(const std::string& name) override;
  std::optional<double> SizeOf(const std::string& name) const override;
  Closing Checks() override;

 private:
  void ShowKernel(int kernel);
};

}  // namespace korvane
