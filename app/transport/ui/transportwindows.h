// The windows of the transport set-up: species, transport parameters, isotherms, reactions,
// element concentrations, diagnostics and output times, each over its form's logic, and the
// map objects' dialogs; TransportWindows builds them once and registers them under their form
// names.
#pragma once

#include <QDialog>

#include "editors/ui/elementdialogregistry.h"
#include "editors/ui/formwindow.h"
#include "editors/frmAssignConcInterface.h"
#include "state/state.h"
#include "transport/frmAssignConc.h"
#include "transport/frmOutputTimes.h"
#include "transport/frmTransportDiagnostics.h"
#include "transport/frmTransportIsotherms.h"
#include "transport/frmTransportParams.h"
#include "transport/frmTransportReactions.h"
#include "transport/frmTransportSpecies.h"
#include "transport/ui/transportzonewindows.h"

class QLineEdit;
class QProgressBar;
class QSlider;
class QTableWidget;

namespace korvane {

// FormHolder comes first in the base list because bases are built in that order: the form logic in
// held exists before FormWindow starts and is destroyed after it. The other windows here follow
// the same order, and swapping the bases would hand FormWindow a form not yet constructed.
class frmTransportSpeciesWindow : private FormHolder<frmTransportSpecies>, public FormWindow {
 public:
  explicit frmTransportSpeciesWindow(State& st, QWidget* parent = nullptr);
  // The reference points into the window itself, so it is valid just as long as the window lives.
  frmTransportSpecies& logic() { return held; }
};

class frmTransportParamsWindow : private FormHolder<frmTransportParams>, public FormWindow {
 public:
  explicit frmTransportParamsWindow(State& st, QWidget* parent = nullptr);
  frmTransportParams& logic() { return held; }
  void Refresh() override;

 private:
  QSlider* Slider(const std::string& name, int low, int high);
  // Plain pointers: destroying the vector deletes no slider.
  std::vector<QSlider*> sliders_;
};

class frmTransportIsothermsWindow : private FormHolder<frmTransportIsotherms>, public FormWindow {
 public:
  explicit frmTransportIsothermsWindow(State& st, QWidget* parent = nullptr);
  frmTransportIsotherms& logic() { return held; }
  void Refresh() override;
};

class frmTransportReactionsWindow : private FormHolder<frmTransportReactions>, public FormWindow {
 public:
  explicit frmTransportReactionsWindow(State& st, QWidget* parent = nullptr);
  frmTransportReactions& logic() { return held; }
};

// Besides being a window it implements frmAssignConcInterface, so code that knows just that
// interface can open it without depending on Qt.
class frmAssignConcWindow : private FormHolder<frmAssignConc>, public FormWindow, public frmAssignConcInterface {
 public:
  explicit frmAssignConcWindow(State& st, QWidget* parent = nullptr);
  frmAssignConc& logic() { return held; }
  // exec() runs its own event loop, so the caller goes on after the dialog has closed; the
  // dialog's result code is dropped.
  void ShowModal() override { exec(); }
};

class frmTransportDiagnosticsWindow : private FormHolder<frmTransportDiagnostics>, public FormWindow {
 public:
  explicit frmTransportDiagnosticsWindow(State& st, QWidget* parent = nullptr);
  frmTransportDiagnostics& logic() { return held; }
  void Refresh() override;

 private:
  std::vector<QProgressBar*> bars_;
};

class frmOutputTimesWindow : private FormHolder<frmOutputTimes>, public FormWindow {
 public:
  explicit frmOutputTimesWindow(State& st, QWidget* parent = nullptr);
  frmOutputTimes& logic() { return held; }
  QTableWidget* grid() const { return grid_; }
  QLineEdit* cellEditor() const { return editor_; }
  void Refresh() override;

 protected:
  void LoadForm() override;
  // Qt calls this for objects on which the window was installed as event filter; returning true
  // keeps the event from its target.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Null until the grid is built, so grid() can return null before then; the same holds for
  // editor_ and cellEditor().
  QTableWidget* grid_ = nullptr;
  QLineEdit* editor_ = nullptr;
};

// The windows are plain members, built in the order declared below and destroyed in reverse. One
// that is given a Qt parent has to be destroyed before that parent, which would otherwise try to
// delete a member.
class TransportWindows {
 public:
  explicit TransportWindows(State& st, QWidget* parent = nullptr);
  ~TransportWindows();
  // Registers every transport window under its form name.
  void RegisterWith(ElementDialogRegistry& registry);

  frmTransportSpeciesWindow species;
  frmTransportParamsWindow params;
  frmTransportIsothermsWindow isotherms;
  frmTransportReactionsWindow reactions;
  frmAssignConcWindow concentrations;
  frmTransportDiagnosticsWindow diagnostics;
  frmOutputTimesWindow outputTimes;
  frmTranSoilZoneWindow soilZone;
  frmTranEllSoilZoneWindow ellSoilZone;
  frmTranSourceZoneWindow sourceZone;
  frmTranEllSourceZoneWindow ellSourceZone;
  frmTranAnalyticPlaneSourceWindow planeSource;
  frmTranAnalyticPointSourceWindow pointSource;

 private:
  // Declared after the windows and so bound after they are built: their constructors must take the
  // state from the constructor's argument. The State has to outlive this object.
  State& st_;
};

}  // namespace korvane
