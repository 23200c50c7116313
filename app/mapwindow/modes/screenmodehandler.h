// A screen mode of the map window as a class: what entering the mode does to the window
// (tools, cursor, editing flag, pick), and what a press, a move (a release arrives as a move
// without a button) and a key on the map, and a move on the thumbnail, do in it. The map
// window keeps one handler for each mode and forwards every event to the current one.
#pragma once

#include <memory>

namespace korvane {

class GraphicsWindow;

class ScreenModeHandler {
 public:
  virtual ~ScreenModeHandler() = default;
  // The mode's own effects on entry, after the common ones; false when the mode's status hint
  // is to be left as it is.
  virtual bool Activate(GraphicsWindow& /*map*/) { return true; }
  virtual void Press(GraphicsWindow& /*map*/, int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
  virtual void Move(GraphicsWindow& /*map*/, int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
  virtual void Key(GraphicsWindow& /*map*/, int /*key*/) {}
  virtual void ThumbnailMove(GraphicsWindow& /*map*/, int /*button*/, double /*x*/, double /*y*/) {}
};

// The handler of screen mode 0 to 22; any other value gets one that does nothing.
std::unique_ptr<ScreenModeHandler> MakeScreenModeHandler(int mode);

}  // namespace korvane
