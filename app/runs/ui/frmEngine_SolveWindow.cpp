/*
 * Edits the model's solution options and starts the solve. Build makes the controls and registers
 * them by name, and Connect ties them to the options, so user changes reach the model at once,
 * with no separate apply step. Load and Reset carry values the other way, with loading_ set so
 * that the signals they cause do not write back. loaded_ tells whether the controls still stand
 * for a loaded dialog: Unload clears it, and the next showing then reads the model afresh.
 * Activation repeats the part that depends on the engine.
 */
#include "runs/ui/frmEngine_SolveWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>

#include "model/ElementDialogsInterface.h"
#include "model/modExecuteEngine.h"
#include "platform/twips.h"
#include "runs/frmEngine_Solve.h"
#include "runs/ui/engineicons.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A negative index stands for a control without one: ("cmdSolve", -1) gives "cmdSolve", while
// ("optEngine", 2) gives "optEngine(2)".
std::string Key(const std::string& name, int index) {
  return index < 0 ? name : name + "(" + std::to_string(index) + ")";
}

// An exclusive group of option buttons whose ids are their indexes.
QButtonGroup* Group(QObject* owner, std::initializer_list<QRadioButton*> buttons) {
  // The ids follow the order of the list, and several handlers store the id directly as the
  // option's value, so reordering a list changes what is saved in the model.
  auto* group = new QButtonGroup(owner);
  int id = 0;
  for (QRadioButton* b : buttons) group->addButton(b, id++);
  return group;
}

// An index outside the group leaves the present choice standing, so an unexpected stored value
// cannot read past the array.
void Check(QRadioButton* const* buttons, int count, int index) {
  if (index >= 0 && index < count) buttons[index]->setChecked(true);
}

}  // namespace

// Connect uses the widgets that Build creates, so the order is fixed. The values are not read here
// but when the dialog is loaded.
frmEngine_SolveWindow::frmEngine_SolveWindow(ModelState& st, modExecuteEngine::RunCall run, QWidget* parent)
    : QDialog(parent), st_(st), run_(std::move(run)) {
  setObjectName("frmEngine_Solve");
  setWindowTitle(" Flow Model Solution Options");
  Build();
  Connect();
}

// Registers the widget under its key and returns the same pointer, which callers cast back to the
// type they have just created. The name is also how SetControlEnabled finds the control, so
// renaming one here cuts it off from the engine rules. A repeated key would replace the earlier
// entry.
QWidget* frmEngine_SolveWindow::Add(QWidget* widget, const std::string& name, int index) {
  widget->setObjectName(Q(Key(name, index)));
  controls_[Key(name, index)] = widget;
  return widget;
}

// Gives null for a key that was never registered, so callers have to test the result.
QWidget* frmEngine_SolveWindow::control(const std::string& name, int index) const {
  const auto it = controls_.find(Key(name, index));
  return it == controls_.end() ? nullptr : it->second;
}

// Places are in pixels of a dialog 364 wide; the upper part fits the collapsed height, the
// rest lies below it.
void frmEngine_SolveWindow::Build() {
  // Every control gets a parent, which owns it and which its coordinates are relative to. No
  // layouts are used, so a changed size has to be checked against its neighbours by hand.
  auto* engine = static_cast<QGroupBox*>(Add(new QGroupBox("Engine", this), "frameEngine"));
  engine->setGeometry(8, 4, 100, 92);
  const char* engines[] = {"Ferrow", "Tovel", "TimML"};
  // The order of the buttons is not the order of the engine numbers: button 0 is Ferrow, which is
  // engine 2. This table serves the icons; EngineClicked and EngineOption translate between the
  // two for the choice itself.
  const int engineNumbers[] = {Engine::Ferrow, Engine::Tovel, Engine::TimML};
  for (int i = 0; i < 3; ++i) {
    engine_[i] = static_cast<QRadioButton*>(Add(new QRadioButton(engines[i], engine), "optEngine", i));
    // The last row starts at 18 + 2 * 23 = 64 and ends at 84, inside the frame's height of 92.
    engine_[i]->setGeometry(8, 18 + i * 23, 66, 20);
    engineIcon_[i] = static_cast<QLabel*>(Add(new QLabel(engine), "picEngine", i));
    engineIcon_[i]->setPixmap(EngineIcon(engineNumbers[i], 16));
    engineIcon_[i]->setGeometry(76, 20 + i * 23, 16, 16);
  }

  auto* prec = static_cast<QGroupBox*>(Add(new QGroupBox("Default Precision", this), "framePrec"));
  prec->setGeometry(114, 4, 108, 60);
  precision_ = static_cast<QSlider*>(Add(new QSlider(Qt::Horizontal, prec), "sliPrecision"));
  precision_->setRange(1, 5);
  precision_->setPageStep(1);
  precision_->setTickPosition(QSlider::TicksBelow);
  precision_->setGeometry(6, 16, 96, 24);
  Add(new QLabel("Low", prec), "lblPrecision", 0)->setGeometry(6, 40, 40, 16);
  auto* high = Add(new QLabel("High", prec), "lblPrecision", 1);
  high->setGeometry(62, 40, 40, 16);
  static_cast<QLabel*>(high)->setAlignment(Qt::AlignRight);

  warmStart_ = static_cast<QCheckBox*>(Add(new QCheckBox("Warm Start", this), "chkWarmStart"));
  warmStart_->setGeometry(118, 70, 104, 20);
  advanced_ = static_cast<QPushButton*>(Add(new QPushButton("Advanced", this), "cmdAdvanced"));
  advanced_->setGeometry(114, 104, 64, 26);
  solve_ = static_cast<QPushButton*>(Add(new QPushButton("Solve", this), "cmdSolve"));
  solve_->setGeometry(180, 104, 42, 26);

  auto* sim = static_cast<QGroupBox*>(Add(new QGroupBox("Simulation Type", this), "fraTransient"));
  sim->setGeometry(228, 4, 130, 160);
  const char* kinds[] = {"Steady State", "Transient"};
  for (int i = 0; i < 2; ++i) {
    transient_[i] = static_cast<QRadioButton*>(Add(new QRadioButton(kinds[i], sim), "optTransient", i));
    transient_[i]->setGeometry(6, 16 + i * 20, 118, 20);
  }
  auto* types = static_cast<QGroupBox*>(Add(new QGroupBox(sim), "fraTransType"));
  types->setGeometry(4, 58, 122, 56);
  const char* typeCaptions[] = {"Superposition", "Response"};
  for (int i = 0; i < 2; ++i) {
    transType_[i] = static_cast<QRadioButton*>(Add(new QRadioButton(typeCaptions[i], types), "optTransType", i));
    transType_[i]->setGeometry(4, 8 + i * 22, 114, 20);
  }
  outputTimes_ = static_cast<QPushButton*>(Add(new QPushButton("Choose Output Times", sim), "cmdOutputTimes"));
  outputTimes_->setGeometry(2, 120, 126, 30);
  QFont small = outputTimes_->font();
  small.setPointSizeF(small.pointSizeF() * 0.9);  // the whole caption fits the frame
  outputTimes_->setFont(small);

  // Below the collapsed height: shown only while expanded.
  autoSave_ = static_cast<QCheckBox*>(Add(new QCheckBox("AutoSave Input File", this), "chkAutoSave"));
  autoSave_->setGeometry(8, 196, 160, 20);
  checkInput_ = static_cast<QCheckBox*>(Add(new QCheckBox("AutoCheck Model Quality", this), "chkCheckInput"));
  checkInput_->setGeometry(180, 196, 176, 20);
  tabs_ = static_cast<QTabBar*>(Add(new QTabBar(this), "tabAdvanced"));
  // SelectTab uses the tab's position as the index into pages_, so kTabs must stay in the order of
  // the page names below.
  for (const char* tab : frmEngine_Solve::kTabs) tabs_->addTab(tab);
  tabs_->setExpanding(false);
  tabs_->setGeometry(8, 220, 348, 26);
  const char* pageNames[] = {"fraTermCont", "fraAlgorithm", "fraRelax", "fraSuperblocks"};
  for (int i = 0; i < 4; ++i) {
    pages_[i] = static_cast<QGroupBox*>(Add(new QGroupBox(this), pageNames[i]));
    // The four pages share one rectangle; SelectTab shows one and hides the others.
    pages_[i]->setGeometry(8, 246, 348, 110);
  }
  hints_ = static_cast<QLabel*>(Add(new QLabel(this), "lblAdvHints"));
  hints_->setWordWrap(true);
  hints_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  hints_->setGeometry(8, 358, 348, 80);

  // Page 1: termination criteria.
  const char* solveInfo[] = {"Maximum Iterations:", "Minimum Iterations:", "Tolerance:"};
  // The position is the index given to SolveDataChanged: 0 for the maximum, 1 for the minimum and
  // 2 for the tolerance. Reset fills the fields by the same numbers.
  for (int i = 0; i < 3; ++i) {
    Add(new QLabel(solveInfo[i], pages_[0]), "lblSolveInfo", i)->setGeometry(12, 14 + i * 34, 130, 22);
    solveData_[i] = static_cast<QLineEdit*>(Add(new QLineEdit(pages_[0]), "txtSolveData", i));
    solveData_[i]->setGeometry(150, 14 + i * 34, 110, 24);
  }

  // Page 2: the algorithm.
  const char* algorithms[] = {"Gauss-Seidel", "Jacobi"};
  for (int i = 0; i < 2; ++i) {
    algorithm_[i] = static_cast<QRadioButton*>(Add(new QRadioButton(algorithms[i], pages_[1]), "optAlgorithm", i));
    algorithm_[i]->setGeometry(10, 10 + i * 22, 110, 20);
  }
  // Registered under its own name without an index, yet kept as the third entry of algorithm_, so
  // it joins the same group with id 2 and that value is stored in Algorithm.
  algorithm_[2] = static_cast<QRadioButton*>(Add(new QRadioButton("Direct", pages_[1]), "optDirectAlgorithm"));
  algorithm_[2]->setGeometry(10, 54, 110, 20);
  explicitFlux_ = static_cast<QCheckBox*>(Add(new QCheckBox("Direct Flux Solution", pages_[1]), "chkExplicitFlux"));
  explicitFlux_->setGeometry(150, 10, 190, 20);
  const char* solvers[] = {"SVD", "PCG"};
  for (int i = 0; i < 2; ++i) {
    svd_[i] = static_cast<QRadioButton*>(Add(new QRadioButton(solvers[i], pages_[1]), "optSVD", i));
    svd_[i]->setGeometry(166 + i * 70, 34, 64, 20);
  }
  numPts_ = static_cast<QSlider*>(Add(new QSlider(Qt::Horizontal, pages_[1]), "sliNumPts"));
  numPts_->setRange(1, 5);
  numPts_->setPageStep(1);
  numPts_->setTickPosition(QSlider::TicksBelow);
  numPts_->setGeometry(166, 60, 170, 24);
  numPtsLabel_[0] = static_cast<QLabel*>(Add(new QLabel("few points", pages_[1]), "lblNumPts", 0));
  numPtsLabel_[0]->setGeometry(166, 86, 80, 16);
  numPtsLabel_[1] = static_cast<QLabel*>(Add(new QLabel("many points", pages_[1]), "lblNumPts", 1));
  numPtsLabel_[1]->setGeometry(256, 86, 80, 16);

  // Page 3: relaxation.
  const char* relaxKinds[] = {"Coefficient Relaxation", "RHS Relaxation"};
  for (int i = 0; i < 2; ++i) {
    relaxKind_[i] = static_cast<QRadioButton*>(Add(new QRadioButton(relaxKinds[i], pages_[2]), "optRelax", i));
    relaxKind_[i]->setGeometry(10, 12 + i * 24, 190, 20);
  }
  Add(new QLabel("Relaxation:", pages_[2]), "lblRelax")->setGeometry(10, 70, 90, 22);
  relax_ = static_cast<QLineEdit*>(Add(new QLineEdit(pages_[2]), "txtRelax"));
  relax_->setGeometry(104, 70, 100, 24);

  // Page 4: nested superblocks.
  superblocksOn_ = static_cast<QCheckBox*>(Add(new QCheckBox("On", pages_[3]), "chkSuperblocksOn"));
  superblocksOn_->setGeometry(10, 10, 80, 20);
  Add(new QLabel("No. of Levels", pages_[3]), "lblNestLevels")->setGeometry(10, 40, 100, 22);
  nestLevels_ = static_cast<QLineEdit*>(Add(new QLineEdit(pages_[3]), "txtNestLevels"));
  nestLevels_->setGeometry(112, 40, 60, 24);
  Add(new QLabel("Precision", pages_[3]), "lblSuperblockPrec")->setGeometry(10, 72, 100, 22);
  superblockPrecision_ = static_cast<QLineEdit*>(Add(new QLineEdit(pages_[3]), "txtSuperblockPrecision"));
  superblockPrecision_->setGeometry(112, 72, 60, 24);
  const char* kindsSb[] = {"Implicit", "Explicit"};
  for (int i = 0; i < 2; ++i) {
    superblocks_[i] = static_cast<QRadioButton*>(Add(new QRadioButton(kindsSb[i], pages_[3]), "optSuperblocks", i));
    superblocks_[i]->setGeometry(200, 40 + i * 32, 100, 20);
  }

  // Enter belongs to the dialog's own key rule, not to a default button.
  for (QPushButton* b : {advanced_, solve_, outputTimes_}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
}

void frmEngine_SolveWindow::Connect() {
  // The handlers capturing s refer to the options object itself, not to this local name, so they
  // stay valid after Connect returns. The object must be changed in place and live as long as the
  // dialog.
  SolutionOptions& s = st_.model.Solution;
  platform::ConnectEntry(Group(this, {engine_[0], engine_[1], engine_[2]}), &QButtonGroup::idClicked, this,
                         [this](int id) {
                           if (loading_) return;
                           // The model takes the engine first, because ApplyEngineControls derives
                           // the enabled states from it.
                           frmEngine_Solve::EngineClicked(st_, id);
                           ApplyEngineControls();
                           // After an engine choice only "Superposition" and the output times follow the new engine.
                           const bool transientPossible = transient_[1]->isEnabled();
                           // The enabled state of "Transient" was set just before by
                           // ApplyEngineControls. An engine that does not offer it switches both
                           // controls off even if the model still has Transient set.
                           transType_[0]->setEnabled(transientPossible && st_.model.Solution.Transient);
                           outputTimes_->setEnabled(transientPossible && st_.model.Solution.Transient);
                         });
  platform::ConnectEntry(precision_, &QSlider::valueChanged, this, [this, &s](int v) {
    if (!loading_) s.Precision = v;
  });
  platform::ConnectEntry(Group(this, {transient_[0], transient_[1]}), &QButtonGroup::idClicked, this, [this](int id) {
    if (loading_) return;
    frmEngine_Solve::TransientClicked(st_, id);
    // Read back from the model after the call instead of being derived from id, so the controls
    // follow what was actually stored.
    const bool on = st_.model.Solution.Transient;
    transType_[0]->setEnabled(on);
    transType_[1]->setEnabled(false);
    outputTimes_->setEnabled(on);
  });
  platform::ConnectEntry(Group(this, {transType_[0], transType_[1]}), &QButtonGroup::idClicked, this,
                         [this, &s](int id) {
                           if (!loading_) s.TransientMode = id;
                         });
  platform::ConnectEntry(outputTimes_, &QPushButton::clicked, this, [this] {
    // Without registered element dialogs the button does nothing.
    if (st_.windows.elementDialogs == nullptr) return;
    // Index 1: the output times of a transient flow run.
    st_.windows.elementDialogs->SetDialogIndex("frmOutputTimes", 1);
    st_.windows.elementDialogs->ShowDialog("frmOutputTimes", true);
  });
  // QCheckBox emits clicked for the user's action but not for setChecked, so these handlers need
  // no loading_ test. Signals such as valueChanged and textChanged also fire when the program sets
  // a value, which is why their handlers have one.
  platform::ConnectEntry(warmStart_, &QCheckBox::clicked, this, [&s](bool on) { s.WarmStart = on; });
  platform::ConnectEntry(autoSave_, &QCheckBox::clicked, this, [&s](bool on) { s.AutoSave = on; });
  platform::ConnectEntry(checkInput_, &QCheckBox::clicked, this, [this](bool on) {
    // The model may settle on another value than the one clicked. The box is then put back to
    // match, and setChecked does not bring this handler on again.
    const bool now = frmEngine_Solve::CheckInputClicked(st_, on);
    if (now != on) checkInput_->setChecked(now);
  });
  platform::ConnectEntry(advanced_, &QPushButton::clicked, this, [this] {
    const bool expand = !expanded_;
    expanded_ = expand;
    SetHeight(expand ? frmEngine_Solve::kExpandedHeight : frmEngine_Solve::kCollapsedHeight);
  });
  platform::ConnectEntry(tabs_, &QTabBar::currentChanged, this, [this](int tab) { SelectTab(tab); });
  for (int i = 0; i < 3; ++i) {
    // textChanged comes with every edit, so half-typed text is passed on as well: typing 150 sends
    // 1, 15 and 150 in turn.
    platform::ConnectEntry(solveData_[i], &QLineEdit::textChanged, this, [this, i](const QString& text) {
      if (loading_) return;
      // A negative entry is replaced by its magnitude, which stores it as a further change.
      if (const auto shown = frmEngine_Solve::SolveDataChanged(st_, i, text.toStdString()))
        solveData_[i]->setText(Q(*shown));
    });
  }
  platform::ConnectEntry(relax_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!loading_) frmEngine_Solve::RelaxChanged(st_, text.toStdString());
  });
  platform::ConnectEntry(nestLevels_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!loading_) frmEngine_Solve::NestLevelsChanged(st_, text.toStdString());
  });
  platform::ConnectEntry(superblockPrecision_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!loading_) frmEngine_Solve::SuperblockPrecisionChanged(st_, text.toStdString());
  });
  platform::ConnectEntry(numPts_, &QSlider::valueChanged, this, [this, &s](int v) {
    if (!loading_) s.ConstraintPoints = v;
  });
  platform::ConnectEntry(explicitFlux_, &QCheckBox::clicked, this, [this, &s](bool on) {
    s.ExplicitFlux = on;
    // The same five controls are switched in Reset by the stored value; a control added to one
    // list belongs in the other too.
    for (QWidget* w : {static_cast<QWidget*>(svd_[0]), static_cast<QWidget*>(svd_[1]),
                       static_cast<QWidget*>(numPtsLabel_[0]), static_cast<QWidget*>(numPtsLabel_[1]),
                       static_cast<QWidget*>(numPts_)})
      w->setEnabled(on);
  });
  platform::ConnectEntry(Group(this, {algorithm_[0], algorithm_[1], algorithm_[2]}), &QButtonGroup::idClicked, this,
                         [this, &s](int id) {
                           if (!loading_) s.Algorithm = id;
                         });
  platform::ConnectEntry(Group(this, {svd_[0], svd_[1]}), &QButtonGroup::idClicked, this, [this, &s](int id) {
    if (!loading_) s.ConstraintSolver = id;
  });
  platform::ConnectEntry(Group(this, {relaxKind_[0], relaxKind_[1]}), &QButtonGroup::idClicked, this, [this](int id) {
    if (loading_) return;
    // The call may answer with a different kind than the one clicked, and the group then shows
    // that one. The answer is used as an array index, so it has to be 0 or 1.
    const int kind = frmEngine_Solve::RelaxKindClicked(st_, id);
    if (kind != id) relaxKind_[kind]->setChecked(true);
  });
  platform::ConnectEntry(superblocksOn_, &QCheckBox::clicked, this, [&s](bool on) { s.SuperblocksOn = on; });
  platform::ConnectEntry(Group(this, {superblocks_[0], superblocks_[1]}), &QButtonGroup::idClicked, this,
                         [this, &s](int id) {
                           // Id 1 is "Explicit", and Reset makes the reverse choice from the same
                           // flag.
                           if (!loading_) s.SuperblocksExplicit = id == 1;
                         });
  platform::ConnectEntry(solve_, &QPushButton::clicked, this, &frmEngine_SolveWindow::Solve);
}

// Twips are 1440 to the inch, so 15 make a pixel at 96 dpi. The fixed size is what hides the
// advanced part: its controls still exist below the edge when the dialog is collapsed.
void frmEngine_SolveWindow::SetHeight(int twips) {
  heightTwips_ = twips;
  const int dpi = logicalDpiY();
  setFixedSize(platform::TwipsToPixels(frmEngine_Solve::kWidth, dpi), platform::TwipsToPixels(twips, dpi));
}

// A tab number without a page hides all four.
void frmEngine_SolveWindow::SelectTab(int tab) {
  for (int i = 0; i < 4; ++i) pages_[i]->setVisible(i == tab);
  hints_->setText(frmEngine_Solve::TabHint(tab));
}

// Loading steps 2, 4 and 5, which activation repeats.
void frmEngine_SolveWindow::ApplyEngineControls() {
  // Reset calls this while it is loading itself. Restoring the earlier value, rather than clearing
  // the flag, keeps the rest of Reset from writing to the model.
  const bool wasLoading = loading_;
  loading_ = true;
  const frmEngine_Solve::EngineControls c = frmEngine_Solve::LoadEngineControls(st_);
  warmStart_->setEnabled(c.warmStartEnabled);
  warmStart_->setChecked(c.warmStartChecked);
  const int option = frmEngine_Solve::EngineOption(st_.model.Solution.Engine);
  // An engine without a button gives a negative option, and the present choice then stays checked.
  if (option >= 0) engine_[option]->setChecked(true);
  transient_[1]->setEnabled(c.transientEnabled);
  transient_[st_.model.Solution.Transient ? 1 : 0]->setChecked(true);
  transType_[0]->setEnabled(c.transientTypesEnabled);
  transType_[1]->setEnabled(c.transientTypesEnabled);
  outputTimes_->setEnabled(c.outputTimesEnabled);
  loading_ = wasLoading;
}

// Fills the controls from the model. The values are gathered into v before a control is touched,
// and loading_ stays set to the end, because setText and setValue emit the signals that would
// otherwise store each value again.
void frmEngine_SolveWindow::Reset() {
  loading_ = true;
  const frmEngine_Solve::DialogValues v = frmEngine_Solve::LoadValues(st_);
  ApplyEngineControls();
  autoSave_->setChecked(v.autoSave);
  checkInput_->setChecked(v.autoCheck);
  Check(transType_, 2, v.transientKind);
  precision_->setValue(v.precision);
  solveData_[1]->setText(Q(v.minIterations));
  solveData_[0]->setText(Q(v.maxIterations));
  solveData_[2]->setText(Q(v.tolerance));
  relax_->setText(Q(v.relaxation));
  Check(relaxKind_, 2, v.relaxationKind);
  Check(algorithm_, 3, v.algorithm);
  Check(svd_, 2, v.directSolver);
  explicitFlux_->setChecked(v.directFlux);
  numPts_->setValue(v.fluxPoints);
  for (QWidget* w : {static_cast<QWidget*>(svd_[0]), static_cast<QWidget*>(svd_[1]),
                     static_cast<QWidget*>(numPtsLabel_[0]), static_cast<QWidget*>(numPtsLabel_[1]),
                     static_cast<QWidget*>(numPts_)})
    w->setEnabled(v.directFlux);
  superblocksOn_->setChecked(v.superblocksOn);
  nestLevels_->setText(Q(v.nestLevels));
  superblockPrecision_->setText(Q(v.superblockPrecision));
  superblocks_[v.superblocksExplicit ? 1 : 0]->setChecked(true);
  // An earlier engine may have disabled these pages. They are enabled before the engine's item
  // states are applied, so those states have the last word.
  pages_[3]->setEnabled(true);
  pages_[1]->setEnabled(true);
  // The controls that follow the engine alone, as the engine choice leaves them.
  for (const EngineItemState& item :
       modExecuteEngine::EngineItemStates(st_.model.Solution.Engine, st_.model.Aquifer.Coastal))
    if (item.dialog) SetControlEnabled(item.control, item.index, item.enabled);
  ShowTimMLOption(st_.workspace.TimMLEnabled);
  loading_ = false;
}

// Brings the dialog to its starting state: collapsed, first tab, values from the model. loaded_ is
// set last, so Activate does nothing until this has finished.
void frmEngine_SolveWindow::Load() {
  SetHeight(frmEngine_Solve::kCollapsedHeight);
  Reset();
  expanded_ = false;
  {
    // setCurrentIndex emits a signal only when the tab really changes, so the page cannot depend
    // on it. The signal is blocked and SelectTab is called once below for both cases.
    const QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(0);
  }
  SelectTab(0);
  loaded_ = true;
}

// Picks up engine and transient settings changed elsewhere while the dialog stayed open; the other
// fields are not read again.
void frmEngine_SolveWindow::Activate() {
  if (!loaded_) return;
  ApplyEngineControls();
}

// Loading here means showEvent finds the dialog loaded and does not do it twice. raise brings
// forward a window that is already open. The modal form returns when the dialog is hidden, the
// other at once.
void frmEngine_SolveWindow::ShowDialog(bool modal) {
  if (!loaded_) Load();
  raise();
  if (modal) {
    exec();
  } else {
    show();
    activateWindow();
  }
}

void frmEngine_SolveWindow::SetControlEnabled(const std::string& name, int index, bool enabled) {
  if (QWidget* w = control(name, index)) w->setEnabled(enabled);
}

// Only hides the button and its icon; the engine stored in the model is not changed by this.
void frmEngine_SolveWindow::ShowTimMLOption(bool shown) {
  engine_[2]->setVisible(shown);
  engineIcon_[2]->setVisible(shown);
}

// Loads the dialog when it is shown by another route than ShowDialog, before the base class
// handles the event. Activation can run here and again from WindowActivate for one showing, so it
// has to stay repeatable.
void frmEngine_SolveWindow::showEvent(QShowEvent* event) {
  if (!loaded_) platform::RunEntry(this, "Form_Load", [this] { Load(); });
  QDialog::showEvent(event);
  platform::RunEntry(this, "Form_Activate", [this] { Activate(); });
}

bool frmEngine_SolveWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) platform::RunEntry(this, "Form_Activate", [this] { Activate(); });
  return QDialog::event(event);
}

// Both Enter keys are consumed here even when MaySolveOnEnter refuses, so they never reach
// QDialog's default button handling. When allowed, the run comes first and the dialog is unloaded
// after it, so the next showing starts from the model.
void frmEngine_SolveWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    platform::RunEntry(this, "Form_KeyPress", [this] {
      if (frmEngine_Solve::MaySolveOnEnter(st_)) {
        frmEngine_Solve::RunSolve(run_);
        Unload();
      }
    });
    return;
  }
  QDialog::keyPressEvent(event);  // Escape rejects, which unloads
}

// Escape and the close box both arrive here through QDialog. The base version is not called, so
// closing this way emits no rejected or finished signal; hiding is enough to end exec.
void frmEngine_SolveWindow::reject() { Unload(); }

// The window object and its controls remain. Clearing loaded_ makes the next showing run Load,
// which resets the tab, the height and the values.
void frmEngine_SolveWindow::Unload() {
  loaded_ = false;
  hide();
}

// MaySolve receives the relaxation text by reference and may change it; on refusal the dialog
// stays open with its text as typed. Here the dialog is hidden before the run and loaded_ stays
// true, so it comes back with the same tab and height, unlike after Enter.
void frmEngine_SolveWindow::Solve() {
  std::string relax = relax_->text().toStdString();
  const std::string before = relax;
  if (!frmEngine_Solve::MaySolve(st_, relax)) return;
  if (relax != before) {
    // Keeps the corrected text from passing through RelaxChanged as if the user had typed it.
    const QSignalBlocker block(relax_);
    relax_->setText(Q(relax));
  }
  hide();
  frmEngine_Solve::RunSolve(run_);
}

}  // namespace korvane
