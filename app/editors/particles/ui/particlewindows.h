// The windows of single particles, circles and lines of particles over their forms
// (editors/particles/particleforms.h), registered under their form names.
#pragma once

#include "editors/particles/particleforms.h"
#include "editors/ui/elementdialogregistry.h"
#include "editors/ui/formwindow.h"
#include "state/state.h"

class QVBoxLayout;

namespace korvane {

class frmParticleWindow : private FormHolder<frmParticleForm>, public FormWindow {
 public:
  explicit frmParticleWindow(State& st, QWidget* parent = nullptr);
  frmParticleForm& logic() { return held; }
};

// What the circle's and the line's windows share below their geometry.
class ParticleGroupWindow : public FormWindow {
 public:
  using FormWindow::FormWindow;

 protected:
  // The properties, name and hint frames and OK.
  void FinishGroup(QVBoxLayout* layout, const std::string& hintFrame, const std::string& hint);
};

class frmPartCirWindow : private FormHolder<frmPartCir>, public ParticleGroupWindow {
 public:
  explicit frmPartCirWindow(State& st, QWidget* parent = nullptr);
  frmPartCir& logic() { return held; }
};

class frmPartLineWindow : private FormHolder<frmPartLine>, public ParticleGroupWindow {
 public:
  explicit frmPartLineWindow(State& st, QWidget* parent = nullptr);
  frmPartLine& logic() { return held; }
};

class ParticleDialogs {
 public:
  explicit ParticleDialogs(State& st, QWidget* parent = nullptr);
  // Registers frmParticle, frmPartCir and frmPartLine.
  void RegisterWith(ElementDialogRegistry& registry);

  frmParticleWindow particle;
  frmPartCirWindow circle;
  frmPartLineWindow line;
};

}  // namespace korvane
