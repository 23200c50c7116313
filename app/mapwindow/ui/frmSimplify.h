// The simplification dialog " Individual Element Simplification": a thin window over the
// simplification session, which holds the element, the level, the preview and the accepted
// result. Controls keep the names of the original form as object names.
#pragma once

#include <array>

#include <QDialog>

#include "mapwindow/modSimplifySession.h"
#include "state/state.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QGroupBox;

namespace korvane {

class frmSimplify : public QDialog {
  Q_OBJECT

 public:
  explicit frmSimplify(State& st, QWidget* parent = nullptr);

  // Prepares the dialog for the element; false (after the message) when it cannot be
  // simplified, and the dialog is then not shown.
  bool SetSimplificationElem(int typeId, int index);
  const modSimplify::SimplificationSession& session() const { return session_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void Refresh();

  modSimplify::SimplificationSession session_;
  bool loaded_ = false;
  QLineEdit* txtElemInfo_;
  std::array<QRadioButton*, modSimplify::kOptionCount> optType_{};
  QCheckBox* chkConvexHull_;
  QGroupBox* fraSimpLevel_;
  QSlider* sliSimpLevel_;
  QLineEdit* txtSimpLevel_;
  std::array<QLineEdit*, modSimplify::kResultCount> txtResults_{};
  std::array<QLabel*, 3> lblResults_{};  // area, perimeter, geometric error
};

}  // namespace korvane
