// The windows of the no-flow boundary, the discharge-specified boundary, the thin
// inhomogeneity and the headwater: thin windows over their forms (editors/lines/boundaryforms.h).
#pragma once

#include "editors/lines/boundaryforms.h"
#include "editors/ui/formwindow.h"
#include "state/state.h"

class QGroupBox;
class QVBoxLayout;

namespace korvane {

// The node list, name, flags and buttons that the three boundaries of a node list share, laid
// out around the dialog's own properties frame.
class NodeListWindow : public FormWindow {
 public:
  NodeListWindow(ElementForm& form, QWidget* parent);

 protected:
  // Lays out the window with the properties frame (null for none) between geometry and name.
  void Build(QGroupBox* properties);
};

class frmElemNoFlowWindow : private FormHolder<frmElemNoFlow>, public NodeListWindow {
 public:
  explicit frmElemNoFlowWindow(State& st, QWidget* parent = nullptr);
  frmElemNoFlow& logic() { return held; }
};

class frmElemQnormWindow : private FormHolder<frmElemQnorm>, public NodeListWindow {
 public:
  explicit frmElemQnormWindow(State& st, QWidget* parent = nullptr);
  frmElemQnorm& logic() { return held; }
};

class frmElemThinInhomWindow : private FormHolder<frmElemThinInhom>, public NodeListWindow {
 public:
  explicit frmElemThinInhomWindow(State& st, QWidget* parent = nullptr);
  frmElemThinInhom& logic() { return held; }
};

class frmElemHeadwaterWindow : private FormHolder<frmElemHeadwater>, public FormWindow {
 public:
  explicit frmElemHeadwaterWindow(State& st, QWidget* parent = nullptr);
  frmElemHeadwater& logic() { return held; }
};

}  // namespace korvane
