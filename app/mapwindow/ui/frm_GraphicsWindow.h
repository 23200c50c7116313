// The map window on Qt: a child window of the main window's MDI area with the map picture
// (picMain, drawing target 1), the overview map (picThumbnail, target 2), the side panel of
// tool frames and the frames over the map. The logic is the core's GraphicsWindow: the
// pictures forward their mouse and keys to it in world coordinates, and every change of the
// controls' states it holds is shown here.
#pragma once

#include <map>
#include <string>

#include <QWidget>

#include "mapwindow/frm_GraphicsWindow.h"
#include "mapwindow/frmZoomCoords.h"
#include "platform/ui/qteventloop.h"
#include "platform/ui/picturewidget.h"
#include "state/state.h"

class QListWidget;
class QSlider;

namespace korvane {

class frmGW_ContourInfoWindow;
class frmViewPointValuesWindow;

// A picture that reports presses, moves (also without a button), releases and keys in the
// world coordinates of its scale.
class MapCanvas : public platform::PictureWidget {
  Q_OBJECT

 public:
  explicit MapCanvas(QWidget* parent = nullptr);
  // The world point of a device pixel position (unrounded).
  QPointF ToWorld(const QPointF& pixel);

 signals:
  void pressed(int button, int shift, double x, double y);
  void moved(int button, int shift, double x, double y);
  void released(int shift, double x, double y);
  void keyTyped(int key);
  void keyCode(int code, int shift);
  void doubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

class frm_GraphicsWindow : public QWidget, public GraphicsWindow {
  Q_OBJECT

 public:
  frm_GraphicsWindow(State& st, QWidget* parent = nullptr);
  ~frm_GraphicsWindow() override;

  MapCanvas* picMain() const { return picMain_; }
  MapCanvas* picThumbnail() const { return picThumbnail_; }
  // A control of the window by its name ("cmdZoomIn", "fraTransGrid(2)"); null for none.
  QWidget* controlWidget(const std::string& name) const;

  // frm_GraphicsWindowInterface
  void SetHeight(int twips) override;
  void SetWidth(int twips) override;
  void SetFocus() override;
  void BringToFront() override;
  void ApplyControls() override;
  void SetMapPointer(int pointer) override;
  void SetThumbnailPointer(int pointer) override;
  void SetMapEnabled(bool enabled) override;
  void TakeFocus() override;
  void ShowCrossHair() override;
  // The whole window follows the open model: disabled, no control of it and neither picture
  // takes a click or a key.
  void EnableModelControls(bool enabled) override;
  // The layout again at the window's size (after the thumbnail or the level column was shown or
  // hidden).
  void CallResizeSubroutine() override;
  // The size the layout asks for.
  QSize sizeHint() const override;

  frmZoomCoords& zoomCoords() { return zoomCoords_; }
  // The point value viewer of the map (its tool of mode 11) and the contour settings dialog.
  frmViewPointValuesWindow& pointValues() { return *pointValues_; }
  frmGW_ContourInfoWindow& contourInfo() { return *contourInfo_; }
  // The colour legend of the concentration plots.
  platform::PictureWidget* picColorStrip() const { return colorStrip_; }
  // The zoom-to-coordinates dialog of this window, shown modeless.
  void ShowZoomCoords();
  // Puts the level column in the place of the MLSlice1 frame; the window owns it from then on.
  void SetLevelColumnWidget(QWidget* column);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void BuildSidePanel();
  void BuildOverlays();
  // The controls of the panels beyond the frames' buttons, and the handlers of them all.
  void BuildPanelControls();
  void ConnectPanels();
  void ShowLists();
  void PlaceControls();
  // The small options button beside a row of the results list, at the top given in pixels, as
  // wide as its caption and never lower than its font.
  void PlaceOptionsButton(int top, int height);
  void ResizeTo(int heightTwips, int widthTwips);
  QWidget* Add(QWidget* widget, const std::string& name);

  State& st_;
  MapCanvas* picMain_;
  MapCanvas* picThumbnail_;
  QListWidget* lstResults_ = nullptr;
  QWidget* crossHair_[2] = {nullptr, nullptr};
  std::map<std::string, QWidget*> widgets_;
  frmZoomCoords zoomCoords_;
  QWidget* zoomCoordsWindow_ = nullptr;
  bool resizing_ = false;
  frmViewPointValuesWindow* pointValues_ = nullptr;
  frmGW_ContourInfoWindow* contourInfo_ = nullptr;
  platform::PictureWidget* colorStrip_ = nullptr;
};

}  // namespace korvane
