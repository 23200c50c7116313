// A plain map child for the frame until the map window is built: a picture of the model's
// elements at the model's extent, keeping the interaction state (screen mode, draw type, pick)
// that the menus and the object tree set, and telling the object tree after every redraw.
#pragma once

#include <QWidget>

#include "model/frm_GraphicsWindowInterface.h"

namespace korvane {

struct State;
namespace platform {
class PictureWidget;
}

class PlaceholderMap : public QWidget, public frm_GraphicsWindowInterface {
  Q_OBJECT

 public:
  explicit PlaceholderMap(State& st, QWidget* parent = nullptr);
  platform::PictureWidget* picture() const { return picture_; }

  void Pick(int typeId, int index, int node, int point, bool snapOnly, bool& found) override;
  void SelectElement(double /*x*/, double /*y*/) override {}
  int GetScreenmode() const override { return screenMode_; }
  void SetScreenmode(int mode) override { screenMode_ = mode; }
  void SetDrawType(int typeId) override { drawType_ = typeId; }
  int GetDrawType() const override { return drawType_; }
  void SetDrawingMode(int /*geometryClass*/) override {}
  void SetPickType(int typeId) override { pickType_ = typeId; }
  int GetPickType() const override { return pickType_; }
  void SetPickInd(int index) override { pickInd_ = index; }
  int GetPickInd() const override { return pickInd_; }
  int GetPickNode() const override { return pickNode_; }
  void SetPickNode(int node) override { pickNode_ = node; }
  int GetPickPoint() const override { return -1; }
  void SetPickPoint(int /*point*/) override {}
  int GetRubberBandPurpose() const override { return 0; }
  int GetViewLayer() const override { return 0; }
  void Redraw(const std::string& reason, int option) override;
  void ResetButtons() override {}
  void BringToFront() override;
  void ResetViewTimeInfo() override {}
  platform::TwipsRect Placement() const override;
  void SetHeight(int twips) override;
  void SetWidth(int twips) override;
  void SetFocus() override;
  void EnableModelControls(bool enabled) override { setEnabled(enabled); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* Frame() const;
  State& st_;
  platform::PictureWidget* picture_;
  int screenMode_ = 0;
  int drawType_ = 0;
  int pickType_ = 0;
  int pickInd_ = -1;
  int pickNode_ = -1;
};

}  // namespace korvane
