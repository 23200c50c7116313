// The text viewer window: the path, the file's text read-only in a fixed-width font without
// word wrap, and the button that opens the file in the desktop's editor or spreadsheet.
// DocumentViewers opens one in the main window's MDI area for every file the core shows.
#pragma once

#include <filesystem>
#include <string>

#include <QPointer>
#include <QWidget>

#include "workspace/frm_DocumentInterface.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace korvane {

struct State;
class frm_Main;

class frm_DocumentWindow : public QWidget {
  Q_OBJECT

 public:
  frm_DocumentWindow(State& st, const std::string& caption, const std::filesystem::path& document,
                     QWidget* parent = nullptr);
  const std::string& DocumentName() const { return documentName_; }
  QPlainTextEdit* text() const { return rtbDocument_; }
  QPushButton* editButton() const { return cmdEdit_; }

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Activate();

  State& st_;
  std::string documentName_;
  QLabel* lblFilename_;
  QPlainTextEdit* rtbDocument_;
  QPushButton* cmdEdit_;
};

class DocumentViewers : public frm_DocumentInterface {
 public:
  DocumentViewers(State& st, frm_Main& main) : st_(st), main_(main) {}
  void OpenDocument(const std::string& caption, const std::filesystem::path& document,
                    const platform::TwipsRect& place) override;
  // The viewer opened last; null before the first.
  frm_DocumentWindow* Last() const { return last_; }

 private:
  State& st_;
  frm_Main& main_;
  QPointer<frm_DocumentWindow> last_;
};

}  // namespace korvane
