/*
 * Binds the rows of the dialog to the model's list of additional commands by position: row i
 * stands for entry i. The constructor builds the rows and connects their handlers, which write
 * into the list. ShowLine fills and enables a row that has an entry, and ClearRow blanks and
 * disables one that has none. Both raise filling_ while they change the text, so that the text
 * handler does not take it for typing.
 */
#include "workspace/ui/frmAdditionalCommandsWindow.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "modelfile/modAdditionalCommands.h"
#include "state/state.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

// The position in this list is the number kept in Placement, so the order must not change: 2 means
// "Transport Input Preface".
const QStringList kPlacements{"Flow Input Preface", "Flow Input Body", "Transport Input Preface",
                              "Transport Input Body"};

}  // namespace

frmAdditionalCommandsWindow::frmAdditionalCommandsWindow(State& st, QWidget* parent) : QDialog(parent), state_(st) {
  setObjectName("frmSettings_AdditionalCommands");
  setWindowTitle(" Additional Input File Commands");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  auto* table = new QWidget(scroll);
  auto* grid = new QGridLayout(table);
  grid->setVerticalSpacing(2);
  scroll->setWidget(table);
  layout->addWidget(scroll, 1);

  const std::vector<AdditionalCommand>& lines = state_.model.AdditionalCommands;
  const int count = static_cast<int>(lines.size());
  // A longer list gets a row for each entry, so twelve entries give twelve rows; a shorter one is
  // padded with blank rows.
  const int rowCount = std::max(count, modAdditionalCommands::kDialogRows);
  for (int i = 0; i < rowCount; ++i) {
    Row row{new QCheckBox(table), new QLineEdit(table), new QComboBox(table)};
    row.check->setObjectName(QString("chkCommand%1").arg(i));
    row.text->setObjectName(QString("txtCommand%1").arg(i));
    row.placement->setObjectName(QString("cmbCommand%1").arg(i));
    row.placement->addItems(kPlacements);
    row.text->setMinimumWidth(360);
    grid->addWidget(row.check, i, 0);
    grid->addWidget(row.text, i, 1);
    grid->addWidget(row.placement, i, 2);
    // Stored before the ShowLine or ClearRow call below, since both look the row up in rows_.
    rows_.push_back(row);
    // textChanged is also emitted by setText, hence the test of filling_. The entry is looked up
    // by index at each change because the list grows and shrinks while the dialog is open.
    platform::ConnectEntry(row.text, &QLineEdit::textChanged, this, [this, i](const QString& text) {
      auto& list = state_.model.AdditionalCommands;
      if (!filling_ && i < static_cast<int>(list.size())) list[static_cast<std::size_t>(i)].Text = text.toStdString();
    });
    // clicked comes only from the user, not from setChecked, so this handler needs no filling_
    // test. The same holds for activated on the placement box.
    platform::ConnectEntry(row.check, &QCheckBox::clicked, this, [this, i](bool checked) {
      auto& list = state_.model.AdditionalCommands;
      if (i < static_cast<int>(list.size())) list[static_cast<std::size_t>(i)].Enabled = checked;
    });
    platform::ConnectEntry(row.placement, &QComboBox::activated, this, [this, i](int item) {
      auto& list = state_.model.AdditionalCommands;
      if (i < static_cast<int>(list.size())) list[static_cast<std::size_t>(i)].Placement = item;
    });
    if (i < count) ShowLine(i);
    else ClearRow(i, 0);
  }

  auto* buttons = new QHBoxLayout;
  cmdAddLine_ = new QPushButton("Add Command", this);
  cmdAddLine_->setObjectName("cmdAddLine");
  cmdRemove_ = new QPushButton("Remove Command", this);
  cmdRemove_->setObjectName("cmdRemove");
  cmdOK_ = new QPushButton("OK", this);
  cmdOK_->setObjectName("cmdOK");
  buttons->addWidget(cmdAddLine_);
  buttons->addWidget(cmdRemove_);
  buttons->addStretch();
  buttons->addWidget(cmdOK_);
  layout->addLayout(buttons);
  resize(680, 400);

  platform::ConnectEntry(cmdAddLine_, &QPushButton::clicked, this, [this] {
    // When a line was added it is the last entry, so its row is the new size less one.
    if (!modAdditionalCommands::AddCommandRow(state_)) return;
    ShowLine(static_cast<int>(state_.model.AdditionalCommands.size()) - 1);
  });
  platform::ConnectEntry(cmdRemove_, &QPushButton::clicked, this, [this] {
    // After a removal the new list size is the index of the row to blank: going from four lines to
    // three clears row 3.
    if (!modAdditionalCommands::RemoveLastCommand(state_)) return;
    // The row of the line removed reads "---" again, its placement "Flow Input Body".
    ClearRow(static_cast<int>(state_.model.AdditionalCommands.size()), 1);
  });
  platform::ConnectEntry(cmdOK_, &QPushButton::clicked, this, [this] { accept(); });
}

void frmAdditionalCommandsWindow::ShowLine(int row) {
  const AdditionalCommand& line = state_.model.AdditionalCommands[static_cast<std::size_t>(row)];
  const Row& r = rows_[static_cast<std::size_t>(row)];
  filling_ = true;
  r.text->setEnabled(true);
  r.check->setEnabled(true);
  r.placement->setEnabled(true);
  r.text->setText(QString::fromStdString(line.Text));
  r.check->setChecked(line.Enabled);
  // A number outside 0 to 3 shows as the first placement. The entry itself keeps its number until
  // the user picks an item, because setCurrentIndex does not emit activated.
  r.placement->setCurrentIndex(line.Placement >= 0 && line.Placement < 4 ? line.Placement : 0);
  filling_ = false;
}

void frmAdditionalCommandsWindow::ClearRow(int row, int placement) {
  // The caller passes the list size, which can lie past the last row; such an index is ignored.
  if (row < 0 || row >= rows()) return;
  const Row& r = rows_[static_cast<std::size_t>(row)];
  filling_ = true;
  r.text->setText("---");
  r.check->setChecked(false);
  r.placement->setCurrentIndex(placement);
  r.text->setEnabled(false);
  r.check->setEnabled(false);
  r.placement->setEnabled(false);
  filling_ = false;
}

}  // namespace korvane
