/*
 * Builds the Qt side of the transport dialogs and registers them by form name. Dialog constructors
 * lay out widgets under the control names that the form logic in held uses. The sliders and the
 * times grid write user input into the form first, and Refresh then copies form values back to the
 * widgets, so the form holds the state. Refresh overrides run FormWindow::Refresh before filling
 * in what they draw themselves. Object names tie the two halves together, so a control renamed in
 * a constructor must be renamed in its Refresh too. TransportWindows holds the windows as members,
 * and the callbacks it hands out refer to those members.
 */
#include "transport/ui/transportwindows.h"

#include <algorithm>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/twips.h"
#include "transport/controlnames.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

using controlnames::Indexed;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
// Uses the widget's own horizontal DPI, so the same twips give more pixels on a denser screen.
int Pixels(const QWidget* widget, int twips) { return platform::TwipsToPixels(twips, widget->logicalDpiX()); }

// The colours of the isotherm kinds in the table and its legend.
QColor KindColour(int kind) {
  // Indexed by isotherm kind, in the same order as the letters in the isotherm window's Refresh; a
  // new kind needs an entry in both and a wider range check.
  static const QColor colours[] = {QColor(235, 235, 235), QColor(120, 190, 120), QColor(110, 160, 230),
                                   QColor(240, 190, 80), QColor(200, 90, 90)};
  // An unknown kind falls back to the pale grey of kind 0 instead of reading past the array.
  return kind >= 0 && kind < 5 ? colours[kind] : colours[0];
}

// The face pictures of the diagnostics: 2 best, 1 good, 3 poor, 4 worst.
QPixmap Face(int picture) {
  QPixmap face(40, 40);
  // A new QPixmap has undefined contents, so it is cleared before painting; transparency lets the
  // window show around the round face.
  face.fill(Qt::transparent);
  QPainter p(&face);
  p.setRenderHint(QPainter::Antialiasing);
  // Entry 0 is the neutral grey used for a picture outside 1 to 4; such a face also gets a bend of
  // 0, a straight mouth.
  const QColor colours[] = {QColor(200, 200, 200), QColor(170, 220, 90), QColor(60, 190, 80), QColor(240, 170, 50),
                            QColor(220, 60, 50)};
  p.setBrush(colours[picture >= 1 && picture <= 4 ? picture : 0]);
  p.setPen(QPen(Qt::black, 1.5));
  p.drawEllipse(2, 2, 36, 36);
  p.setBrush(Qt::black);
  p.drawEllipse(12, 13, 4, 5);
  p.drawEllipse(24, 13, 4, 5);
  p.setBrush(Qt::NoBrush);
  // The mouth bends from a smile (best) to a frown (worst).
  const int bend = picture == 2 ? 8 : picture == 1 ? 4 : picture == 3 ? -3 : picture == 4 ? -8 : 0;
  // y grows downwards, so a positive bend pulls the control point below the mouth's ends and gives
  // a smile. For picture 2 the control point is at y = 35 and the curve's middle reaches y = 31,
  // half of the way, while the ends stay at 27.
  QPainterPath mouth(QPointF(11, 27));
  mouth.quadTo(QPointF(20, 27 + bend), QPointF(29, 27));
  p.drawPath(mouth);
  return face;
}

// Returns rich text: the Langmuir case contains a sub tag, so the label that shows it must be in
// rich text mode, as the isotherm window's constructor sets it.
QString IsothermEquation(int kind) {
  switch (kind) {
    case IsothermKind::Linear: return "S = Kd \u00B7 C";
    case IsothermKind::Freundlich: return "S = Kf \u00B7 C^a";
    case IsothermKind::Langmuir: return "S = Kl \u00B7 S<sub>max</sub> \u00B7 C / (1 + Kl \u00B7 C)";
    case IsothermKind::NonEquilibrium: return "cation exchange";
    default: return "no sorption";
  }
}

}  // namespace

// ---- species ----

frmTransportSpeciesWindow::frmTransportSpeciesWindow(State& st, QWidget* parent)
    : FormHolder(st), FormWindow(held, parent) {
  // held is passed to FormWindow in the initialiser list, so FormHolder has to be constructed
  // first. C++ takes that order from the base list in the class declaration, not from the order
  // written here; the same holds for the other form windows below.
  setObjectName("frmTransportSpecies");
  auto* layout = new QVBoxLayout(this);
  // Created without a parent; the addLayout call further down hands it to the window's layout,
  // which then owns it.
  auto* grid = new QGridLayout;
  const char* const headings[] = {"Label1", "Label2", "Label30", "Label31", "Label32", "Label33"};
  for (int c = 0; c < 6; ++c) grid->addWidget(Label(headings[c]), 0, c);
  // The order gives the column: box c stands under heading c, and the sixth heading, column 5,
  // belongs to the disable check box.
  const char* const boxes[] = {"txtSpeciesName", "txtSpeciesDecay", "txtSpeciesDisp", "txtMolWt", "txtBackGroundConc"};
  for (int i = 0; i < frmTransportSpecies::kRows; ++i) {
    // Row 0 holds the headings, so species i sits in grid row i + 1.
    for (int c = 0; c < 5; ++c) grid->addWidget(Box(Indexed(boxes[c], i)), i + 1, c);
    // The grid is not attached to the window yet, so this lookup depends on Box having already
    // made the edit a descendant of this window and named it after the control.
    findChild<QLineEdit*>(Q(Indexed(boxes[0], i)))->setMinimumWidth(120);
    grid->addWidget(Check(Indexed("chkDisable", i)), i + 1, 5, Qt::AlignCenter);
  }
  layout->addLayout(grid);
  QGroupBox* hints = Frame("fraHints");
  auto* hintLayout = new QVBoxLayout(hints);
  hintLayout->addWidget(Hint("Label4", 420));
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(hints, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(Button("cmdAddSpecies"));
  buttons->addWidget(Button("cmdRemoveSpecies"));
  buttons->addWidget(CloseButton("cmdOK"));
  bottom->addLayout(buttons);
  layout->addLayout(bottom);
}

// ---- transport parameters ----

QSlider* frmTransportParamsWindow::Slider(const std::string& name, int low, int high) {
  auto* slider = new QSlider(Qt::Horizontal, this);
  // Set before the signal is connected. A new slider stands at 0, so a range such as 1 to 5 moves
  // it to 1 at once and emits valueChanged; connected earlier, that would write 1 into the form
  // while the window is still being built.
  slider->setRange(low, high);
  slider->setTickPosition(QSlider::TicksBelow);
  // Clicking the groove moves one position. Qt's default page step of 10 would jump across the
  // whole of these short ranges.
  slider->setPageStep(1);
  // Refresh asks the form for a value by the slider's object name. No name is set directly here,
  // so Track has to supply it.
  Track(name, slider);
  // Captures name by value, because the parameter is a reference that may be gone when the user
  // moves the slider. The form gets the new value before AfterEvent runs, so whatever that updates
  // sees the new position.
  platform::ConnectEntry(slider, &QSlider::valueChanged, this, [this, name](int value) {
    form().SetValue(name, value);
    AfterEvent();
  });
  sliders_.push_back(slider);
  return slider;
}

frmTransportParamsWindow::frmTransportParamsWindow(State& st, QWidget* parent)
    : FormHolder(st), FormWindow(held, parent) {
  setObjectName("frmTransportParams");
  auto* layout = new QVBoxLayout(this);
  QGroupBox* dispersion = Frame("fraDispersionParams");
  auto* dispersionGrid = new QGridLayout(dispersion);
  for (int i = 0; i < 3; ++i) {
    dispersionGrid->addWidget(Label(Indexed("lblDisp", i)), i, 0);
    dispersionGrid->addWidget(Box(Indexed("txtDispersivity", i)), i, 1);
  }
  // The sketch of nested dispersion ellipses, a fixed illustration.
  QPixmap sketch(120, 44);
  sketch.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is handed to the label; a pixmap should
    // not be copied while a painter is still active on it.
    QPainter p(&sketch);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < 5; ++k) {
      // Each ellipse is 20 narrower and 8 lower than the one around it, and its left edge moves in
      // by only a quarter of the lost width, so the nest crowds to the left. For k = 0 the
      // rectangle is x 5, y 2, 110 by 40; for k = 4 it is x 25, y 18, 30 by 8, centred near x = 40
      // rather than 60.
      const int w = 110 - 20 * k;
      const int h = 40 - 8 * k;
      p.setPen(QColor(40, 80, 160));
      // The fill is mostly transparent, so the overlaps add up and the colour deepens towards the
      // innermost ellipse.
      p.setBrush(QColor(60, 120, 220, 40));
      p.drawEllipse(QRect(5 + (110 - w) / 2 - (110 - w) / 4, 22 - h / 2, w, h));
    }
  }
  auto* shapes = new QLabel(this);
  shapes->setPixmap(sketch);
  shapes->setObjectName("shpDisp");
  dispersionGrid->addWidget(shapes, 0, 2, 3, 1);
  layout->addWidget(dispersion);
  auto* advancedRow = new QHBoxLayout;
  advancedRow->addStretch();
  advancedRow->addWidget(Button("cmdAdvanced"));
  advancedRow->addWidget(CloseButton("cmdOK"));
  layout->addLayout(advancedRow);

  // Holds everything below the button row in one widget, so Refresh can show or hide the advanced
  // part with a single call. Refresh finds it by this object name.
  auto* advanced = new QWidget(this);
  advanced->setObjectName("fraAdvancedPart");
  auto* advancedLayout = new QVBoxLayout(advanced);
  advancedLayout->setContentsMargins(0, 0, 0, 0);
  QTabBar* tabs = Tabs("tabAdvanced");
  tabs->setUsesScrollButtons(false);
  advancedLayout->addWidget(tabs);
  // The Eulerian, advection and analytical frames all go into cell (0, 0) and so take up the same
  // space. Only one of them may be visible at a time, or they would be drawn over each other.
  auto* pages = new QGridLayout;
  QGroupBox* eulerian = Frame("fraEulerianParams");
  auto* eulerianLayout = new QVBoxLayout(eulerian);
  QGroupBox* temporal = Frame("fraTemporal");
  auto* temporalGrid = new QGridLayout(temporal);
  temporalGrid->addWidget(Slider("sliWeight", 0, 4), 0, 0, 1, 3);
  // The captions are not numbered from left to right: 0 is at the left end, 2 in the middle and 1
  // at the right end of the slider.
  temporalGrid->addWidget(Label("lblSliderInfo0"), 1, 0, Qt::AlignLeft);
  temporalGrid->addWidget(Label("lblSliderInfo2"), 1, 1, Qt::AlignCenter);
  temporalGrid->addWidget(Label("lblSliderInfo1"), 1, 2, Qt::AlignRight);
  eulerianLayout->addWidget(temporal);
  QGroupBox* upstream = Frame("fraUpstream");
  auto* upstreamGrid = new QGridLayout(upstream);
  upstreamGrid->addWidget(Slider("sliUpstream", 0, 8), 0, 0, 1, 2);
  upstreamGrid->addWidget(Label("lblUpstream0"), 1, 0, Qt::AlignLeft);
  upstreamGrid->addWidget(Label("lblUpstream1"), 1, 1, Qt::AlignRight);
  eulerianLayout->addWidget(upstream);
  pages->addWidget(eulerian, 0, 0);
  QGroupBox* advect = Frame("fraAdvect");
  auto* advectGrid = new QGridLayout(advect);
  advectGrid->addWidget(Option("optAdvectType0"), 0, 0);
  advectGrid->addWidget(Label("lblMinTimeStep"), 1, 0);
  advectGrid->addWidget(Box("txtVarAdvTStep"), 1, 1);
  advectGrid->addWidget(Label("lblMinSpaceStep"), 2, 0);
  advectGrid->addWidget(Box("txtVarAdvSpaceStep"), 2, 1);
  advectGrid->addWidget(Button("cmdAdaptiveDefaults"), 0, 1);
  advectGrid->addWidget(Option("optAdvectType1"), 3, 0);
  advectGrid->addWidget(Box("txtAdvTStep"), 3, 1);
  advectGrid->addWidget(Option("optAdvectType2"), 4, 0);
  advectGrid->addWidget(Box("txtAdvSpaceStep"), 4, 1);
  pages->addWidget(advect, 0, 0);
  QGroupBox* analytical = Frame("fraAnalytical");
  auto* analyticalLayout = new QVBoxLayout(analytical);
  analyticalLayout->addWidget(Option("optMapping0"));
  analyticalLayout->addWidget(Option("optMapping1"));
  QGroupBox* precision = Frame("fraMapPrecision");
  auto* precisionGrid = new QGridLayout(precision);
  // Starts at 1, unlike the other two sliders, so the form's value for this control has to stay
  // within 1 to 5; QSlider clamps anything else to the nearest end.
  precisionGrid->addWidget(Slider("sliMapper", 1, 5), 0, 0, 1, 2);
  precisionGrid->addWidget(Label("Label10"), 1, 0, Qt::AlignLeft);
  precisionGrid->addWidget(Label("Label11"), 1, 1, Qt::AlignRight);
  analyticalLayout->addWidget(precision);
  pages->addWidget(analytical, 0, 0);
  advancedLayout->addLayout(pages);
  // Added below the stacked pages rather than into their shared cell, so choosing a page does not
  // cover it.
  QGroupBox* warm = Frame("fraInitiCond");
  auto* warmGrid = new QGridLayout(warm);
  warmGrid->addWidget(Check("chkWarmStart"), 0, 0, 1, 3);
  warmGrid->addWidget(Option("optReadFromFile0"), 1, 0);
  warmGrid->addWidget(List("cmbPrevious"), 1, 1);
  warmGrid->addWidget(Label("lblTimeUnits"), 1, 2);
  warmGrid->addWidget(Option("optReadFromFile1"), 2, 0);
  warmGrid->addWidget(Box("txtInitConcFile"), 2, 1);
  warmGrid->addWidget(Button("cmdBrowse"), 2, 2);
  advancedLayout->addWidget(warm);
  layout->addWidget(advanced);
}

void frmTransportParamsWindow::Refresh() {
  FormWindow::Refresh();
  for (QSlider* slider : sliders_) {
    // Without the blocker, setValue would emit valueChanged, and the slider's handler would write
    // the value back to the form and run AfterEvent in the middle of a refresh.
    const QSignalBlocker block(slider);
    slider->setValue(held.Value(slider->objectName().toStdString()));
  }
  if (QWidget* advanced = findChild<QWidget*>("fraAdvancedPart")) advanced->setVisible(held.AdvancedShown());
}

// ---- isotherms ----

frmTransportIsothermsWindow::frmTransportIsothermsWindow(State& st, QWidget* parent)
    : FormHolder(st), FormWindow(held, parent) {
  setObjectName("frmTransportIsotherms");
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  QGroupBox* hints = Frame("fraHints");
  auto* hintLayout = new QVBoxLayout(hints);
  QLabel* hint = Label("lblHint");
  hint->setWordWrap(true);
  hintLayout->addWidget(hint);
  left->addWidget(hints);
  QGroupBox* table = Frame("Frame1");
  auto* grid = new QGridLayout(table);
  // Soils run across and species run down. Row 0 and column 0 hold the names, which is why the
  // buttons are offset by one both ways.
  for (int s = 0; s < frmTransportIsotherms::kTableSize; ++s) {
    QLabel* soil = Label(Indexed("lblGridSoil", s));
    soil->setWordWrap(true);
    grid->addWidget(soil, 0, s + 1, Qt::AlignCenter);
  }
  for (int k = 0; k < frmTransportIsotherms::kTableSize; ++k) {
    grid->addWidget(Label(Indexed("lblGridSpecies", k)), k + 1, 0);
    for (int s = 0; s < frmTransportIsotherms::kTableSize; ++s) {
      // Buttons are numbered row by row: soil 2 with species 3 is button 2 + 5 * 3 = 17. The
      // literal 5 must equal kTableSize, and the selection test in Refresh uses the same formula;
      // if they disagreed, names would repeat or the wrong cell would be marked.
      QPushButton* button = Button(Indexed("cmdGrid", s + 5 * k));
      button->setFixedSize(36, 26);
      grid->addWidget(button, k + 1, s + 1);
    }
  }
  auto* legend = new QHBoxLayout;
  for (int kind = 0; kind < 5; ++kind) {
    // The swatches are not passed to Track. Their colour is fixed here from KindColour, so the
    // legend and the table buttons cannot drift apart.
    auto* swatch = new QLabel(this);
    swatch->setFixedSize(14, 14);
    swatch->setStyleSheet(QString("background: %1; border: 1px solid gray;").arg(KindColour(kind).name()));
    swatch->setObjectName(Q(Indexed("picLegend", kind)));
    legend->addWidget(swatch);
    legend->addWidget(Label(Indexed("lblLegend", kind)));
  }
  // Row 6 is the first one free below the heading and five species rows, and the legend spans the
  // name column plus five soil columns. Both numbers depend on a table size of 5.
  grid->addLayout(legend, 6, 0, 1, 6);
  left->addWidget(table);
  layout->addLayout(left);
  auto* right = new QVBoxLayout;
  QGroupBox* editor = Frame("fraIsotherm");
  auto* editorGrid = new QGridLayout(editor);
  editorGrid->addWidget(Label("lblSoilType"), 0, 0);
  editorGrid->addWidget(List("cmbSoilType"), 0, 1);
  editorGrid->addWidget(Label("lblSpecies"), 1, 0);
  editorGrid->addWidget(List("cmbSpecies"), 1, 1);
  for (const char* list : {"cmbSoilType", "cmbSpecies"}) findChild<QComboBox*>(list)->setMinimumWidth(140);
  for (int i = 0; i < 5; ++i) editorGrid->addWidget(Option(Indexed("optIsotherm", i)), 2 + i, 0, 1, 2);
  // A label rather than a picture, despite the control's name: the form's value for it is an
  // isotherm kind, which Refresh turns into the equation text.
  QLabel* equation = Label("picIsothermEq");
  equation->setTextFormat(Qt::RichText);
  equation->setMinimumHeight(30);
  editorGrid->addWidget(equation, 7, 0, 1, 2);
  editorGrid->addWidget(Label("lblInfo0"), 8, 0);
  findChild<QLabel*>("lblInfo0")->setMinimumWidth(140);
  editorGrid->addWidget(Box("txtInfo0"), 8, 1);
  editorGrid->addWidget(Label("lblInfo1"), 9, 0);
  editorGrid->addWidget(Box("txtInfo1"), 9, 1);
  editorGrid->addWidget(Label("lblLegendC"), 10, 0, 1, 2);
  editorGrid->addWidget(Label("lblLegendS"), 11, 0, 1, 2);
  editorGrid->addWidget(Label("lblLegendMax"), 12, 0, 1, 2);
  right->addWidget(editor);
  right->addStretch();
  right->addWidget(CloseButton("cmdOK"), 0, Qt::AlignRight);
  layout->addLayout(right);
}

void frmTransportIsothermsWindow::Refresh() {
  FormWindow::Refresh();
  // Indexed by isotherm kind; kind 0 leaves the button blank.
  static const char* const letters[] = {"", "L", "F", "La", "NE"};
  for (int i = 0; i < frmTransportIsotherms::kTableSize * frmTransportIsotherms::kTableSize; ++i) {
    auto* button = findChild<QPushButton*>(Q(Indexed("cmdGrid", i)));
    if (button == nullptr) continue;
    const int kind = held.Value(Indexed("cmdGrid", i));
    button->setText(letters[kind >= 0 && kind < 5 ? kind : 0]);
    // Same numbering as in the constructor, so exactly the button of the selected soil and species
    // gets the thick black border.
    const bool chosen = i == held.SelectedSoil() + 5 * held.SelectedSpecies();
    button->setStyleSheet(QString("background: %1; border: %2;")
                              .arg(KindColour(kind).name(), chosen ? "2px solid black" : "1px solid gray"));
  }
  // Done after the base refresh, so the equation text is the last thing written to this label.
  if (auto* equation = findChild<QLabel*>("picIsothermEq")) equation->setText(IsothermEquation(held.Value("picIsothermEq")));
}

// ---- reactions ----

frmTransportReactionsWindow::frmTransportReactionsWindow(State& st, QWidget* parent)
    : FormHolder(st), FormWindow(held, parent) {
  setObjectName("frmTransportReactions");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Tabs("tabRxNs"));
  // The three frames below share cell (0, 0), one per kind of page, so only one may be visible at
  // a time. Each brings its own close button: cmdOK1 for decay, cmdOK0 for exchange and cmdOK2 for
  // the notice.
  auto* pages = new QGridLayout;

  QGroupBox* decay = Frame("fraParentDaughterDecay");
  auto* decayLayout = new QVBoxLayout(decay);
  QGroupBox* decayHints = Frame("fraPDHints");
  auto* decayHintLayout = new QVBoxLayout(decayHints);
  decayHintLayout->addWidget(Hint("Label2", 480));
  decayLayout->addWidget(decayHints);
  auto* decayGrid = new QGridLayout;
  for (int c = 0; c < 4; ++c) decayGrid->addWidget(Label(Indexed("lblTitle", c)), 0, c);
  // One row per parent species: its name, the daughter list, the decay box and the yield box,
  // under the four titles in row 0.
  for (int i = 0; i < frmTransportReactions::kRows; ++i) {
    decayGrid->addWidget(Label(Indexed("lblParent", i)), i + 1, 0);
    decayGrid->addWidget(List(Indexed("cmbDaughter", i)), i + 1, 1);
    decayGrid->addWidget(Box(Indexed("txtDecay", i)), i + 1, 2);
    decayGrid->addWidget(Box(Indexed("txtYieldCoeff", i)), i + 1, 3);
  }
  decayLayout->addLayout(decayGrid);
  decayLayout->addWidget(CloseButton("cmdOK1"), 0, Qt::AlignRight);
  pages->addWidget(decay, 0, 0);

  QGroupBox* exchange = Frame("fraCationExchange");
  auto* exchangeLayout = new QVBoxLayout(exchange);
  auto* top = new QGridLayout;
  top->addWidget(List("cmbCatExNum"), 0, 0);
  top->addWidget(Check("chkActivate0"), 0, 1, 1, 2);
  top->addWidget(Label("lblCatExInfo"), 1, 0);
  top->addWidget(List("cmbCESoilType"), 1, 1);
  exchangeLayout->addLayout(top);
  QGroupBox* capacity = Frame("fraCatEx2");
  auto* capacityGrid = new QGridLayout(capacity);
  capacityGrid->addWidget(Label("lblInfo0"), 0, 0);
  capacityGrid->addWidget(Box("txtCEC"), 0, 1);
  capacityGrid->addWidget(Picture("picUC", "UC"), 0, 2);
  capacityGrid->addWidget(Label("lblInfo1"), 1, 0);
  capacityGrid->addWidget(Box("txtAnion"), 1, 1);
  capacityGrid->addWidget(Picture("picUC3", "UC"), 1, 2);
  exchangeLayout->addWidget(capacity);
  auto* cations = new QGridLayout;
  cations->addWidget(Label("lblHeading0"), 0, 1);
  cations->addWidget(Label("lblHeading1"), 0, 2);
  cations->addWidget(Label("lblHeading2"), 0, 3, 1, 2);
  for (int j = 0; j < frmTransportReactions::kRows; ++j) {
    cations->addWidget(Label(Indexed("lblCations", j)), j + 1, 0);
    cations->addWidget(List(Indexed("cmbCations", j)), j + 1, 1);
    findChild<QComboBox*>(Q(Indexed("cmbCations", j)))->setMinimumWidth(140);
    cations->addWidget(List(Indexed("cmbValence", j)), j + 1, 2);
    // The first cation has no selectivity box, and the box numbers lag the row by one: row j = 1
    // shows box 0. There is therefore one box fewer than there are cation rows, and code that
    // pairs the two must subtract 1.
    if (j >= 1) cations->addWidget(Box(Indexed("txtSelectivityCoeff", j - 1)), j + 1, 3);
    cations->addWidget(Label(Indexed("Label1", j)), j + 1, 4);
    findChild<QLabel*>(Q(Indexed("Label1", j)))->setMinimumWidth(56);
  }
  exchangeLayout->addLayout(cations);
  auto* cationButtons = new QHBoxLayout;
  cationButtons->addWidget(Button("cmdAddCation"));
  cationButtons->addWidget(Button("cmdRemoveCation"));
  cationButtons->addStretch();
  cationButtons->addWidget(CloseButton("cmdOK0"));
  exchangeLayout->addLayout(cationButtons);
  pages->addWidget(exchange, 0, 0);

  QGroupBox* notice = Frame("fraTEMPFRAME");
  auto* noticeLayout = new QVBoxLayout(notice);
  noticeLayout->addWidget(Hint("lblBetaReactions", 480));
  noticeLayout->addStretch();
  noticeLayout->addWidget(CloseButton("cmdOK2"), 0, Qt::AlignRight);
  pages->addWidget(notice, 0, 0);
  layout->addLayout(pages);
  // 8085 twips at 1440 to the inch is 539 pixels at 96 DPI; it is converted so that the window
  // keeps its physical width on other screens.
  setMinimumWidth(Pixels(this, 8085));
}

// ---- element concentrations ----

frmAssignConcWindow::frmAssignConcWindow(State& st, QWidget* parent) : FormHolder(st), FormWindow(held, parent) {
  setObjectName("frmAssignConc");
  auto* layout = new QVBoxLayout(this);
  QGroupBox* name = Frame("fraName");
  auto* nameLayout = new QVBoxLayout(name);
  QLineEdit* nameBox = Box("txtName");
  // Keeps the user from typing here; the box only displays the name.
  nameBox->setReadOnly(true);
  nameLayout->addWidget(nameBox);
  layout->addWidget(name);
  QGroupBox* species = Frame("frmSpecConc");
  auto* grid = new QGridLayout(species);
  for (int i = 0; i < frmAssignConc::kRows; ++i) {
    grid->addWidget(Label(Indexed("lblSpeciesName", i)), i, 0);
    grid->addWidget(Box(Indexed("txtSpeciesConc", i)), i, 1);
    grid->addWidget(Label(Indexed("lblConcUnits", i)), i, 2);
  }
  layout->addWidget(species);
  layout->addWidget(CloseButton("cmdOK"), 0, Qt::AlignRight);
}

// ---- diagnostics ----

frmTransportDiagnosticsWindow::frmTransportDiagnosticsWindow(State& st, QWidget* parent)
    : FormHolder(st), FormWindow(held, parent) {
  setObjectName("frmTransportDiagnostics");
  auto* layout = new QVBoxLayout(this);
  // These helpers make the parts of a gauge. The boxes are read-only because the window reports
  // values and takes none.
  const auto box = [this](const char* name) {
    QLineEdit* b = Box(name);
    b->setReadOnly(true);
    b->setMaximumWidth(110);
    return b;
  };
  const auto bar = [this](const char* name) {
    auto* b = new QProgressBar(this);
    b->setRange(0, 100);
    b->setTextVisible(false);
    // Refresh reads the bar's value by object name, so the name given by Track matters here just
    // as it does for the sliders.
    Track(name, b);
    bars_.push_back(b);
    return b;
  };
  const auto face = [this](int index) {
    // Empty until the first Refresh, which draws the face that the form's value asks for.
    auto* label = new QLabel(this);
    Track(Indexed("picHappy", index), label);
    return label;
  };
  // Plain captions that are not tracked as form controls, so their wording is fixed here.
  const auto fixed = [this](const char* text) { return new QLabel(text, this); };
  struct GaugeRow {
    const char* caption;
    std::vector<const char*> boxes;
  };
  // A gauge: rows of a caption and its boxes under optional column headings, the bar under
  // them, the scale words under the bar (the first to the left, the last to the right, any
  // between centred) and the face to the right of the rows.
  const auto gauge = [&](const char* frame, std::vector<const char*> headings, std::vector<GaugeRow> values,
                         const char* barName, std::vector<const char*> scale, int faceIndex) {
    QGroupBox* group = Frame(frame);
    auto* grid = new QGridLayout(group);
    // Column 0 belongs to the row captions, so heading c stands over box c in column c + 1.
    for (std::size_t c = 0; c < headings.size(); ++c) grid->addWidget(fixed(headings[c]), 0, static_cast<int>(c) + 1);
    // With headings the values start in row 1, without them in row 0. For the time step gauge the
    // values take rows 1 and 2, the bar row 3, the scale words row 4, and the face column 3 beside
    // rows 1 and 2.
    const int first = headings.empty() ? 0 : 1;
    int columns = 1;
    int row = first;
    for (const GaugeRow& value : values) {
      grid->addWidget(fixed(value.caption), row, 0);
      for (std::size_t c = 0; c < value.boxes.size(); ++c) grid->addWidget(box(value.boxes[c]), row, static_cast<int>(c) + 1);
      columns = std::max(columns, static_cast<int>(value.boxes.size()) + 1);
      ++row;
    }
    // The bar is as wide as the larger of the value columns and the scale words. The resolution
    // gauge has 2 value columns but 3 words, so its bar spans 3 and runs on beneath the face in
    // column 2.
    grid->addWidget(bar(barName), row, 0, 1, std::max(columns, static_cast<int>(scale.size())));
    for (std::size_t c = 0; c < scale.size(); ++c) {
      // The first word is tested before the last, so a scale of a single word would be aligned
      // left.
      const Qt::Alignment align = c == 0 ? Qt::AlignLeft : c + 1 == scale.size() ? Qt::AlignRight : Qt::AlignCenter;
      grid->addWidget(fixed(scale[c]), row + 1, static_cast<int>(c), align);
    }
    grid->addWidget(face(faceIndex), first, columns, static_cast<int>(values.size()), 1);
    return group;
  };
  auto* rows = new QHBoxLayout;
  // The face numbers run against the layout: Peclet uses face 2, resolution face 1 and time step
  // face 0.
  rows->addWidget(gauge("fraPeclet", {}, {{"Max Peclet:", {"txtPeclet"}}, {"Suggested:", {"txtSuggPeclet"}}},
                        "pbrPeclet", {"Very High", "Good"}, 2));
  rows->addWidget(gauge("fraResolution", {}, {{"Spacing:", {"txtSpacing"}}, {"Suggested:", {"txtSuggSpacing"}}},
                        "pbrSpacing", {"Too Fine", "Just Right", "Too Coarse"}, 1));
  rows->addWidget(gauge("fraTimeStep", {"Current", "Suggested"},
                        {{"Time Step:", {"txtTimeStep", "txtSuggTimeStep"}},
                         {"Courant Number:", {"txtCourant", "txtSuggCourant"}}},
                        "pbrTimeStep", {"Too High", "Just Right", "Too Low "}, 0));
  layout->addLayout(rows);
  QGroupBox* suggestions = Frame("fraSuggestions");
  auto* suggestionLayout = new QVBoxLayout(suggestions);
  for (int i = 0; i < 2; ++i) {
    QLabel* text = Label(Indexed("lblSuggestions", i));
    text->setWordWrap(true);
    text->setMinimumHeight(48);
    suggestionLayout->addWidget(text);
  }
  layout->addWidget(suggestions);
  layout->addWidget(CloseButton("cmdClose"), 0, Qt::AlignRight);
  resize(900, 360);
}

void frmTransportDiagnosticsWindow::Refresh() {
  FormWindow::Refresh();
  // QProgressBar ignores a value outside its range and keeps the old one, so the form has to
  // deliver 0 to 100 for the bar to follow.
  for (QProgressBar* bar : bars_) bar->setValue(held.Value(bar->objectName().toStdString()));
  for (int i = 0; i < 3; ++i) {
    if (auto* face = findChild<QLabel*>(Q(Indexed("picHappy", i)))) face->setPixmap(Face(held.Value(Indexed("picHappy", i))));
  }
}

// ---- output times ----

frmOutputTimesWindow::frmOutputTimesWindow(State& st, QWidget* parent) : FormHolder(st), FormWindow(held, parent) {
  setObjectName("frmOutputTimes");
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  QGroupBox* hints = Frame("Frame3");
  auto* hintLayout = new QVBoxLayout(hints);
  hintLayout->addWidget(Hint("Label2", 260));
  left->addWidget(hints);
  QGroupBox* every = Frame("Frame1");
  auto* everyGrid = new QGridLayout(every);
  everyGrid->addWidget(Label("lblOut0"), 0, 0);
  everyGrid->addWidget(Box("txtCreateEvery0"), 0, 1);
  everyGrid->addWidget(Label("lblOut1"), 0, 2);
  everyGrid->addWidget(Label("Label10"), 1, 0);
  everyGrid->addWidget(Box("txtCreateEvery1"), 1, 1);
  everyGrid->addWidget(Label("Label12"), 1, 2);
  everyGrid->addWidget(Label("Label11"), 2, 0);
  everyGrid->addWidget(Box("txtCreateEvery2"), 2, 1);
  everyGrid->addWidget(Label("lblOut2"), 2, 2);
  everyGrid->addWidget(Button("cmdCreateEvery"), 3, 1);
  left->addWidget(every);
  QLabel* interval = Label("lblWriteInt");
  interval->setWordWrap(true);
  left->addWidget(interval);
  left->addWidget(Box("txtWriteInterval"));
  left->addStretch();
  layout->addLayout(left);

  auto* right = new QVBoxLayout;
  QGroupBox* times = Frame("Frame2");
  auto* timesLayout = new QVBoxLayout(times);
  // Starts with no rows; Refresh sizes it from the form's grid. The table only displays text and
  // reports clicks, and typing goes through the separate editor below.
  grid_ = new QTableWidget(0, 2, times);
  grid_->setObjectName("grdTimes");
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  // Room for the header and kVisibleRows rows, plus 4 spare pixels; further rows have to be
  // scrolled to.
  grid_->setFixedHeight(grid_->horizontalHeader()->sizeHint().height() +
                        frmOutputTimes::kVisibleRows * grid_->verticalHeader()->defaultSectionSize() + 4);
  platform::ConnectEntry(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) {
    // The form's grid counts its heading as row 0, while the table keeps its heading apart, so
    // table row 0 is form row 1. Refresh must come before the focus call, since it shows the
    // editor and moves it onto the clicked cell.
    held.ChooseCell(row + 1, column);
    Refresh();
    editor_->setFocus();
    editor_->selectAll();
  });
  // A child of the viewport, not of the table, because visualRect gives viewport coordinates and
  // Refresh uses them unchanged as the editor's geometry.
  editor_ = new QLineEdit(grid_->viewport());
  editor_->setObjectName("txtTimeGrid");
  editor_->installEventFilter(this);
  // textEdited fires for the user's typing but not for setText, so the text that Refresh writes
  // does not come back here as input.
  platform::ConnectEntry(editor_, &QLineEdit::textEdited, this, [this](const QString& text) {
    held.TypeInCell(text.toStdString());
    Refresh();
  });
  timesLayout->addWidget(grid_);
  right->addWidget(times);
  right->addWidget(Button("cmdAddTime"));
  right->addWidget(Button("cmdRemoveTime"));
  right->addWidget(CloseButton("cmdOK"));
  layout->addLayout(right);
}

void frmOutputTimesWindow::LoadForm() {
  held.Load();
  held.Activate();
}

void frmOutputTimesWindow::Refresh() {
  FormWindow::Refresh();
  const auto& rows = held.Grid();
  // Leaves out the heading row: a form grid of 4 rows gives 3 table rows. The heading is read just
  // below whatever the count, so Grid() has to supply row 0 with two cells even when there are no
  // times.
  const int count = static_cast<int>(rows.size()) - 1;
  grid_->setRowCount(std::max(count, 0));
  grid_->setHorizontalHeaderLabels({Q(rows[0][0]), Q(rows[0][1])});
  for (int r = 0; r < count; ++r) {
    for (int c = 0; c < 2; ++c) {
      const QString text = Q(rows[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(c)]);
      QTableWidgetItem* item = grid_->item(r, c);
      // Cells of newly added rows have no item yet. The table owns each item once it is set and
      // deletes it when the row count shrinks.
      if (item == nullptr) {
        item = new QTableWidgetItem;
        grid_->setItem(r, c, item);
      }
      if (item->text() != text) item->setText(text);
    }
  }
  const int width = Pixels(this, held.GridWidthTwips());
  grid_->setFixedWidth(width);
  // Two fifths go to the first column and the rest, less 4 pixels, to the second: a width of 200
  // gives 80 and 116.
  grid_->setColumnWidth(0, width * 2 / 5);
  grid_->setColumnWidth(1, width - width * 2 / 5 - 4);
  const FormControl& cell = held.Control("txtTimeGrid");
  // Back from form rows to table rows. A current row of 0, the heading, becomes -1 and hides the
  // editor, as does a row past the end.
  const int row = held.CurrentRow() - 1;
  const bool visible = cell.visible && row >= 0 && row < count;
  editor_->setVisible(visible);
  // Everything below needs an existing current cell, so a hidden editor ends the refresh here.
  if (!visible) return;
  // First puts the form's top row at the top, then scrolls just enough to show the current cell.
  // In the opposite order the first step could push the current cell out of view again. A top row
  // of 0 is held at table row 0.
  if (QTableWidgetItem* top = grid_->item(std::max(0, held.TopRow() - 1), 0))
    grid_->scrollToItem(top, QAbstractItemView::PositionAtTop);
  grid_->scrollToItem(grid_->item(row, held.CurrentColumn()));
  // Has to follow both scrolls, since the cell's rectangle depends on the scroll position.
  editor_->setGeometry(grid_->visualRect(grid_->model()->index(row, held.CurrentColumn())));
  // setText moves the cursor to the end, so rewriting identical text after each keystroke would
  // make it jump while the user types in the middle.
  if (editor_->text() != Q(cell.text)) editor_->setText(Q(cell.text));
}

bool frmOutputTimesWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Translates Qt keys into the codes CellKeyDown takes: 38 for Up, 40 for Down and 13 for both
    // Return and the keypad's Enter. Zero marks a key that is left to normal handling, such as
    // letters and digits.
    const int code = key == Qt::Key_Up ? 38 : key == Qt::Key_Down ? 40 : key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : 0;
    if (code != 0) {
      platform::RunEntry(this, watched, "KeyDown", platform::EntryKind::Action, [&] {
        held.CellKeyDown(code);
        Refresh();
        editor_->selectAll();
      });
      // Consumes the key, so the line edit does not act on it and Enter does not travel on to the
      // dialog, where it could press a default button.
      return true;
    }
  }
  return FormWindow::eventFilter(watched, event);
}

// ---- the windows of the program ----

TransportWindows::TransportWindows(State& st, QWidget* parent)
    : species(st, parent),
      params(st, parent),
      isotherms(st, parent),
      reactions(st, parent),
      concentrations(st, parent),
      diagnostics(st, parent),
      outputTimes(st, parent),
      soilZone(st, parent),
      ellSoilZone(st, parent),
      sourceZone(st, parent),
      ellSourceZone(st, parent),
      planeSource(st, parent),
      pointSource(st, parent),
      st_(st) {
  // Publishes the concentration window through the shared State, so code that has only the State
  // can reach it. The destructor withdraws the pointer.
  st.windows.concentrationDialog = &concentrations;
  const auto decay = [this] {
    // The page has to be chosen first, because exec blocks until the dialog is closed. Both source
    // windows keep this callback, and it refers to this object through the captured pointer.
    reactions.logic().ShowDecayPageOnly();
    reactions.exec();
  };
  planeSource.logic().showDecayReactions = decay;
  pointSource.logic().showDecayReactions = decay;
}

TransportWindows::~TransportWindows() {
  // Cleared only while it still points to this object's window; if another TransportWindows has
  // since stored its own, that pointer is left alone. The State must still exist at this point, as
  // st_ is a reference.
  if (st_.windows.concentrationDialog == &concentrations) st_.windows.concentrationDialog = nullptr;
}

void TransportWindows::RegisterWith(ElementDialogRegistry& registry) {
  const auto show = [](QDialog& window) {
    // Captures the window itself, not the local parameter, so the callback stays valid after show
    // returns, but only as long as this object lives. The registry must not call it after that.
    return [&window](bool modal) {
      if (modal) {
        // exec returns only when the dialog closes, whereas show returns at once and leaves the
        // window open beside the others.
        window.exec();
      } else {
        window.show();
      }
    };
  };
  // A null first callback means the dialog takes no index: these windows have nothing to set up
  // for a particular item.
  registry.Register("frmTransportSpecies", {nullptr, show(species)});
  registry.Register("frmTransportParams", {nullptr, show(params)});
  registry.Register("frmTransportIsotherms", {nullptr, show(isotherms)});
  registry.Register("frmTransportReactions", {nullptr, show(reactions)});
  registry.Register("frmAssignConc", {nullptr, show(concentrations)});
  registry.Register("frmTransportDiagnostics", {nullptr, show(diagnostics)});
  // The index names the list: 0 the transport output times, any other the flow output times.
  registry.Register("frmOutputTimes",
                    {[this](int index) { outputTimes.logic().setTimesForFlow(index != 0); }, show(outputTimes)});
  const auto area = [&](TransportZoneWindow& window) {
    // Registered under the name the form itself reports, so it need not be repeated here. The
    // index goes to the form through SetIndex, which lets one window serve many items. The inner
    // lambdas refer to the member window, not to this helper, and so may outlast it.
    registry.Register(window.form().FormName(), {[&window](int index) { window.form().SetIndex(index); }, show(window)});
  };
  area(soilZone);
  area(ellSoilZone);
  area(sourceZone);
  area(ellSourceZone);
  area(planeSource);
  area(pointSource);
}

}  // namespace korvane
