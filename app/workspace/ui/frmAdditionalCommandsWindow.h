// The dialog of a model's additional input lines: one row per line (ten rows, and one more for
// each kept line beyond ten) with its check box (written or commented out), its text and its
// placement. Every edit goes straight into the model's list; "Add Command" adds a line while
// one of the ten rows is free, "Remove Command" drops the last line.
#pragma once

#include <vector>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace korvane {

struct State;

class frmAdditionalCommandsWindow : public QDialog {
  Q_OBJECT

 public:
  explicit frmAdditionalCommandsWindow(State& st, QWidget* parent = nullptr);

  int rows() const { return static_cast<int>(rows_.size()); }
  QCheckBox* check(int row) const { return rows_[static_cast<std::size_t>(row)].check; }
  QLineEdit* text(int row) const { return rows_[static_cast<std::size_t>(row)].text; }
  QComboBox* placement(int row) const { return rows_[static_cast<std::size_t>(row)].placement; }
  QPushButton* addButton() const { return cmdAddLine_; }
  QPushButton* removeButton() const { return cmdRemove_; }
  QPushButton* okButton() const { return cmdOK_; }

 private:
  struct Row {
    QCheckBox* check;
    QLineEdit* text;
    QComboBox* placement;
  };
  void ShowLine(int row);
  void ClearRow(int row, int placement);

  State& state_;
  std::vector<Row> rows_;
  QPushButton* cmdAddLine_;
  QPushButton* cmdRemove_;
  QPushButton* cmdOK_;
  bool filling_ = false;
};

}  // namespace korvane
