/*
 * Lets the user simplify the geometry of one element, with the state and the calculation kept in
 * session_. A caller names the element with SetSimplificationElem and then shows the dialog, and
 * the first show event after that loads the session. The option, convex hull, slider and preview
 * handlers tell the session what happened and then call Refresh, which copies its state back to
 * the widgets. An accepted result closes the dialog through QDialog::accept, while cancelling goes
 * through reject, which also informs the session.
 */
#include "mapwindow/ui/frmSimplify.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

using namespace modSimplify;

// Makes a read-only box that shows "--" until Refresh writes the session's result of the same
// index into it.
QLineEdit* ResultBox(QWidget* parent, int index) {
  auto* box = new QLineEdit(QStringLiteral("--"), parent);
  box->setObjectName(QStringLiteral("txtResults%1").arg(index));
  box->setReadOnly(true);
  return box;
}

}  // namespace

frmSimplify::frmSimplify(State& st, QWidget* parent) : QDialog(parent), session_(st) {
  setWindowTitle(QStringLiteral(" Individual Element Simplification"));
  auto* layout = new QVBoxLayout(this);

  auto* explanation = new QLabel(QStringLiteral(
      "Simplifying the geometry of an element reduces the computational cost of a model by "
      "reducing the number of segments and the corresponding number of unknowns linked to the "
      "element. Element properties are transferred."));
  explanation->setWordWrap(true);
  layout->addWidget(explanation);

  auto* element = new QHBoxLayout;
  element->addWidget(new QLabel(QStringLiteral("Element:")));
  txtElemInfo_ = new QLineEdit;
  txtElemInfo_->setObjectName(QStringLiteral("txtElemInfo"));
  txtElemInfo_->setReadOnly(true);
  element->addWidget(txtElemInfo_, 1);
  auto* cmdZoomToElem = new QPushButton(QStringLiteral("Zoom to Element"));
  cmdZoomToElem->setObjectName(QStringLiteral("cmdZoomToElem"));
  element->addWidget(cmdZoomToElem);
  layout->addLayout(element);

  auto* types = new QGroupBox(QStringLiteral("Simplification Type"));
  auto* typesLayout = new QVBoxLayout(types);
  // Adding the buttons to the group box's layout makes them children of one parent, and Qt then
  // lets only one of them be checked at a time. Position i is also the type number given to the
  // session.
  for (int i = 0; i < kOptionCount; ++i) {
    optType_[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromUtf8(OptionCaption(i)));
    optType_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("optType%1").arg(i));
    typesLayout->addWidget(optType_[static_cast<std::size_t>(i)]);
  }
  chkConvexHull_ = new QCheckBox(QStringLiteral("Simplify Convex Hull of Polygon"));
  chkConvexHull_->setObjectName(QStringLiteral("chkConvexHull"));
  typesLayout->addWidget(chkConvexHull_);
  layout->addWidget(types);

  fraSimpLevel_ = new QGroupBox(QStringLiteral("Simplification Level"));
  fraSimpLevel_->setObjectName(QStringLiteral("fraSimpLevel"));
  auto* level = new QGridLayout(fraSimpLevel_);
  sliSimpLevel_ = new QSlider(Qt::Horizontal);
  sliSimpLevel_->setObjectName(QStringLiteral("sliSimpLevel"));
  sliSimpLevel_->setRange(0, 100);
  // Set before valueChanged is connected, so this starting value does not reach the session.
  sliSimpLevel_->setValue(1);
  // The slider spans columns 0 to 3, and the four captions below take one column each, so "None"
  // stands under its left end and "High" under its right.
  level->addWidget(sliSimpLevel_, 0, 0, 1, 4);
  int column = 0;
  for (const char* caption : {"None", "Low", "Medium", "High"})
    level->addWidget(new QLabel(QString::fromUtf8(caption)), 1, column++);
  level->addWidget(new QLabel(QStringLiteral("Tolerance")), 0, 4);
  txtSimpLevel_ = new QLineEdit(QStringLiteral("100.0"));
  txtSimpLevel_->setObjectName(QStringLiteral("txtSimpLevel"));
  level->addWidget(txtSimpLevel_, 0, 5);
  layout->addWidget(fraSimpLevel_);

  auto* results = new QGroupBox(QStringLiteral("Results"));
  auto* grid = new QGridLayout(results);
  grid->addWidget(new QLabel(QStringLiteral("Original")), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Simplified")), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("# of Vertices:")), 1, 0);
  // The boxes are created in the order of the session's results, which lets Refresh fill them with
  // a plain loop. The named indices are needed only to place them in the grid, and the boxes must
  // exist before that.
  for (int i = 0; i < kResultCount; ++i) txtResults_[static_cast<std::size_t>(i)] = ResultBox(results, i);
  grid->addWidget(txtResults_[kVerticesBefore], 1, 1);
  grid->addWidget(txtResults_[kVerticesAfter], 1, 2);
  // The captions stay empty here, because their text comes from the session in Refresh. Rows 0, 1
  // and 2 go to grid rows 2, 3 and 4, below the headings and the vertex counts, and are named
  // lblResults0, lblResults2 and lblResults4.
  for (int row = 0; row < 3; ++row) {
    lblResults_[static_cast<std::size_t>(row)] = new QLabel;
    lblResults_[static_cast<std::size_t>(row)]->setObjectName(QStringLiteral("lblResults%1").arg(2 * row));
    grid->addWidget(lblResults_[static_cast<std::size_t>(row)], row + 2, 0);
  }
  grid->addWidget(txtResults_[kAreaBefore], 2, 1);
  grid->addWidget(txtResults_[kAreaAfter], 2, 2);
  grid->addWidget(txtResults_[kPerimeterBefore], 3, 1);
  grid->addWidget(txtResults_[kPerimeterAfter], 3, 2);
  grid->addWidget(txtResults_[kGeometricError], 4, 1);
  grid->addWidget(new QLabel(QStringLiteral("LOW ERROR")), 4, 2);
  layout->addWidget(results);

  auto* buttons = new QHBoxLayout;
  auto* cmdPreview = new QPushButton(QStringLiteral("Preview"));
  cmdPreview->setObjectName(QStringLiteral("cmdPreview"));
  QFont bold = cmdPreview->font();
  bold.setBold(true);
  cmdPreview->setFont(bold);
  auto* cmdAccept = new QPushButton(QStringLiteral("Accept"));
  cmdAccept->setObjectName(QStringLiteral("cmdAccept"));
  auto* cmdCancel = new QPushButton(QStringLiteral("Cancel"));
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  // None of these three may become the automatic default button, so Enter in the tolerance box
  // does not preview, accept or cancel.
  for (QPushButton* b : {cmdPreview, cmdAccept, cmdCancel}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);

  for (int i = 0; i < kOptionCount; ++i) {
    platform::ConnectEntry(optType_[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      // A change of option raises toggled twice, once for the button going off and once for the
      // one going on. Only the second is a choice, so the session hears of each change once.
      if (!on) return;
      session_.OptionClicked(i);
      Refresh();
    });
  }
  platform::ConnectEntry(chkConvexHull_, &QCheckBox::clicked, this, [this](bool checked) {
    session_.ConvexHullClicked(checked);
    Refresh();
  });
  platform::ConnectEntry(sliSimpLevel_, &QSlider::valueChanged, this, [this](int value) {
    session_.SliderChanged(value);
    Refresh();
  });
  // No Refresh follows, because it would write the session's text into the box while the user is
  // still typing there. The other widgets catch up at the next Refresh, for example after Preview.
  platform::ConnectEntry(txtSimpLevel_, &QLineEdit::textEdited, this,
                         [this](const QString& text) { session_.ToleranceTextChanged(text.toStdString()); });
  platform::ConnectEntry(cmdZoomToElem, &QPushButton::clicked, this, [this] { session_.ZoomToElement(); });
  platform::ConnectEntry(cmdPreview, &QPushButton::clicked, this, [this] {
    session_.Preview();
    Refresh();
  });
  platform::ConnectEntry(cmdAccept, &QPushButton::clicked, this, [this] {
    // The dialog stays open when the session does not accept. QDialog::accept does not lead
    // through reject, so an accepted result is not followed by session_.Cancel.
    if (session_.Accept()) QDialog::accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &frmSimplify::reject);
}

// Must be called before the dialog is shown for another element. Clearing loaded_ makes the next
// show event load the session again, and it is cleared whatever the session returns.
bool frmSimplify::SetSimplificationElem(int typeId, int index) {
  loaded_ = false;
  return session_.SetSimplificationElem(typeId, index);
}

void frmSimplify::showEvent(QShowEvent* event) {
  // A window can get several show events, for example when it is restored after being minimised.
  // Only the first one for an element loads, so the user's choices survive the later ones.
  if (!loaded_) {
    // Set before the loading starts, so that a show event arriving in the meantime does not start
    // it a second time.
    loaded_ = true;
    platform::RunEntry(this, "Form_Load", [this] {
      session_.Load();
      Refresh();
    });
  }
  QDialog::showEvent(event);
}

// Cancel, Escape and the close box all end here, since QDialog sends the last two to this virtual
// method. The session is cancelled before the dialog closes.
void frmSimplify::reject() {
  platform::RunEntry(this, "Form_QueryUnload", [this] { session_.Cancel(); });
  QDialog::reject();
}

// Writes the session's state to all the widgets that depend on it. It must not set off the
// handlers that call it, or each would run again from within its own update, so signals are
// blocked where setting a value would raise a connected one.
void frmSimplify::Refresh() {
  txtElemInfo_->setText(QString::fromStdString(session_.ElementText()));
  lblResults_[0]->setText(QString::fromStdString(session_.AreaLabel()));
  lblResults_[1]->setText(QString::fromStdString(session_.PerimeterLabel()));
  lblResults_[2]->setText(QString::fromStdString(session_.ErrorLabel()));
  for (int i = 0; i < kOptionCount; ++i) {
    QRadioButton* option = optType_[static_cast<std::size_t>(i)];
    // Blocks only the button being set. Going from type 2 to 0, checking button 0 makes Qt switch
    // off button 2, whose toggled(false) still arrives and is dropped by the handler's test.
    const QSignalBlocker block(option);
    option->setVisible(session_.OptionVisible(i));
    option->setEnabled(session_.OptionEnabled(i));
    option->setChecked(session_.SimplificationType() == i);
  }
  {
    const QSignalBlocker block(chkConvexHull_);
    chkConvexHull_->setVisible(session_.ConvexHullVisible());
    chkConvexHull_->setEnabled(session_.ConvexHullEnabled());
    chkConvexHull_->setChecked(session_.ConvexHullChecked());
  }
  fraSimpLevel_->setEnabled(session_.LevelEnabled());
  {
    // Without the block, a changed value would go to SliderChanged as if the user had moved the
    // slider.
    const QSignalBlocker block(sliSimpLevel_);
    sliSimpLevel_->setValue(session_.SliderValue());
  }
  // Needs no block, as setText raises textChanged but not textEdited, the signal connected here.
  txtSimpLevel_->setText(QString::fromStdString(session_.ToleranceText()));
  txtSimpLevel_->setEnabled(session_.ToleranceTextEnabled());
  for (int i = 0; i < kResultCount; ++i)
    txtResults_[static_cast<std::size_t>(i)]->setText(
        QString::fromStdString(session_.Results()[static_cast<std::size_t>(i)]));
}

}  // namespace korvane
