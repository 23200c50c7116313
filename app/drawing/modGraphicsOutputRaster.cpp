/*
 * Keeps the map picture as images in memory and draws them back scaled to the view of the moment.
 * One placement function serves both the background cache and the animation, so a captured image
 * lands on its own part of the world after a pan or zoom. Recording fills the frame record from
 * the live map; playback works on a copy of it and lets window events run between steps, which is
 * how the caller's running flag can change.
 */
#include "drawing/modGraphicsOutputRaster.h"

#include <algorithm>
#include <cmath>

#include "common/messages.h"
#include "common/modGraphicsOutput.h"
#include "geometry/modGeometryExtents.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "platform/eventloop.h"
#include "platform/vbruntime.h"

namespace korvane::modGraphicsOutput {

namespace {

// NaN and infinity become 0, and the clamp keeps the cast to int within range.
int Rounded(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(vb::RoundHalfEven(v), -1.0e9, 1.0e9));
}

// The frame's place in the round in percent: 0 to 100 from the first frame to the last played.
int SliderPosition(const std::vector<int>& times, int frame, int count) {
  // With times 0, 1000 and 4000, frame 1 gives 25. The count must be at least 1, and a round with
  // no length gives 0 instead of a division by zero.
  const int span = times[static_cast<std::size_t>(count - 1)] - times[0];
  if (span == 0) return 0;
  const double percent = (times[static_cast<std::size_t>(frame)] - times[0]) * 100.0 / span;
  return std::min(100, Rounded(percent));
}

}  // namespace

platform::PixelRect StretchPlacement(const ExtentsRecord& s, const ExtentsRecord& v, int width, int height) {
  const double viewWidth = v.east - v.west;
  const double viewHeight = v.north - v.south;
  // A view with no width or height would divide by zero below.
  if (!(viewWidth != 0.0) || !(viewHeight != 0.0)) return {};
  // Pixel rows run down from the north edge. In a 500 x 500 picture of a view from 0 to 100 both
  // ways, a stored rectangle from west 20 to east 60 with its north at 80 starts at pixel 100, 100
  // and is 200 wide.
  return {Rounded((s.west - v.west) / viewWidth * width), Rounded((s.north - v.north) / (v.south - v.north) * height),
          Rounded(width * (s.east - s.west) / viewWidth), Rounded(height * (s.north - s.south) / viewHeight)};
}

void SetBackgroundImageToDC(const CommonState& st, BackgroundCache& cache) {
  cache.stored = st.view.ViewWindow;
  const platform::Picture* map = MapPicture(st);
  cache.image = map != nullptr ? map->CopyImage() : nullptr;
}

void DrawBackgroundImage(platform::Picture& picture, const ExtentsRecord& storedRect, const ExtentsRecord& view,
                         const platform::PictureImage* image) {
  if (image != nullptr) {
    ExtentsRecord square;
    modGeometry::MakeSquareExtents(square, storedRect);
    const int w = picture.PixelWidth(), h = picture.PixelHeight();
    picture.StretchImage(*image, StretchPlacement(square, view, w, h), w, h);
  }
  picture.Refresh();
}

void PlotAsTransparency(const CommonState& st, const platform::PictureImage& before, int alpha) {
  platform::Picture* map = MapPicture(st);
  if (map == nullptr) return;
  // The flooded map must be copied first, because the next stretch overwrites it with the map as
  // it was before.
  const std::shared_ptr<const platform::PictureImage> flood = map->CopyImage();
  const int w = map->PixelWidth(), h = map->PixelHeight();
  bool blended = false;
  if (flood != nullptr && map->StretchImage(before, {0, 0, w, h}, w, h))
    blended = map->BlendImage(*flood, {0, 0, w - 2, h - 2}, w, h, alpha);
  if (!blended) MsgBox(st, "PlotAsTransparency: Bad Alphablend");
}

std::vector<int> AnimationFrameTimes(const std::vector<double>& t) {
  std::vector<int> times(t.size(), 0);
  if (t.empty()) return times;
  const double span = t.back() - t.front();
  if (!(span != 0.0) || !std::isfinite(span)) return times;
  // Output times 10, 20 and 50 give 0, 1000 and 4000.
  for (std::size_t i = 0; i < t.size(); ++i) times[i] = Rounded((t[i] - t.front()) / span * 4000.0);
  return times;
}

void RecordAnimation(ModelState& st, AnimationFrames& animation, const std::vector<double>& outputTimes,
                     const std::function<void(int)>& drawFrame) {
  animation.frames.clear();
  animation.view = st.view.ViewWindow;
  animation.count = 0;
  // Covers every output time, so it can be longer than the frame list, which stops at
  // kMaxAnimationFrames.
  animation.times = AnimationFrameTimes(outputTimes);
  const int n = std::min(static_cast<int>(outputTimes.size()), kMaxAnimationFrames);
  for (int i = 0; i < n; ++i) {
    if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->Redraw("misc", 0);
    if (drawFrame) drawFrame(i);
    const platform::Picture* map = MapPicture(st);
    // A failed capture still takes its place as null, so that frame i keeps matching output time
    // i.
    animation.frames.push_back(map != nullptr ? map->CopyImage() : nullptr);
    if (animation.frames.back() != nullptr) ++animation.count;
  }
}

void PlayAnimation(const CommonState& st, const AnimationFrames& recorded, const bool& running,
                   const std::function<void(int)>& setSlider) {
  const AnimationFrames animation = recorded;  // later recordings leave this playback alone
  platform::EventLoop* events = st.platform.events;
  const auto doEvents = [&] {
    if (events != nullptr) events->DoEvents();
  };
  while (running) {
    doEvents();
    if (animation.count == 0 && events != nullptr) events->Wait(100);  // nothing recorded: wait for Stop
    for (int i = 0; i < animation.count; ++i) {
      doEvents();
      // The events just handled may have cleared the flag, so it is tested again before a frame is
      // drawn.
      if (!running) break;
      if (setSlider) setSlider(SliderPosition(animation.times, i, animation.count));
      // The picture, its size and the current view are read anew for each frame, so playback
      // follows a zoom or resize.
      platform::Picture* map = MapPicture(st);
      const platform::PictureImage* frame =
          i < static_cast<int>(animation.frames.size()) ? animation.frames[static_cast<std::size_t>(i)].get() : nullptr;
      if (map != nullptr && frame != nullptr) {
        const int w = map->PixelWidth(), h = map->PixelHeight();
        map->StretchImage(*frame, StretchPlacement(animation.view, st.view.ViewWindow, w, h), w, h);
      }
      doEvents();
      if (map != nullptr) map->Refresh();
      // Times 0, 1000 and 4000 give waits of 1000, 3000 and 1500.
      const int wait = i + 1 < animation.count
                           ? animation.times[static_cast<std::size_t>(i + 1)] - animation.times[static_cast<std::size_t>(i)]
                           : 1500;
      if (events != nullptr) events->Wait(wait);
    }
    if (events == nullptr) break;
  }
}

}  // namespace korvane::modGraphicsOutput
