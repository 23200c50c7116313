/*
 * Shows the model creation wizard as a stack of pages driven by the step kept in the program
 * state. The buttons call functions of the frmCreationWizard namespace, which work on that state,
 * and ShowPage then copies the state back into the widgets. Start loads a new run and Return
 * brings a loaded one back; both go through Activate, which sizes, places and shows the window.
 * Buttons that send the user to the map hide the window instead. Closing a loaded window runs
 * Leave, and after that Return does nothing until the next Start.
 */
#include "workspace/ui/frmCreationWizardWindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/windowplacement.h"
#include "state/state.h"
#include "workspace/frmCreationWizard.h"
#include "workspace/frmModelProperties.h"
#include "workspace/ui/logo.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

using namespace frmCreationWizard;

// The second title and discussion are null on pages with a single section. MakePage reads them
// only for pages 1 and 3, so a page that gains a second section needs both texts here.
struct PageText {
  const char* titles[2];
  const char* discussion[2];
};

// The entry at page - 1 belongs to that page, so the order must match the cases of MakePage: the
// third entry, with the text on uniform flow, serves case 3.
const PageText kPageTexts[frmCreationWizard::kPages] = {
    {{"Start: Choose a Name and Location", "Specify Units"},
     {"Welcome to the model creation wizard. Please choose a name and location for your new groundwater model.",
      "These units should be consistent with those of the basemaps and DEMs you wish to use."}},
    {{"Step 1: Import Maps/Specify Units", nullptr},
     {"The first step to developing a site model is to import base maps and topographic maps (if available). "
      "Korvane can import maps in *.bna (Atlas Boundary) format. These can be converted from ESRI(tm) Shapefiles "
      "(*.shp) using the included utility Pellock.exe, available from the file menu. The units of these maps (e.g. "
      "meters) should be the same as in the rest of the model. Also, all map coordinates (including the DEM file), "
      "must be in the same coordinate system.",
      nullptr}},
    {{"Step 2: Edit Aquifer Properties", "Step 3: Add Uniform Flow"},
     {"The background aquifer properties include the conductivity, porosity, thickness, and base elevation. These "
      "background properties should represent your best estimate of these values for your model domain. These "
      "background properties may always be modified later. HINT: If your domain is unconfined, assign a very large "
      "thickness.",
      "Uniform flow may be used to represent an overall gradient of head in your domain. If you choose not to "
      "include distant hydrogeologic features, their influence may be replicated with this simple uni-directional "
      "flow."}},
    {{"Step 4: Add Hydrogeologic Features", nullptr},
     {"With Korvane, hydrogeologic features are represented as \"elements\". These elements include rivers, "
      "pumping wells, zones of different conductivity, and zones of recharge. Use the left toolbar to choose "
      "elements and draw them on the screen. Instructions on how to draw and how to edit properties are shown at "
      "the bottom of the screen and in the help file. When finished, press the wizard button in the bottom left "
      "corner to return back to the wizard.",
      nullptr}},
    {{"Step 4: Check Model Quality", nullptr},
     {"Korvane has a robust model quality checker, which will make sure that everything is in working order. By "
      "default, the model is checked every time you solve, but it is a good habit to check manually.",
      nullptr}},
    {{"Step 5: Solve Model", nullptr},
     {"The Next step is to solve the model, insuring that all of our boundary conditions (provided by the "
      "elements) are met. The solution process is iterative, and its is convergence is displayed in the graph on "
      "the screen. You may choose which engine (Ferrow, Tovel, or TimML) you wish to use to solve the model. The "
      "precision level determines how well the boundary conditions are met, but high precision slows down the "
      "process.",
      nullptr}},
    {{"Step 6: Create Contour Grids", nullptr},
     {"The Next step is to choose the output plotting area (for head, stream function, and leakage). This is use "
      "with the \"choose grid window\" button. Then simply hit the \"Grid Contours\" button on this form. This "
      "merely creates the contours, but does not display them.",
      nullptr}},
    {{"Step 7: Review your model, iterate", nullptr},
     {"To view your model output, check the model output you would like to view, then hit the \"Display\" button. "
      "Your model may continuously be edited, re-solved, and re-plotted until it is satisfactory for your needs.",
      nullptr}},
};

// The element buttons: type, tool tip, and their place in the grid of three by three.
struct ElementButton {
  // Goes to CreateElement and also picks the icon, the object name and the slot in cmdElems_.
  int type;
  const char* tip;
  int row, column;
};
// The types 1 to 9 appear once each, in the order of the grid and not by number: type 4 sits in
// row 0, column 1.
constexpr ElementButton kElements[] = {
    {1, "Create River Element", 0, 0},          {4, "Create Lake Element", 0, 1},
    {6, "Create Recharge/Leakage Zone Element", 0, 2}, {2, "Create Inhomogeneity Element", 1, 0},
    {7, "Create Circular Inhomogeneity Element", 1, 1}, {5, "Create Thin Inhomogeneity Element", 1, 2},
    {3, "Create Well Element", 2, 0},           {9, "Create Horizontal Well Element", 2, 1},
    {8, "Create Normal-Discharge Specified Element", 2, 2}};

// A small picture of each element type for its button.
QIcon ElementIcon(int type) {
  // The coordinates of the shapes below are laid out for 24 by 24 pixels, which is also the icon
  // size that MakePage sets, so the pictures are not scaled.
  QPixmap pixmap(24, 24);
  // A new pixmap has undefined content, so it is filled before anything is drawn on it.
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor blue(0, 0, 255), purple(110, 0, 110), magenta(255, 0, 255), cyan(0, 160, 160);
  switch (type) {
    case 1: p.setPen(QPen(blue, 2)); p.drawPolyline(QPolygon({{2, 20}, {8, 12}, {15, 14}, {22, 4}})); break;
    case 2: p.setPen(QPen(purple, 2)); p.drawPolygon(QPolygon({{3, 6}, {20, 3}, {21, 19}, {6, 21}})); break;
    case 3: p.setPen(QPen(magenta, 2)); p.setBrush(magenta); p.drawEllipse(QPoint(12, 12), 4, 4); break;
    case 4: p.setPen(QPen(blue, 2)); p.setBrush(QColor(160, 190, 255)); p.drawPolygon(QPolygon({{4, 8}, {18, 4}, {21, 16}, {8, 20}})); break;
    case 5: p.setPen(QPen(purple, 3)); p.drawLine(4, 20, 20, 4); break;
    case 6: p.setPen(QPen(cyan, 2)); p.setBrush(QColor(200, 255, 255)); p.drawRect(4, 4, 16, 16); break;
    case 7: p.setPen(QPen(purple, 2)); p.drawEllipse(QPoint(12, 12), 9, 9); break;
    case 8: p.setPen(QPen(QColor(197, 27, 198), 2)); p.drawLine(3, 12, 21, 12); p.drawLine(12, 4, 12, 12); break;
    case 9: p.setPen(QPen(magenta, 2)); p.drawLine(3, 12, 21, 12); p.setBrush(magenta); p.drawEllipse(QPoint(3, 12), 2, 2); break;
    // An unknown type leaves a plain white icon.
    default: break;
  }
  return QIcon(pixmap);
}

QLabel* Title(QWidget* parent, const char* text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName("lblTitle");
  QFont font = label->font();
  // The bold flag is set on a copy of the label's font, which has no effect until it is handed
  // back with setFont.
  font.setBold(true);
  label->setFont(font);
  return label;
}

QLabel* Discussion(QWidget* parent, const char* text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName("lblDiscussion");
  label->setWordWrap(true);
  return label;
}

// button() finds a button by the object name given here, so the name must be unique within the
// window.
QPushButton* PageButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

// Builds all pages up front, so the widgets that ShowPage fills, such as optEngine_ and
// txtModelName_, exist whichever page is current. The window stays hidden until Start or Return
// shows it.
frmCreationWizardWindow::frmCreationWizardWindow(State& st, QWidget* parent)
    : QWidget(parent, Qt::Tool), state_(st) {
  // A tool window of the program's frame: it stays in front of the frame, also when a dialog
  // that one of its pages opened closes.
  setObjectName("frmCreationWizard");
  setWindowTitle(" Model Creation Wizard");
  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  picWizard_ = new QLabel(this);
  picWizard_->setObjectName("picWizard");
  picWizard_->setPixmap(KorvaneLogo(150, 230));
  picWizard_->setAlignment(Qt::AlignTop);
  body->addWidget(picWizard_);
  pages_ = new QStackedWidget(this);
  // The pages are added in order, which makes the stack index page - 1; frame() and ShowPage rely
  // on this.
  for (int page = 1; page <= kPages; ++page) pages_->addWidget(MakePage(page));
  body->addWidget(pages_, 1);
  layout->addLayout(body, 1);
  auto* buttons = new QHBoxLayout;
  cmdBack_ = PageButton(this, "cmdBack", "<< Back");
  cmdForward_ = PageButton(this, "cmdForward", "Next >>");
  cmdCancel_ = PageButton(this, "cmdCancel", "Cancel");
  buttons->addStretch();
  buttons->addWidget(cmdBack_);
  buttons->addWidget(cmdForward_);
  buttons->addWidget(cmdCancel_);
  layout->addLayout(buttons);

  // Back and Next receive only the state and not the window, so each handler has to call ShowPage
  // afterwards to make the new step visible.
  platform::ConnectEntry(cmdBack_, &QPushButton::clicked, this, [this] {
    Back(state_);
    ShowPage();
  });
  platform::ConnectEntry(cmdForward_, &QPushButton::clicked, this, [this] {
    Next(state_);
    ShowPage();
  });
  // close() leads to closeEvent, so Cancel ends the run in the same way as closing the window from
  // its title bar.
  platform::ConnectEntry(cmdCancel_, &QPushButton::clicked, this, [this] { close(); });
}

// Pages are counted from 1, while the texts and object names are counted from 0: page 3 takes
// kPageTexts[2] and is named "fraDirections2".
QWidget* frmCreationWizardWindow::MakePage(int page) {
  const PageText& text = kPageTexts[page - 1];
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QString("fraDirections%1").arg(page - 1));
  auto* v = new QVBoxLayout(frame);
  v->addWidget(Title(frame, text.titles[0]));
  v->addWidget(Discussion(frame, text.discussion[0]));
  // Used for buttons whose action may change what the page shows, so ShowPage follows the action.
  // The action is captured by value because the handler outlives this call of MakePage.
  const auto connectAction = [this](QAbstractButton* button, auto action) {
    platform::ConnectEntry(button, &QAbstractButton::clicked, this, [this, action] {
      action();
      ShowPage();
      // A page's dialog has closed: the wizard, unless a page hid it for the map, comes back
      // to the front.
      if (isVisible()) {
        raise();
        activateWindow();
      }
    });
  };
  switch (page) {
    case 1: {
      auto* grid = new QGridLayout;
      auto* lblName = new QLabel("Name:", frame);
      lblName->setObjectName("lblModProp");
      txtModelName_ = new QLineEdit(frame);
      txtModelName_->setObjectName("txtModelName");
      auto* lblFolder = new QLabel("Location (folder above model folder):", frame);
      lblFolder->setObjectName("lblFolderAbove");
      txtFolderAbove_ = new QLineEdit(frame);
      txtFolderAbove_->setObjectName("txtFolderAbove");
      // The folder changes only through the button beside it; ShowPage then fills this field from
      // FolderAbove.
      txtFolderAbove_->setReadOnly(true);
      cmdFolder_ = new QToolButton(frame);
      cmdFolder_->setObjectName("cmdFolder");
      cmdFolder_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
      grid->addWidget(lblName, 0, 0);
      grid->addWidget(txtModelName_, 0, 1, 1, 2);
      grid->addWidget(lblFolder, 1, 0, 1, 3);
      grid->addWidget(txtFolderAbove_, 2, 0, 1, 2);
      grid->addWidget(cmdFolder_, 2, 2);
      v->addLayout(grid);
      v->addWidget(Title(frame, text.titles[1]));
      v->addWidget(Discussion(frame, text.discussion[1]));
      auto* units = new QGridLayout;
      auto* lblUnits = new QLabel("Length Units:", frame);
      lblUnits->setObjectName("lblUnits");
      cmbLengthUnits_ = new QComboBox(frame);
      cmbLengthUnits_->setObjectName("cmbLengthUnits");
      // The position goes to ChooseLengthUnit, and ShowPage gets it back through LengthPosition,
      // so a position is not taken to equal the number in the record.
      cmbLengthUnits_->addItems({"(none)", "meters", "feet"});
      cmbTimeUnits_ = new QComboBox(frame);
      cmbTimeUnits_->setObjectName("cmbTimeUnits");
      // ShowPage uses the record's TimeUnit directly as the position in this box, so the order of
      // the items must follow those numbers: 2 shows "days".
      cmbTimeUnits_->addItems({"(none)", "years", "days", "hours", "minutes", "seconds"});
      units->addWidget(lblUnits, 0, 0);
      units->addWidget(cmbLengthUnits_, 0, 1);
      units->addWidget(new QLabel("Time Units:", frame), 1, 0);
      units->addWidget(cmbTimeUnits_, 1, 1);
      v->addLayout(units);
      // textEdited is emitted only for typing, so the setText call in ShowPage does not reach
      // SetName.
      platform::ConnectEntry(txtModelName_, &QLineEdit::textEdited, this,
                             [this](const QString& name) { SetName(state_, name.toStdString()); });
      connectAction(cmdFolder_, [this] { ChooseFolder(state_); });
      // activated reports only a choice by the user, so ShowPage can set both unit boxes without
      // writing to the model.
      platform::ConnectEntry(cmbLengthUnits_, &QComboBox::activated, this,
                             [this](int position) { ChooseLengthUnit(state_, position); });
      platform::ConnectEntry(cmbTimeUnits_, &QComboBox::activated, this,
                             [this](int position) { ChooseTimeUnit(state_, position); });
      break;
    }
    case 2: {
      auto* basemap = PageButton(frame, "cmdImportBasemap", "Import Base Map(s)");
      auto* dem = PageButton(frame, "cmdImportDEM", "Import DEM");
      v->addWidget(basemap);
      v->addWidget(dem);
      connectAction(basemap, [this] { ImportBasemap(state_); });
      connectAction(dem, [this] { frmCreationWizard::ImportDEM(state_); });
      break;
    }
    case 3: {
      auto* aquifer = PageButton(frame, "cmdEditAquiferProp", "Edit Aquifer Properties");
      v->addWidget(aquifer);
      v->addWidget(Title(frame, text.titles[1]));
      v->addWidget(Discussion(frame, text.discussion[1]));
      auto* flow = PageButton(frame, "cmdUnifFlow", "Edit Uniform flow");
      v->addWidget(flow);
      connectAction(aquifer, [this] { EditAquifer(state_); });
      connectAction(flow, [this] { EditUniformFlow(state_); });
      break;
    }
    case 4: {
      auto* fraCreate = new QGroupBox("Create Elements", frame);
      fraCreate->setObjectName("fraCreate");
      auto* grid = new QGridLayout(fraCreate);
      for (const ElementButton& e : kElements) {
        auto* button = new QToolButton(fraCreate);
        button->setObjectName(QString("cmdElems%1").arg(e.type));
        button->setToolTip(e.tip);
        button->setIcon(ElementIcon(e.type));
        button->setIconSize(QSize(24, 24));
        cmdElems_[e.type] = button;
        grid->addWidget(button, e.row, e.column);
        // The handler runs long after the loop has ended, so it captures a copy of the number.
        const int type = e.type;
        platform::ConnectEntry(button, &QToolButton::clicked, this, [this, type] {
          // Not connected through connectAction: the user now draws on the map, so the wizard
          // hides instead of refreshing. It keeps its step, and Return brings it back to this
          // page.
          CreateElement(state_, type);
          hide();
        });
      }
      auto* edit = PageButton(frame, "cmdEditElements", "Edit Elements");
      auto* row = new QHBoxLayout;
      row->addWidget(fraCreate);
      row->addWidget(edit, 0, Qt::AlignBottom);
      v->addLayout(row);
      platform::ConnectEntry(edit, &QPushButton::clicked, this, [this] {
        // Editing also takes place outside the wizard, so the window hides here as it does for the
        // element buttons.
        EditElements(state_);
        hide();
      });
      break;
    }
    case 5: {
      auto* check = PageButton(frame, "cmdCheckModelQuality", "Check Model Quality");
      v->addWidget(check);
      // checkInput is read when the button is pressed, not when the page is built, so a later
      // change to it takes effect.
      connectAction(check, [this] { CheckModelQuality(state_, state_.checkInput); });
      break;
    }
    case 6: {
      auto* row = new QHBoxLayout;
      auto* frameEngine = new QGroupBox("Engine", frame);
      frameEngine->setObjectName("frameEngine");
      auto* ev = new QVBoxLayout(frameEngine);
      auto* group = new QButtonGroup(frameEngine);
      // The index in this list is the button's id and the number passed to ChooseEngine.
      // kEngineOptions in ShowPage must keep the same order.
      const char* engines[] = {"Ferrow", "Tovel", "TimML"};
      for (int i = 0; i < 3; ++i) {
        optEngine_[i] = new QRadioButton(engines[i], frameEngine);
        optEngine_[i]->setObjectName(QString("optEngine%1").arg(i));
        group->addButton(optEngine_[i], i);
        ev->addWidget(optEngine_[i]);
        // clicked is not emitted by setChecked, so marking an option from code does not choose an
        // engine.
        platform::ConnectEntry(optEngine_[i], &QRadioButton::clicked, this, [this, i] { ChooseEngine(state_, i); });
      }
      // Only a starting mark; ShowPage moves it to the engine of the model.
      optEngine_[0]->setChecked(true);
      auto* framePrec = new QGroupBox("Default Precision", frame);
      framePrec->setObjectName("framePrec");
      auto* pv = new QVBoxLayout(framePrec);
      sliPrecision_ = new QSlider(Qt::Vertical, framePrec);
      sliPrecision_->setObjectName("sliPrecision");
      // A vertical slider has its minimum at the bottom unless it is inverted, as it is below. So
      // 1 stands beside "Low" and 5 beside "High".
      sliPrecision_->setRange(1, 5);
      sliPrecision_->setInvertedAppearance(true);  // "Low" at the top, "High" at the bottom
      // Set before the handler is connected, so building the page does not call SetPrecision.
      sliPrecision_->setValue(3);
      sliPrecision_->setTickPosition(QSlider::TicksRight);
      pv->addWidget(new QLabel("Low", framePrec));
      pv->addWidget(sliPrecision_, 0, Qt::AlignHCenter);
      pv->addWidget(new QLabel("High", framePrec));
      // valueChanged is emitted for changes made by code too, so filling_ separates the user's
      // move from the refresh in ShowPage.
      platform::ConnectEntry(sliPrecision_, &QSlider::valueChanged, this, [this](int value) {
        if (!filling_) SetPrecision(state_, value);
      });
      auto* solve = PageButton(frame, "cmdSolve", "Solve Model");
      row->addWidget(frameEngine);
      row->addWidget(framePrec);
      row->addWidget(solve, 0, Qt::AlignBottom);
      v->addLayout(row);
      connectAction(solve, [this] { frmCreationWizard::Solve(state_); });
      break;
    }
    case 7: {
      auto* row = new QHBoxLayout;
      auto* window = new QToolButton(frame);
      window->setObjectName("cmdGridWindow");
      window->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
      auto* label2 = new QLabel("Choose Contour Plotting Window (default to entire window)", frame);
      label2->setObjectName("Label2");
      label2->setWordWrap(true);
      row->addWidget(window);
      row->addWidget(label2, 1);
      v->addLayout(row);
      auto* contours = PageButton(frame, "cmdGridContours", "Grid Contours");
      v->addWidget(contours);
      platform::ConnectEntry(window, &QToolButton::clicked, this, [this] {
        // Hidden before the choice of the window begins. connectAction is not used, as there is
        // nothing to refresh until the user comes back.
        hide();
        ChooseGridWindow(state_);
      });
      connectAction(contours, [this] { GridContours(state_); });
      break;
    }
    // A page without a case of its own, such as the last one, has no controls and shows just the
    // picture under its text.
    default: {
      auto* picDisplay = new QLabel(frame);
      picDisplay->setObjectName("picDisplay");
      picDisplay->setPixmap(KorvaneLogo(120, 80));
      v->addWidget(picDisplay);
      break;
    }
  }
  // The stretch takes the spare height, which keeps the controls together at the top of the page.
  v->addStretch();
  return frame;
}

// Searches the children at all depths, so buttons inside a page are found too. The result is null
// when no button has the name.
QAbstractButton* frmCreationWizardWindow::button(const char* name) const { return findChild<QAbstractButton*>(name); }

// The step is kept in the state and not in the window, so a change made by Back or Next is seen
// here at once.
int frmCreationWizardWindow::page() const { return state_.forms.creationWizard.Step; }

// Gives null for a page number outside the stack.
QWidget* frmCreationWizardWindow::frame(int page) const { return pages_->widget(page - 1); }

// Load runs for each new run, while Return skips it and so keeps the step and entries. The flag is
// set only after Load, so if Load throws on a window not yet loaded, Return and closeEvent still
// have nothing to act on.
void frmCreationWizardWindow::Start() {
  frmCreationWizard::Load(state_);
  loaded_ = true;
  Activate();
}

void frmCreationWizardWindow::Return() {
  // Without a loaded run, for example after Cancel, there is nothing to come back to.
  if (!loaded_) return;
  Activate();
}

void frmCreationWizardWindow::Activate() {
  frmCreationWizard::Activate(state_);
  const int dpi = logicalDpiX();
  // An inch has 1440 twips, so at 96 dpi 6270 and 4680 twips are 418 and 312 pixels. With the
  // added margins the window becomes 538 by 352.
  resize(platform::TwipsToPixels(6270, dpi) + 120, platform::TwipsToPixels(4680, dpi) + 40);
  // The widgets are refreshed and the window is placed before show(), so it does not appear with
  // the old page or in the old position.
  ShowPage();
  platform::PlaceOnScreen(*this, parentWidget());
  show();
  raise();
  activateWindow();
}

// Copies the state into the widgets, including those of pages not in view, and may be called at
// any step. The name and the units are the exception: they are filled only on page 1.
void frmCreationWizardWindow::ShowPage() {
  const CreationWizardState& w = state_.forms.creationWizard;
  // Steps count from 1 and the stack from 0, so step 1 shows index 0.
  pages_->setCurrentIndex(w.Step - 1);
  cmdBack_->setEnabled(BackEnabled(state_));
  cmdForward_->setEnabled(ForwardEnabled(state_));
  cmdCancel_->setText(QString::fromStdString(CancelCaption(state_)));
  // Index 2 is the TimML option in the order set by MakePage.
  optEngine_[2]->setVisible(TimMLOptionVisible(state_));
  // The option of the model's engine: a new model's engine depends on the engines installed.
  constexpr int kEngineOptions[] = {Engine::Ferrow, Engine::Tovel, Engine::TimML};
  // Checking one option clears the others through the button group. An engine that is not in the
  // list leaves the mark where it was.
  for (int i = 0; i < 3; ++i)
    if (kEngineOptions[i] == state_.model.Solution.Engine) optEngine_[i]->setChecked(true);
  // setValue emits valueChanged when the value differs; without the flag the handler would call
  // SetPrecision during a mere refresh.
  filling_ = true;
  sliPrecision_->setValue(w.Precision);
  filling_ = false;
  txtFolderAbove_->setText(QString::fromStdString(w.FolderAbove));
  // There may be no active model, in which case the name and unit fields keep what they show.
  if (const ModelRecord* record = state_.workspace.ActiveModel(); record != nullptr && w.Step == 1) {
    // setText moves the cursor and clears the undo history, so a field that already holds the name
    // is left alone.
    if (txtModelName_->text().toStdString() != record->Name) txtModelName_->setText(QString::fromStdString(record->Name));
    cmbLengthUnits_->setCurrentIndex(frmModelProperties::LengthPosition(record->LengthUnit));
    cmbTimeUnits_->setCurrentIndex(record->TimeUnit);
  }
}

void frmCreationWizardWindow::closeEvent(QCloseEvent* event) {
  // A window that was never started, or has already been left, closes without running Leave, so
  // one run is ended only once.
  if (loaded_) platform::RunEntry(this, "Form_Unload", [this] { Leave(); });
  QWidget::closeEvent(event);
}

void frmCreationWizardWindow::Leave() {
  // Unloading: the next start from the File menu begins at page 1 again.
  loaded_ = false;
  // loaded_ is already false at this point, so a further close while Close runs does not enter
  // Leave again.
  frmCreationWizard::Close(state_);
}

}  // namespace korvane
