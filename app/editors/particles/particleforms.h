// The dialogs of particles: a single particle (its coordinates), a circle of particles and a
// line of particles (geometry, particle count, name and disabled flag). Edits are stored at once.
#pragma once

#include <string>

#include "editors/lines/elementform.h"

namespace korvane {

// " Particle": x and y of one particle; the Z box is shown but stored nowhere.
class frmParticleForm : public ElementForm {
 public:
  explicit frmParticleForm(WorkspaceAreaState& st);

 protected:
  void OnLoad() override;
  void FieldChanged(const std::string& name) override;
  // Every way of closing refreshes the tree's particle group and the map.
  void OnQueryUnload() override;
};

// What the circle and the line share: the particle count box (0 to 100).
class ParticleGroupForm : public ElementForm {
 public:
  using ElementForm::ElementForm;
  // The most particles a group may hold.
  static constexpr int kMaxParticles = 100;

 protected:
  void CountTyped();
  void DesignGroupFrames(const std::string& name, const std::string& hintFrame, const std::string& hintLabel,
                         const std::string& hint);
  virtual int& Count() = 0;
};

// " Circle of Particles". Opening stores nothing but a new circle's starting values; a typed
// radius is held between 1e-8 and the width of the view window.
class frmPartCir : public ParticleGroupForm {
 public:
  explicit frmPartCir(WorkspaceAreaState& st);
  // Appends a circle of 8 particles; returns its index, which the dialog then holds.
  int CreatePartCir();
  void DeleteElem(int index);
  // Replaces circle i by single particles and removes it.
  void DissolveGroup(int index);

 protected:
  void OnLoad() override;
  void OnQueryUnload() override;
  void FieldChanged(const std::string& name) override;
  int& Count() override;

 private:
  bool loading_ = false;
};

// " Line of Particles": the two end points through the node list.
class frmPartLine : public ParticleGroupForm {
 public:
  explicit frmPartLine(WorkspaceAreaState& st);
  // Appends a line of 10 particles; returns its index, which the dialog then holds.
  int CreatePartLine();
  void DeleteElem(int index);
  // Replaces line i by single particles and removes it.
  void DissolveGroup(int index);

 protected:
  void OnLoad() override;
  void OnQueryUnload() override { CloseSteps(); }
  void FieldChanged(const std::string& name) override;
  void FieldClicked(const std::string& name) override;
  int& Count() override;
};

}  // namespace korvane
