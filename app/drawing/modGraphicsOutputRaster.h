// The map picture as a raster: the slow background layers captured with the view they were
// drawn for and stretched back for a later view, translucent floods blended over the map as it
// was before them, and the plume animation, whose frames are captured once and then played in
// a loop timed by the transport output times. Every image is held in memory.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "common/georecords.h"
#include "model/modelstate.h"
#include "platform/picture.h"

namespace korvane::modGraphicsOutput {

// The background cache: the captured map and the view window at capture (the stored
// rectangle); empty until the first capture.
struct BackgroundCache {
  std::shared_ptr<const platform::PictureImage> image;
  ExtentsRecord stored{0.0, 0.0, 0.0, 0.0};
};

// The most frames a recording captures; frame i shows output time i.
inline constexpr int kMaxAnimationFrames = 50;
// Where the plume animation plays its frames from: one frame per output time up to the most
// (a frame that could not be captured is null), the frame time of every output time in
// milliseconds, the count of frames captured and the view window at recording.
struct AnimationFrames {
  std::vector<std::shared_ptr<const platform::PictureImage>> frames;
  std::vector<int> times;
  int count = 0;
  ExtentsRecord view{0.0, 0.0, 0.0, 0.0};
};

// The pixel rectangle into which a picture of width x height pixels showing the view draws an
// image captured for the stored rectangle: the same world rectangle, moved and scaled.
platform::PixelRect StretchPlacement(const ExtentsRecord& stored, const ExtentsRecord& view, int width, int height);

// Captures the map picture as the new background cache for the current view.
void SetBackgroundImageToDC(const CommonState& st, BackgroundCache& cache);
// Stretches the cached image (captured for storedRect, which is squared about its centre first)
// onto the picture for the view, then refreshes it. Nothing is drawn without an image; the
// parts of the picture the capture does not cover keep what they hold.
void DrawBackgroundImage(platform::Picture& picture, const ExtentsRecord& storedRect, const ExtentsRecord& view,
                         const platform::PictureImage* image);

// Blends what the map picture shows now (the map with a flood) with the constant opacity alpha
// over `before`, the map as it was just before the flood: the flood squeezed two pixels
// narrower and shorter. A failed blend shows "PlotAsTransparency: Bad Alphablend".
void PlotAsTransparency(const CommonState& st, const platform::PictureImage& before, int alpha);

// The frame time of each output time: its place between the first and the last on a scale of
// 4000 ms, rounded to whole milliseconds (halves to even); 0 for every time when the first and
// the last are equal.
std::vector<int> AnimationFrameTimes(const std::vector<double>& outputTimes);

// Records the frames of the output times: for each of the first kMaxAnimationFrames the map is
// redrawn over its kept background, drawFrame(i) draws output time i on it and the picture is
// captured. The map is left showing the last frame.
void RecordAnimation(ModelState& st, AnimationFrames& animation, const std::vector<double>& outputTimes,
                     const std::function<void(int)>& drawFrame);

// Plays the recorded frames on the map in a loop while `running` stays true (a Stop button
// clears it while the window's events run between frames): each frame is stretched from the
// recording's view to the current one, setSlider gets its place in percent, and the wait after
// it is the time to the next frame, 1500 ms after the last. Without the window system's event
// loop one round is played.
void PlayAnimation(const CommonState& st, const AnimationFrames& animation, const bool& running,
                   const std::function<void(int)>& setSlider);

}  // namespace korvane::modGraphicsOutput
