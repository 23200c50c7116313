/*
 * Lays out the geologic media window and runs it as a modal dialog for editing or importing. The
 * held form keeps the state and the answer, while the widgets mirror it: a selected row goes to
 * the held form, and Refresh brings the form's items and selection back. Each public entry first
 * puts the held form into its mode, then runs the dialog, and an import reads its result from the
 * form only after closing.
 */
#include "xsection/ui/frmGMDatabaseWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

// Builds numbered control names: "txtCond" and 3 give "txtCond3".
std::string Name(const char* base, int i) { return base + std::to_string(i); }

}  // namespace

frmGMDatabaseWindow::frmGMDatabaseWindow(State& st, QWidget* parent) : FormHolder(st), FormWindow(held, parent) {
  auto* outer = new QGridLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(List("cmbDatabase"));
  list_ = new QListWidget(this);
  list_->setMinimumWidth(180);
  Track("lstMedia", list_);
  platform::ConnectEntry(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Qt reports row -1 when the list has no current item; ignoring it leaves the held selection
    // alone.
    if (row < 0) return;
    held.SelectItem("lstMedia", row);
    AfterEvent();
  });
  left->addWidget(list_, 1);
  left->addWidget(Button("cmdOpenInExcel"));
  outer->addLayout(left, 0, 0, 2, 1);

  QGroupBox* media = Frame("fraMedia");
  auto* ml = new QVBoxLayout(media);
  QGroupBox* name = Frame("fraName");
  (new QHBoxLayout(name))->addWidget(Box("txtName"));
  ml->addWidget(name);
  QGroupBox* properties = Frame("fraProperties");
  auto* pl = new QGridLayout(properties);
  // One property frame: three rows of label, box and (for units) the calculator picture.
  const auto frame = [&](const char* frameName, const char* label, const char* box, const char* picture, int first) {
    // The rows are numbered from first, so two frames can share the same name roots: Frame1 takes
    // txtCond0 to txtCond2 and fraVertCond takes txtCond3 to txtCond5.
    QGroupBox* f = Frame(frameName);
    auto* fl = new QGridLayout(f);
    for (int r = 0; r < 3; ++r) {
      fl->addWidget(Label(Name(label, first + r)), r, 0);
      fl->addWidget(Box(Name(box, first + r)), r, 1);
      if (picture != nullptr) fl->addWidget(Picture(Name(picture, first + r), "="), r, 2);
    }
    return f;
  };
  pl->addWidget(frame("Frame1", "lblCond", "txtCond", "picUC", 0), 0, 0);
  pl->addWidget(frame("fraPoro", "lblPoro", "txtPoro", nullptr, 0), 0, 1);
  pl->addWidget(frame("fraVertCond", "lblCond", "txtCond", "picUC", 3), 1, 0);
  pl->addWidget(frame("fraSpecificStorage", "lblStor", "txtStor", "picUCstor", 0), 1, 1);
  ml->addWidget(properties);
  QGroupBox* description = Frame("fraDescription");
  (new QHBoxLayout(description))->addWidget(Box("txtDescription"));
  ml->addWidget(description);
  QGroupBox* source = Frame("fraSource");
  (new QHBoxLayout(source))->addWidget(Box("txtSource"));
  ml->addWidget(source);
  auto* row1 = new QHBoxLayout;
  for (const char* b : {"cmdNewMedia", "cmdCopyMedia", "cmdDelete"}) row1->addWidget(Button(b));
  ml->addLayout(row1);
  auto* row2 = new QHBoxLayout;
  for (const char* b : {"cmdAddToMaster", "cmdImportFromFile"}) row2->addWidget(Button(b));
  row2->addStretch();
  ml->addLayout(row2);
  outer->addWidget(media, 0, 1);

  auto* bottom = new QHBoxLayout;
  QLabel* directions = Label("lblDirections");
  directions->setStyleSheet("color: magenta; font-weight: bold;");
  bottom->addWidget(directions, 1);
  // The loop at the end finds this button by its object name, so it must be created before that
  // and keep the name.
  bottom->addWidget(Button("cmdCancel"));
  QPushButton* ok = Button("cmdOK");
  // Makes Enter press OK in the dialog.
  ok->setDefault(true);
  bottom->addWidget(ok);
  outer->addLayout(bottom, 1, 1);
  // OK and Cancel set the answer, then close (the closing rules may keep the window open).
  for (QPushButton* b : {ok, findChild<QPushButton*>("cmdCancel")})
    platform::ConnectEntry(b, &QPushButton::clicked, this, [this] { done(held.Accepted ? Accepted : Rejected); });
}

void frmGMDatabaseWindow::Refresh() {
  FormWindow::Refresh();
  setWindowTitle(QString::fromStdString(held.WindowCaption()));
  const FormControl& c = held.Control("lstMedia");
  // Filling the list and setting its row would otherwise fire currentRowChanged and come back as a
  // user's selection.
  const QSignalBlocker block(list_);
  QStringList items;
  for (const std::string& item : c.items) items << QString::fromStdString(item);
  QStringList shown;
  for (int i = 0; i < list_->count(); ++i) shown << list_->item(i)->text();
  // The list is rebuilt only when its texts differ, so an ordinary refresh does not throw away and
  // recreate the items.
  if (items != shown) {
    list_->clear();
    list_->addItems(items);
  }
  // Set even when the texts are unchanged, because the held selection may have moved by itself.
  list_->setCurrentRow(c.value);
}

void frmGMDatabaseWindow::EditDatabase() {
  held.BeginEditing();
  exec();
}

// The dialog's result code is not used: the held form decides between the chosen medium's value
// and defaultValue, so BeginImport must come before exec and ImportedValue after it.
double frmGMDatabaseWindow::ImportFromGMDB(double defaultValue, int property) {
  held.BeginImport(property);
  exec();
  return held.ImportedValue(defaultValue);
}

bool frmGMDatabaseWindow::ImportAllFromGMDB(Medium& medium) {
  held.BeginImport(0);
  exec();
  // Starts as false, so the import counts as done only if the held form says so; callers should
  // check the result before using medium.
  bool ok = false;
  held.ImportedMedium(medium, ok);
  return ok;
}

}  // namespace korvane
