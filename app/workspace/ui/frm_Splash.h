// The splash window shown once at start-up: the logo, the program's title and version, and
// credits. It takes no input and closes itself.
#pragma once

#include <QDialog>

class QLabel;

namespace korvane {

// The title that the splash window and the about box show.
extern const char* const kProgramTitleText;

class frm_Splash : public QDialog {
  Q_OBJECT

 public:
  explicit frm_Splash(QWidget* parent = nullptr);
  // Shows the window with its version, waits that long (no window of the program answers in
  // the meantime) and closes it.
  void ShowFor(int milliseconds);
  QLabel* lblTitle() const { return title_; }
  QLabel* lblVersion() const { return version_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* title_;
  QLabel* version_;
  bool closing_ = false;
};

}  // namespace korvane
