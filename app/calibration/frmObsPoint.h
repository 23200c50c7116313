// The property dialog of one observation (head, base flow, gradient, lake flux): its name,
// position and observed value edited straight into the record, placed beside the point on the
// map, and for a head observation of a transient model the observed head over time. Opening
// the dialog stores nothing: the boxes show the record, only the user's edits change it.
#pragma once

#include "calibration/modObservationSeries.h"
#include "editors/formlogic.h"
#include "model/modelstate.h"

namespace korvane {

class frmObsPoint : public FormLogic {
 public:
  explicit frmObsPoint(ModelState& st);
  // Which observation (of the map's pick type) the dialog shows next.
  void SetThisObsPoint(int index) { index_ = index; }
  int Index() const { return index_; }
  int TypeId() const { return type_; }

  // Set by the activation: the dialog's size in twips, and its corner relative to the map
  // picture's top left (200 twips right of and 500 below the point when it is in view, else
  // the picture's middle).
  int WidthTwips() const { return width_; }
  int HeightTwips() const { return height_; }
  int LeftTwips() const { return left_; }
  int TopTwips() const { return top_; }
  // The activation found no such observation: the dialog is to close and the observations
  // editor to open instead.
  bool ShowsList() const { return showList_; }
  const ObservationChart& Chart() const { return chart_; }
  bool ShowsChart() const { return showChart_; }
  // The read-out under the mouse at chart point (t, h).
  void MouseOverChart(double t, double h);
  // The map picture's size in twips (the window sets it; the default for a 400 pixel map).
  void SetPictureTwips(int width, int height) {
    pictureWidth_ = width;
    pictureHeight_ = height;
  }

 protected:
  void OnLoad() override;
  void Changed(const std::string& name) override;
  void Clicked(const std::string& name) override;
  void OnQueryUnload() override {}

 private:
  void Place(double x, double y);
  ModelState& st_;
  int index_ = 0;
  int type_ = 0;
  int width_ = 2820;
  int height_ = 3225;
  int left_ = 0;
  int top_ = 0;
  int pictureWidth_ = 6000;
  int pictureHeight_ = 6000;
  bool showList_ = false;
  bool showChart_ = false;
  bool filling_ = false;
  ObservationChart chart_;
};

// The concentration observation point dialog: the point's position and the observed
// concentration of every species over time.
class frmObsConcentration : public FormLogic {
 public:
  explicit frmObsConcentration(ModelState& st);
  void SetThisConcObsPoint(int index) { index_ = index; }
  int Index() const { return index_; }
  const ObservationChart& Chart() const { return chart_; }
  void MouseOverChart(double t, double c);

 protected:
  void OnLoad() override;
  void Changed(const std::string& name) override;
  void Clicked(const std::string& name) override;

 private:
  ModelState& st_;
  int index_ = 0;
  bool filling_ = false;
  ObservationChart chart_;
};

}  // namespace korvane
