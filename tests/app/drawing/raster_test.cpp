// The map as a raster: where a kept image lands for another view, the translucent flood blended
// over the map as it was before it, and the plume animation's frame times, recording and play.
#include "drawing/modGraphicsOutputRaster.h"

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "common/modGraphicsOutput.h"
#include "drawing/modGridOutputPlots.h"
#include "gridfixture.h"
#include "platform/eventloop.h"
#include "teststate.h"

namespace korvane {
namespace {

using doubles::Primitive;
using platform::PixelRect;

// An event loop that runs no window: it keeps the waits asked for and lets a test act during
// one (the user pressing Stop).
class ScriptedEvents : public platform::EventLoop {
 public:
  std::vector<int> waits;
  int doEvents = 0;
  std::function<void(int)> duringWait;  // with the number of the wait, from 1
  void DoEvents() override { ++doEvents; }
  void Wait(int milliseconds) override {
    waits.push_back(milliseconds);
    if (duringWait) duringWait(static_cast<int>(waits.size()));
  }
};

std::vector<Primitive> Images(const doubles::RecordingPicture& p) { return p.Of(Primitive::Kind::Image); }

TEST(StretchPlacement, MovesAndScalesTheStoredRectangleToTheView) {
  const ExtentsRecord stored{100, 100, 0, 0};
  struct Case {
    ExtentsRecord view;
    PixelRect expected;
  };
  const Case cases[] = {
      {{100, 100, 0, 0}, {0, 0, 400, 400}},          // the same view: the whole picture
      {{75, 75, 25, 25}, {-200, -200, 800, 800}},    // zoomed in by 2 about the centre: twice as large, centred
      {{150, 150, -50, -50}, {100, 100, 200, 200}},  // zoomed out by 2: half as large, centred
      {{100, 150, 50, 0}, {-200, 0, 400, 400}},      // panned east by half a view
  };
  for (const Case& c : cases) {
    EXPECT_EQ(modGraphicsOutput::StretchPlacement(stored, c.view, 400, 400), c.expected)
        << c.view.west << " " << c.view.east;
  }
}

TEST(BackgroundCache, KeepsTheMapWithItsViewAndStretchesItSquaredToALaterView) {
  doubles::TestState ts;
  ts.map.Line(10, 10, 20, 20, kBlack);
  modGraphicsOutput::BackgroundCache cache;
  modGraphicsOutput::SetBackgroundImageToDC(ts.st, cache);
  ASSERT_NE(cache.image, nullptr);
  EXPECT_EQ(cache.stored.north, 100.0);
  const auto* image = dynamic_cast<const doubles::RecordedImage*>(cache.image.get());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->primitives.size(), 1u);  // the line drawn before the capture

  ts.map.ClearRecord();
  // A stored rectangle wider than tall is squared about its centre first.
  modGraphicsOutput::DrawBackgroundImage(ts.map, {75, 100, 0, 25}, {75, 75, 25, 25}, cache.image.get());
  const std::vector<Primitive> drawn = Images(ts.map);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].rect, (PixelRect{-200, -200, 800, 800}));
  EXPECT_EQ(drawn[0].sourceWidth, 400);
  EXPECT_EQ(ts.map.Of(Primitive::Kind::Refresh).size(), 1u);

  ts.map.ClearRecord();
  modGraphicsOutput::DrawBackgroundImage(ts.map, cache.stored, {100, 100, 0, 0}, nullptr);
  EXPECT_TRUE(Images(ts.map).empty());  // nothing kept: only a refresh
}

TEST(TranslucentFlood, IsBlendedOverTheMapAsItWasWithThePlotsBeforeIt) {
  doubles::TestState ts;
  ts.st.view.ViewWindow = {100, 100, 0, 0};
  // Head contours drawn before the flood must stay under it.
  ts.map.Line(0, 50, 100, 50, kBlack);
  const GridRecord g = drawing_test::MakeGrid(11, 11, 0, 100, 0, 100, [](double x, double) { return x; });
  modGridOutput::PlotGridFlood(ts.st, g, false, true, false, 1);

  const std::vector<Primitive> images = Images(ts.map);
  ASSERT_EQ(images.size(), 2u);
  // First the map as it was (copy 1) is put back whole, then the copy with the flood (copy 2)
  // is blended over it with alpha 150, two pixels narrower and shorter.
  EXPECT_EQ(images[0].image, 1);
  EXPECT_EQ(images[0].rect, (PixelRect{0, 0, 400, 400}));
  EXPECT_EQ(images[0].alpha, 255);
  EXPECT_EQ(images[1].image, 2);
  EXPECT_EQ(images[1].rect, (PixelRect{0, 0, 398, 398}));
  EXPECT_EQ(images[1].sourceWidth, 400);
  EXPECT_EQ(images[1].sourceHeight, 400);
  EXPECT_EQ(images[1].alpha, 150);
  // No redraw of the map between: the contour line is the only thing before the fills.
  EXPECT_TRUE(ts.map.Of(Primitive::Kind::Clear).empty());
  EXPECT_TRUE(ts.dialogs.shown.empty());
}

TEST(TranslucentFlood, AFailedBlendIsReported) {
  doubles::TestState ts;
  ts.map.imagesSucceed = false;
  const GridRecord g = drawing_test::MakeGrid(11, 11, 0, 100, 0, 100, [](double x, double) { return x; });
  modGridOutput::PlotGridFlood(ts.st, g, false, true, false, 1);
  ASSERT_EQ(ts.dialogs.shown.size(), 1u);
  EXPECT_EQ(ts.dialogs.shown[0].text, "PlotAsTransparency: Bad Alphablend");
}

TEST(AnimationFrameTimes, PlaceEachOutputTimeOnAFourSecondScale) {
  struct Case {
    std::vector<double> times;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{0, 10, 40}, {0, 1000, 4000}},
      {{5, 6, 7, 13}, {0, 500, 1000, 4000}},
      {{2.5}, {0}},         // one frame: no scale, no division by zero
      {{7, 7, 7}, {0, 0, 0}},  // equal first and last times
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(modGraphicsOutput::AnimationFrameTimes(c.times), c.expected);
  // A frame time for every output time, also beyond 51.
  std::vector<double> many(60);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<double>(i);
  const std::vector<int> times = modGraphicsOutput::AnimationFrameTimes(many);
  ASSERT_EQ(times.size(), 60u);
  EXPECT_EQ(times.back(), 4000);
}

struct Animation : ::testing::Test {
  doubles::TestState ts;
  ScriptedEvents events;
  modGraphicsOutput::AnimationFrames frames;
  std::vector<int> plotted;
  std::vector<int> slider;
  bool running = true;

  Animation() {
    ts.st.platform.events = &events;
    ts.st.view.ViewWindow = {100, 100, 0, 0};
  }
  void Record(const std::vector<double>& times) {
    modGraphicsOutput::RecordAnimation(ts.st, frames, times, [&](int i) {
      plotted.push_back(i);
      ts.map.Line(0, i, 1, i, kBlack);  // the frame's plot
    });
  }
  void Play() {
    ts.map.ClearRecord();
    modGraphicsOutput::PlayAnimation(ts.st, frames, running, [&](int percent) { slider.push_back(percent); });
  }
};

TEST_F(Animation, ThreeOutputTimesPlayInProportionWithAPauseAtTheEnd) {
  Record({0, 10, 40});
  EXPECT_EQ(plotted, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(frames.count, 3);
  EXPECT_EQ(frames.times, (std::vector<int>{0, 1000, 4000}));
  // Each frame is drawn over the map redrawn on its kept background.
  EXPECT_EQ(std::count(ts.graphicsWindow.calls.begin(), ts.graphicsWindow.calls.end(), "Redraw misc"), 3);

  // Two rounds, then Stop during the last wait of the second.
  events.duringWait = [&](int wait) {
    if (wait == 6) running = false;
  };
  Play();
  EXPECT_EQ(events.waits, (std::vector<int>{1000, 3000, 1500, 1000, 3000, 1500}));
  EXPECT_EQ(slider, (std::vector<int>{0, 25, 100, 0, 25, 100}));
  const std::vector<Primitive> images = Images(ts.map);
  ASSERT_EQ(images.size(), 6u);
  EXPECT_EQ(images[0].rect, (PixelRect{0, 0, 400, 400}));
}

TEST_F(Animation, StopDuringAWaitEndsThePlayAfterItWithNoFrameMore) {
  Record({0, 10, 40});
  events.duringWait = [&](int wait) {
    if (wait == 1) running = false;  // Stop pressed while frame 0 shows
  };
  Play();
  EXPECT_EQ(events.waits, (std::vector<int>{1000}));
  EXPECT_EQ(Images(ts.map).size(), 1u);
}

TEST_F(Animation, FiftyOneTimesCaptureFiftyFramesAndTheSliderReachesTheEndAtTheLast) {
  std::vector<double> times;
  for (int i = 0; i <= 50; ++i) times.push_back(i * 2.0);
  Record(times);
  EXPECT_EQ(plotted.size(), 50u);
  EXPECT_EQ(plotted.back(), 49);
  EXPECT_EQ(frames.count, 50);
  EXPECT_EQ(frames.times.size(), 51u);
  EXPECT_EQ(frames.times[50], 4000);
  events.duringWait = [&](int wait) {
    if (wait == 50) running = false;
  };
  Play();
  ASSERT_EQ(slider.size(), 50u);
  EXPECT_EQ(slider.back(), 100);
  EXPECT_EQ(slider[48], 98);
  EXPECT_EQ(events.waits.back(), 1500);
}

TEST_F(Animation, FramesRecordedForOneViewAreStretchedToTheCurrentOne) {
  Record({0, 1});
  ts.st.view.ViewWindow = {75, 75, 25, 25};  // zoomed in by 2 about the centre
  events.duringWait = [&](int) { running = false; };
  Play();
  const std::vector<Primitive> images = Images(ts.map);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].rect, (PixelRect{-200, -200, 800, 800}));
}

TEST_F(Animation, ASingleFrameOrEqualTimesPlayWithoutFault) {
  Record({5, 5});
  events.duringWait = [&](int wait) {
    if (wait == 2) running = false;
  };
  Play();
  EXPECT_EQ(events.waits, (std::vector<int>{0, 1500}));
  EXPECT_EQ(slider, (std::vector<int>{0, 0}));
}

TEST_F(Animation, PlayingWithoutARecordingDrawsNothingUntilStopped) {
  events.duringWait = [&](int wait) {
    if (wait == 3) running = false;
  };
  Play();
  EXPECT_TRUE(Images(ts.map).empty());
  EXPECT_EQ(events.waits.size(), 3u);
}

}  // namespace
}  // namespace korvane
