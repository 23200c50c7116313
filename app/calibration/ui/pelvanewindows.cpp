/*
 * Builds the Qt widgets of the calibration dialogs and hands what the user does to form objects
 * that decide what follows. In the form-based windows an event changes the form, then the widgets
 * are refreshed from it, and the window closes if the form has asked for that. The settings dialog
 * and the wizard build their pages from one base class, and each takes the page to show from its
 * form. The progress window stands apart: a timer drives its logic, and its lists are refilled
 * when the logic's generation number changes.
 */
#include "calibration/ui/pelvanewindows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/twips.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// An inch is 1440 twips, so at 96 dpi 1440 twips come to 96 pixels.
int Pixels(const QWidget* widget, int twips) { return platform::TwipsToPixels(twips, widget->logicalDpiX()); }

// The label is not registered with Track, so its text stays as given here.
QLabel* Caption(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

// A number box wide enough for a number in exponent form.
void widgetsWide(QWidget* box) { box->setMinimumWidth(90); }

}  // namespace

// --- Shared pieces ------------------------------------------------------------------------

PelvaneSettingsWindow::PelvaneSettingsWindow(PelvaneSettingsForm& form, QWidget* parent)
    : FormWindow(form, parent), settings_(form) {}

// Registers the list under its name twice: with Track for the base window, and in lists_ so that
// Refresh can fill it. The name must be that of a control of the form, as Refresh looks it up
// there.
QListWidget* PelvaneSettingsWindow::ListBox(const std::string& name) {
  auto* list = new QListWidget(this);
  Track(name, list);
  lists_[name] = list;
  // itemClicked answers to the mouse and not to setCurrentRow, so selecting a row from code does
  // not report back to the form. The form gets the row number, which works because the list shows
  // the form's items in their order.
  platform::ConnectEntry(list, &QListWidget::itemClicked, this, [this, name, list](QListWidgetItem* item) {
    form().SelectItem(name, list->row(item));
    AfterEvent();
  });
  return list;
}

QListWidget* PelvaneSettingsWindow::listBox(const std::string& name) const {
  // Looking up with find leaves the map as it is; operator[] would add a null list for an unknown
  // name, and Refresh would then use it.
  const auto it = lists_.find(name);
  return it != lists_.end() ? it->second : nullptr;
}

QLabel* PelvaneSettingsWindow::Text(const std::string& name, int width) { return Hint(name, width); }

void PelvaneSettingsWindow::Refresh() {
  FormWindow::Refresh();
  for (const auto& [name, list] : lists_) {
    const FormControl& c = form().Control(name);
    // Filling the list and setting its row must not send signals, or a refresh could be taken for
    // a user's choice.
    const QSignalBlocker block(list);
    QStringList items;
    for (const std::string& item : c.items) items << Q(item);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    // The list is rebuilt only when its texts differ from the form's, so a refresh that changes
    // nothing keeps the scroll position.
    if (items != shown) {
      list->clear();
      list->addItems(items);
    }
    // The control's value is the selected row, counted from 0. A negative value means no
    // selection, and then the highlight is cleared as well.
    list->setCurrentRow(c.value);
    if (c.value < 0) list->clearSelection();
  }
}

void PelvaneSettingsWindow::AfterEvent() {
  // The refresh comes before the close, so the widgets match the form's last state even when the
  // event ends the dialog.
  Refresh();
  if (settings_.CloseRequested()) accept();
}

void PelvaneSettingsWindow::showEvent(QShowEvent* event) {
  FormWindow::showEvent(event);
  // Activated is supplied by the derived window and passes the call on to its form, at each
  // showing and not only the first.
  platform::RunEntry(this, "Form_Activate", [this] { Activated(); });
  // The form's size can only enlarge the window. At 96 dpi 9600 twips are 640 pixels: a window 500
  // wide grows to 640, one 700 wide stays. A width of 0 leaves both dimensions to the layout.
  if (settings_.WidthTwips() > 0) resize(std::max(width(), Pixels(this, settings_.WidthTwips())),
                                         std::max(height(), Pixels(this, settings_.HeightTwips())));
}

QWidget* PelvaneSettingsWindow::AlgorithmOptions(bool labels) {
  auto* box = new QWidget(this);
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  // The buttons in the form's two columns: gradient methods left, heuristic methods right.
  const int places[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}};
  // Option i goes to the row and column in places[i]: option 3 to row 3 on the left, option 4 to
  // row 0 on the right. A further option needs its own entry in places, since the loop runs to
  // kOptions.
  for (int i = 0; i < PelvaneSettingsForm::kOptions; ++i) {
    layout->addWidget(Option("optProgType" + std::to_string(i)), places[i][0], places[i][1]);
  }
  if (labels) {
    // The name and description lie below the longest column, which ends at row 3, and span both
    // columns.
    QLabel* name = Label("lblMethodName");
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    layout->addWidget(name, 4, 0, 1, 2);
    layout->addWidget(Text("lblMethodDescription"), 5, 0, 1, 2);
  }
  layout->setRowStretch(6, 1);  // the rows keep their heights; the room left stays below
  return box;
}

QWidget* PelvaneSettingsWindow::AlgorithmFrames() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  QGroupBox* levMar = Frame("fraLevMarq");
  auto* lm = new QGridLayout(levMar);
  for (int i = 0; i < 5; ++i) {
    lm->addWidget(Label("lblLevMar" + std::to_string(i)), i, 0);
    lm->addWidget(Box("txtLevMar" + std::to_string(i)), i, 1);
    // The box just placed is fetched back from the grid to set its width, so this has to follow
    // the addWidget for the same cell.
    widgetsWide(lm->itemAtPosition(i, 1)->widget());
  }
  layout->addWidget(levMar);
  QGroupBox* general = Frame("fraOptimization");
  auto* gen = new QGridLayout(general);
  for (int i = 0; i < 3; ++i) {
    gen->addWidget(Label("lblGenOpt" + std::to_string(i)), i, 0);
    gen->addWidget(Box("txtGenOpt" + std::to_string(i)), i, 1);
    widgetsWide(gen->itemAtPosition(i, 1)->widget());
  }
  layout->addWidget(general);
  layout->addStretch();
  return box;
}

QPushButton* PelvaneSettingsWindow::ObservationsButton(std::function<void()> show) {
  auto* edit = new QPushButton(this);
  edit->setAutoDefault(false);
  Track("cmdObservations", edit);
  // The function is moved into the connection, which keeps it for as long as the button lives.
  platform::ConnectEntry(edit, &QPushButton::clicked, this, [this, show = std::move(show)] {
    hide();
    // This calls the captured function, whose name covers QWidget::show here. It runs after the
    // window is hidden, and accept sets the dialog's result only once it has returned.
    show();
    accept();
  });
  return edit;
}

QWidget* PelvaneSettingsWindow::Statistics() {
  auto* box = new QWidget(this);
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  // Ten boxes fill two columns of five, downwards first: box 7 comes to row 2 of the second
  // column.
  for (int i = 0; i < 10; ++i) layout->addWidget(Check(PelvaneSettingsForm::StatisticBox(i)), i % 5, i / 5);
  auto* ci = new QHBoxLayout;
  // Box 10 shares its row with the percentage it needs, so it stands apart from the grid of ten.
  ci->addWidget(Check(PelvaneSettingsForm::StatisticBox(10)));
  QLineEdit* pct = Box("txtCiPct");
  pct->setMaximumWidth(50);
  ci->addWidget(pct);
  ci->addWidget(Label("lblCIpct"));
  ci->addStretch();
  layout->addLayout(ci, 5, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button("cmdUncheckAll"));
  buttons->addWidget(Button("cmdCalcAllStats"));
  buttons->addStretch();
  layout->addLayout(buttons, 6, 0, 1, 2);
  return box;
}

// --- The settings dialog ------------------------------------------------------------------

frmPelvaneDialogWindow::frmPelvaneDialogWindow(State& st, QWidget* parent)
    : FormHolder(st), PelvaneSettingsWindow(held, parent) {
  // The form holder is the first base class, so held is constructed before the window base takes a
  // reference to it. Swapping the two bases would hand over a reference to a form that does not
  // exist yet.
  setObjectName("frmPelvaneDialog");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Tabs("tabPelvane"));
  // The four frames share one place; the tab shows one of them.
  stack_ = new QStackedWidget(this);
  // Each call appends a frame to the stack, so the order of the calls fixes the indexes:
  // fraDirections1 gets index 0. Refresh depends on that order.
  const auto page = [this](const char* name) {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(name);
    stack_->addWidget(frame);
    return frame;
  };

  // Parameters and groups.
  QGroupBox* parameters = page("fraDirections1");
  auto* p = new QGridLayout(parameters);
  auto* left = new QVBoxLayout;
  left->addWidget(Caption("Elements", this));
  left->addWidget(ListBox("lstStaticElements"));
  auto* moves = new QVBoxLayout;
  moves->addStretch();
  moves->addWidget(Button("cmdAddToCalibration"));
  moves->addWidget(Button("cmdRemoveSelected"));
  moves->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(Caption("Calibrated Elements", this));
  right->addWidget(ListBox("lstCalibElements"));
  p->addLayout(left, 0, 0);
  p->addLayout(moves, 0, 1);
  p->addLayout(right, 0, 2);
  QGroupBox* selected = Frame("fraSelected");
  auto* s = new QGridLayout(selected);
  s->addWidget(Label("lblElemName"), 0, 0, 1, 2);
  const std::pair<const char*, const char*> rows[] = {{"Param. Type:", "lblParamType"},
                                                     {"Low Value:", "txtLowRange"},
                                                     {"High Value:", "txtHighRange"},
                                                     {"Initial Guess:", "lblInitialGuess"},
                                                     {"Grouping:", "lblGrouping"}};
  int row = 1;
  for (const auto& [caption, name] : rows) {
    s->addWidget(Caption(caption, selected), row, 0);
    // The prefix of the name decides the widget: "txt" gives an edit box, anything else a label.
    // The cast is there because the two branches need a common pointer type.
    s->addWidget(std::string(name).rfind("txt", 0) == 0 ? static_cast<QWidget*>(Box(name)) : Label(name), row, 1);
    ++row;
  }
  // After the five rows above, which start at 1, row is 6, so the button comes right below them.
  s->addWidget(Button("cmdRemoveFromGroup"), row, 0, 1, 2);
  p->addWidget(selected, 1, 0);
  p->addWidget(Button("cmdAddToGroup"), 1, 1, Qt::AlignVCenter);
  QGroupBox* grouping = Frame("fraGrouping");
  auto* g = new QGridLayout(grouping);
  g->addWidget(Caption("Group #:", grouping), 0, 0);
  g->addWidget(List("cmbGroup"), 0, 1);
  const char* groupBoxes[] = {"txtGroupName", "lblGrpParamType", "lblNumInGroup", "txtGroupLow", "txtGroupHigh",
                              "txtGroupInitGuess"};
  for (int i = 0; i < 6; ++i) {
    // The captions are numbered from 6, alongside the names in groupBoxes: for i = 2, lblInfo8
    // stands beside lblNumInGroup in grid row 3.
    g->addWidget(Label("lblInfo" + std::to_string(6 + i)), i + 1, 0);
    const std::string name = groupBoxes[i];
    g->addWidget(name.rfind("txt", 0) == 0 ? static_cast<QWidget*>(Box(name)) : Label(name), i + 1, 1);
  }
  g->addWidget(Button("cmdDissolveGroup"), 7, 0, 1, 2);
  p->addWidget(grouping, 1, 2);

  // Observations.
  QGroupBox* observations = page("fraDirections2");
  auto* o = new QVBoxLayout(observations);
  o->addWidget(ObservationsButton([this] { held.ShowObservations(); }));
  o->addWidget(Text("lblObsText"));
  o->addWidget(Text("lblObsNote"));
  o->addStretch();

  // Algorithm.
  QGroupBox* algorithm = page("fraDirections3");
  auto* a = new QGridLayout(algorithm);
  a->addWidget(Text("lblAlgText"), 0, 0, 1, 2);
  a->addWidget(AlgorithmOptions(true), 1, 0);
  a->addWidget(AlgorithmFrames(), 1, 1);
  a->setRowStretch(2, 1);

  // Statistics.
  QGroupBox* statistics = page("fraDirections4");
  auto* t = new QVBoxLayout(statistics);
  t->addWidget(Text("lblStatsText"));
  t->addWidget(Statistics());
  t->addStretch();
  layout->addWidget(stack_, 1);
}

void frmPelvaneDialogWindow::Refresh() {
  PelvaneSettingsWindow::Refresh();
  for (int f = 0; f < stack_->count(); ++f) {
    // Frame names count from 1 and stack indexes from 0, so a visible fraDirections3 selects index
    // 2. If several are visible the last one wins; if none is, the page shown stays.
    if (held.Control("fraDirections" + std::to_string(f + 1)).visible) stack_->setCurrentIndex(f);
  }
}

// --- The wizard -----------------------------------------------------------------------------

frmPelvaneWizardWindow::frmPelvaneWizardWindow(State& st, frmPelvaneProgressInterface* progress, QWidget* parent)
    : FormHolder(st), PelvaneSettingsWindow(held, parent) {
  // The progress window belongs to the caller. It is handed over in the constructor so that the
  // form has it before Run can reach Finish.
  held.SetProgressWindow(progress);
  setObjectName("frmPelvaneWizard");
  auto* layout = new QVBoxLayout(this);
  auto* pages = new QHBoxLayout;
  auto* picture = new QLabel(this);
  picture->setObjectName("picWizard");
  picture->setFixedWidth(110);
  picture->setAlignment(Qt::AlignCenter);
  picture->setText(QStringLiteral("Pelvane"));
  picture->setStyleSheet("background: #284b7a; color: white; font: bold 14pt;");
  pages->addWidget(picture);
  stack_ = new QStackedWidget(this);
  const auto title = [this](const char* name) {
    QLabel* label = Label(name);
    QFont font("Palatino Linotype");
    font.setPointSize(13);
    font.setBold(true);
    label->setFont(font);
    return label;
  };
  // The number goes only into the frame's name, while the place in the stack comes from the order
  // of the calls. Pages must therefore be made from 0 upwards without gaps, as Refresh uses the
  // form's page number as the stack index.
  const auto page = [&](int p) {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QString("fraDirections%1").arg(p));
    stack_->addWidget(frame);
    auto* v = new QVBoxLayout(frame);
    return v;
  };
  QVBoxLayout* p0 = page(0);
  p0->addWidget(title("lblTitle0"));
  p0->addWidget(Text("lblWelcome0"));
  p0->addWidget(Text("lblWelcome1"));
  p0->addStretch();
  QVBoxLayout* p1 = page(1);
  p1->addWidget(title("lblTitle1"));
  p1->addWidget(Text("lblStep1"));
  p1->addWidget(Text("lblStep1Howto"));
  auto* list = new QGridLayout;
  list->addWidget(Caption("Calibrated Elements", this), 0, 0);
  // The list spans rows 1 to 4, beside the three value rows and the button, which lands in row 4
  // once row has counted past the values.
  list->addWidget(ListBox("lstElements"), 1, 0, 4, 1);
  const std::pair<const char*, const char*> boxes[] = {
      {"Param. Type:", "txtParamType"}, {"Low Value:", "txtLowRange"}, {"High Value:", "txtHighRange"}};
  int row = 1;
  for (const auto& [caption, name] : boxes) {
    list->addWidget(Caption(caption, this), row, 1);
    list->addWidget(Box(name), row++, 2);
  }
  list->addWidget(Button("cmdRemoveSelected"), row, 1, 1, 2);
  p1->addLayout(list);
  QVBoxLayout* p2 = page(2);
  p2->addWidget(title("lblTitle2"));
  p2->addWidget(Text("lblStep2"));
  p2->addWidget(title("lblTitle3b"));
  p2->addWidget(Text("lblStep3"));
  p2->addWidget(ObservationsButton([this] { held.ShowObservations(); }));
  p2->addWidget(Text("lblObsNote"));
  p2->addStretch();
  QVBoxLayout* p3 = page(3);
  p3->addWidget(title("lblTitle3"));
  p3->addWidget(Text("lblStep4"));
  p3->addWidget(AlgorithmOptions(true));
  p3->addStretch();
  QVBoxLayout* p4 = page(4);
  p4->addWidget(title("lblTitle4"));
  p4->addWidget(Text("lblStep5"));
  p4->addWidget(AlgorithmFrames());
  QVBoxLayout* p5 = page(5);
  p5->addWidget(title("lblTitle5"));
  p5->addWidget(Text("lblStep6"));
  p5->addWidget(Statistics());
  p5->addWidget(title("lblTitle6"));
  p5->addStretch();
  pages->addWidget(stack_, 1);
  layout->addLayout(pages, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button("cmdBack"));
  buttons->addWidget(Button("cmdForward"));
  buttons->addWidget(Button("cmdCancel"));
  layout->addLayout(buttons);
}

void frmPelvaneWizardWindow::Refresh() {
  PelvaneSettingsWindow::Refresh();
  // The wizard's pages count from 0 like the stack, so no shift is needed here.
  stack_->setCurrentIndex(held.Page());
}

void frmPelvaneWizardWindow::Run() {
  exec();
  // exec returns once the wizard is closed, so Finish runs with the window gone. It is called
  // however the wizard was closed; telling a cancel from a calibrate is left to the form.
  held.Finish();
}

// --- The range dialog -----------------------------------------------------------------------

frmAssignRangeWindow::frmAssignRangeWindow(State& st, QWidget* parent) : FormHolder(st), FormWindow(held, parent) {
  setObjectName("frmAssignRange");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Hint("lblRange", 300));
  auto* grid = new QGridLayout;
  const std::pair<const char*, const char*> rows[] = {{"lblLower", "txtLower"}, {"Label1", "txtMid"}, {"lblUpper", "txtUpper"}};
  int row = 0;
  for (const auto& [label, box] : rows) {
    grid->addWidget(Label(label), row, 0);
    grid->addWidget(Box(box), row++, 1);
  }
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button("cmdCancel"));
  buttons->addWidget(Button("cmdOK"));
  layout->addLayout(buttons);
}

void frmAssignRangeWindow::AfterEvent() {
  Refresh();
  // Both buttons end here if the form asks to close, so the dialog's own result says nothing about
  // which one was pressed.
  if (held.CloseRequested()) accept();
}

bool frmAssignRangeWindow::EnableRange(int typeId, int index) {
  // The element is set before the dialog is shown, and exec then blocks until it closes. The
  // answer is read from the form, because exec's return value does not tell OK from Cancel.
  held.SetElement(typeId, index);
  exec();
  return held.Result();
}

// --- The zone-budget dialog -----------------------------------------------------------------

frmObsZoneBudgetWindow::frmObsZoneBudgetWindow(State& st, QWidget* parent) : FormHolder(st), FormWindow(held, parent) {
  setObjectName("frmObsZoneBudget");
  auto* layout = new QVBoxLayout(this);
  QLabel* id = Label("lblID");
  QFont bold = id->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  id->setFont(bold);
  layout->addWidget(id);
  // Influx, outflux, then what the sources inside give; each frame shows its value box.
  const int boxes[] = {0, 2, 1};
  // An arrow into a box, one out of it and one down onto it. fromUtf8 below expects the compiler
  // to store these characters as UTF-8.
  const char* arrows[] = {"\u2192\u25a1", "\u25a1\u2192", "\u2193\u25a1"};
  for (int f = 0; f < 3; ++f) {
    QGroupBox* frame = Frame("fraInflux" + std::to_string(f));
    auto* g = new QGridLayout(frame);
    auto* arrow = new QLabel(QString::fromUtf8(arrows[f]), frame);
    arrow->setObjectName("picArrow" + QString::number(f));
    QFont big = arrow->font();
    big.setPointSize(big.pointSize() + 6);
    arrow->setFont(big);
    g->addWidget(arrow, 0, 0, 2, 1);
    // The value box and units follow boxes[f] but the explanation follows the frame: frame 1 shows
    // txtInflux2 and lblUnits2 beside lblExplain1.
    QLineEdit* value = Box("txtInflux" + std::to_string(boxes[f]));
    // The user can read and copy the value but not change it.
    value->setReadOnly(true);
    g->addWidget(value, 0, 1);
    g->addWidget(Label("lblUnits" + std::to_string(boxes[f])), 0, 2);
    g->addWidget(Hint("lblExplain" + std::to_string(f), 260), 1, 1, 1, 2);
    layout->addWidget(frame);
  }
  layout->addWidget(Hint("lblnote", 300));
  layout->addWidget(CloseButton("cmdOK"));
}

// --- The progress window --------------------------------------------------------------------

frmPelvaneProgressWindow::frmPelvaneProgressWindow(State& st, QWidget* parent) : QDialog(parent), logic_(st) {
  setObjectName("frmPelvaneProgress");
  setWindowTitle(" Pelvane Calibration in Progress ...");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(this);
  frame->setObjectName("Frame1");
  auto* f = new QVBoxLayout(frame);
  const char* captions[] = {"Overall Algorithm Progress", "Model Execution Summary", "Current Model Execution"};
  const char* names[] = {"AlgList", "ModList", "ExeList"};
  QFont fixed("Courier New");
  // If Courier New is not installed, the hint asks for another typewriter face, so that text lined
  // up with spaces keeps its columns.
  fixed.setStyleHint(QFont::TypeWriter);
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(captions[i], frame);
    label->setObjectName(QString("Label%1").arg(i + 1));
    f->addWidget(label);
    lists_[i] = new QListWidget(frame);
    lists_[i]->setObjectName(names[i]);
    lists_[i]->setFont(fixed);
    f->addWidget(lists_[i]);
  }
  layout->addWidget(frame);
  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  // The timer is only set up here; showEvent starts it after the logic has been loaded.
  timer_->setInterval(frmPelvaneProgress::kIntervalMilliseconds);
  platform::ConnectEntry(timer_, &QTimer::timeout, this, &frmPelvaneProgressWindow::Tick);
  resize(560, 520);
}

QListWidget* frmPelvaneProgressWindow::list(int which) const { return lists_[which]; }

// The window follows the run through logic_, so the program handed in is not needed. The call
// blocks until the window closes.
void frmPelvaneProgressWindow::ShowProgress(platform::RunningProgram* /*pelvane*/) { exec(); }

void frmPelvaneProgressWindow::showEvent(QShowEvent* event) {
  // Loading comes before the timer starts, so no tick can reach logic that is not loaded.
  // Activation waits until the base class has handled the showing, and then fills the lists for
  // the first time.
  platform::RunEntry(this, "Form_Load", [this] { logic_.Load(); });
  timer_->start();
  QDialog::showEvent(event);
  platform::RunEntry(this, "Form_Activate", [this] {
    logic_.Activate();
    ShowLists();
  });
}

void frmPelvaneProgressWindow::ShowLists() {
  // Ticks that bring nothing new leave the lists alone, which avoids flicker and keeps the user's
  // scroll position. The stored number starts at -1 so that a first generation of 0 already counts
  // as new.
  if (logic_.Generation() == shownGeneration_) return;
  shownGeneration_ = logic_.Generation();
  const auto fill = [](QListWidget* list, int count, auto line) {
    list->clear();
    for (int i = 0; i < count; ++i) list->addItem(QString::fromStdString(line(i)));
    // Making the last line current scrolls the newest entry into view. An empty list has no row to
    // select.
    if (count > 0) list->setCurrentRow(count - 1);
  };
  fill(lists_[0], logic_.GetNumRes(), [this](int i) { return logic_.GetResLine(i); });
  fill(lists_[1], logic_.GetNumMod(), [this](int i) { return logic_.GetModLine(i); });
  fill(lists_[2], logic_.GetNumExe(), [this](int i) { return logic_.GetExeLine(i); });
}

void frmPelvaneProgressWindow::Tick() {
  logic_.Tick();
  // The logic may end the watch during its own tick. The timer then stops, but ShowLists still
  // runs, so the final lines are shown.
  if (!logic_.TimerEnabled()) timer_->stop();
  ShowLists();
}

void frmPelvaneProgressWindow::closeEvent(QCloseEvent* event) {
  // A closing that fails keeps the window, as a refusal does.
  bool unload = false;
  // The argument separates the two ways out: true for a close event, false for the requests that
  // come through reject.
  platform::RunEntry(this, "Form_QueryUnload", [&] { unload = logic_.QueryUnload(true); });
  if (!unload) {
    // A refused close may still have ended the watch. The timer then stops while the window stays
    // open with its lists.
    if (!logic_.TimerEnabled()) timer_->stop();
    event->ignore();
    return;
  }
  timer_->stop();
  // For a visible dialog the base class calls reject, which is overridden below, so the logic is
  // asked once more, this time with false, and the window closes only if it agrees again.
  QDialog::closeEvent(event);
}

// Any other request to close (Esc) is refused while the watch is on and does not end it.
void frmPelvaneProgressWindow::reject() {
  bool unload = false;
  platform::RunEntry(this, "Form_QueryUnload", [&] { unload = logic_.QueryUnload(false); });
  // Returning without the base call leaves the window open and the exec in ShowProgress running.
  // As unload starts out false, an entry that fails counts as a refusal here too.
  if (!unload) return;
  timer_->stop();
  QDialog::reject();
}

}  // namespace korvane
