// The properties window of a basemap: name, line and fill colours, fill and visibility, the
// feature count, the extents and a preview. Every edit goes straight into the record.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QDialog>

#include "gis/frmBasemap.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace korvane {

struct State;

namespace platform {
class PictureWidget;
}

class frmBasemapWindow : public QDialog {
  Q_OBJECT

 public:
  // chooseColour asks for a colour (the colour dialog unless a test gives another); nothing
  // when cancelled.
  using ColourChooser = std::function<std::optional<Colour>(Colour current)>;
  frmBasemapWindow(State& st, int index, QWidget* parent = nullptr, ColourChooser chooseColour = {});
  ~frmBasemapWindow() override;

  frmBasemap::BasemapProperties& form() { return form_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowColours();
  State& st_;
  frmBasemap::BasemapProperties form_;
  ColourChooser chooseColour_;
  QLineEdit* txtName_;
  QGroupBox* fraLine_;
  QFrame* line1_;
  QPushButton* cmdColor_;
  QCheckBox* chkVisible_;
  QCheckBox* chkFilled_;
  platform::PictureWidget* picPreview_;
};

}  // namespace korvane
