// The windows of single particles, circles and lines of particles over their forms
// (editors/particles/particleforms.h), registered under their form names.
#pragma once

#include "editors/particles/particleforms.h"
#include "editors/ui/elementdialogregistry.h"
#include "editors/ui/formwindow.h"
#include "state/state.h"

namespace korvane {

class frmParticleWindow : private FormHolder<frmParticleForm>, public FormWindow {
 public:
  explicit frmParticleWindow(State& st, QWidget* parent = nullptr);
  frmParticleForm& logic() { return held; }
};

class frmPartCirWindow : private FormHolder<frmPartCir>, public FormWindow {
 public:
  explicit frmPartCirWindow(State& st, QWidget* parent = nullptr);
  frmPartCir& logic() { return held; }
};

class frmPartLineWindow : private FormHolder<frmPartLine>, public FormWindow {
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
