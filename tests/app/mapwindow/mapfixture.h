// A map window's logic on the test state: the recording map and thumbnail pictures, the
// scripted dialogs and the recording main window, loaded as at start-up.
#pragma once

#include <gtest/gtest.h>

#include "mapwindow/frm_GraphicsWindow.h"
#include "teststate.h"

namespace korvane::testing {

// The background layers, recording which were asked for.
class RecordingBackground : public MapBackground {
 public:
  std::vector<std::string> calls;
  void DrawGeoreferencedImage(ModelState&) override { calls.push_back("DrawGeoreferencedImage"); }
  void PlotTopography(ModelState&, bool) override { calls.push_back("PlotTopography"); }
  void SetBackgroundImageToDC(ModelState&) override { calls.push_back("SetBackgroundImageToDC"); }
  void DrawBackgroundImage(ModelState&) override { calls.push_back("DrawBackgroundImage"); }
  void DrawTransportMesh(ModelState&) override { calls.push_back("DrawTransportMesh"); }
};

// Members are initialised in declaration order, so ts must stay ahead of st and map, which both
// bind to the state inside it.
struct MapFixture : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  GraphicsWindow map{ts.st};
  RecordingBackground background;

  // The window is registered and given its background before Load runs. The records are cleared
  // last, so a test finds only the drawing and hints it caused itself.
  MapFixture() {
    st.windows.graphicsWindow = &map;
    map.SetBackground(&background);
    map.Load();
    ts.map.ClearRecord();
    ts.mainWindow.hints.clear();
  }

  int AddWell(double x, double y) {
    const int i = st.model.Wells.Append();
    st.model.Wells[i].X = x;
    st.model.Wells[i].Y = y;
    return i;
  }
  // Writes the nodes straight into the store without going through the digitising modes. nNodes
  // has to match the coordinate vectors, because the tests read a line back by that count.
  int AddRiver(std::initializer_list<std::pair<double, double>> nodes) {
    const int i = st.model.Rivers.Append();
    PolylineRecord& line = st.model.Rivers[i].Line;
    for (auto [x, y] : nodes) {
      line.x.push_back(x);
      line.y.push_back(y);
    }
    line.nNodes = static_cast<int>(nodes.size());
    return i;
  }
  // Closes the outline by repeating the first corner, so three corners give nNodes 4. At least one
  // corner is required, since front() on an empty vector is undefined.
  static PolygonRecord Ring(std::initializer_list<std::pair<double, double>> corners) {
    PolygonRecord ring;
    for (auto [x, y] : corners) {
      ring.x.push_back(x);
      ring.y.push_back(y);
    }
    ring.x.push_back(ring.x.front());
    ring.y.push_back(ring.y.front());
    ring.nNodes = static_cast<int>(ring.x.size());
    return ring;
  }
  int AddLake(std::initializer_list<std::pair<double, double>> corners) {
    const int i = st.model.Lakes.Append();
    st.model.Lakes[i].Outline = Ring(corners);
    return i;
  }
  int AddPolyInhom(std::initializer_list<std::pair<double, double>> corners) {
    const int i = st.model.PolyInhoms.Append();
    st.model.PolyInhoms[i].Polygon = Ring(corners);
    return i;
  }
};

}  // namespace korvane::testing
