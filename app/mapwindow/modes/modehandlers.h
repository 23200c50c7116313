// The handlers of the screen modes, by group, and the steps they share: the buttons, the node
// snapping of a move and the finish of a digitised line or ring.
#pragma once

#include <memory>

#include "drawing/modGraphicsOutputPosts.h"
#include "mapwindow/modes/screenmodehandler.h"
#include "model/modelstate.h"
#include "platform/colour.h"

namespace korvane {

using modGraphicsOutput::SelectionWindowColor;

namespace mousebutton {
constexpr int kLeft = 1;
constexpr int kRight = 2;
}  // namespace mousebutton

inline bool Held(int button, int which) { return (button & which) != 0; }

// With snapping on, looks for a snap target at the point and, when one is found, moves the
// point onto its node; the point becomes the cursor position. True when a target was found.
bool SnapToNode(GraphicsWindow& map, double& x, double& y);

// The right press of digitising (and the key f of a line or ring): a polygon is closed on its
// first node, a polyline or free-form outline ends at its last fixed node; the floating node
// is removed and the dialog opens. A polygon of fewer than two fixed nodes gets the message
// "Not Enough Nodes for polygon" and goes on; false then and for any other geometry.
bool FinishCreation(GraphicsWindow& map);

// Digitising: 1 armed, 12 in progress, 4 interior points for a dialog.
std::unique_ptr<ScreenModeHandler> MakeCreationArmedMode();
std::unique_ptr<ScreenModeHandler> MakeDigitisingMode();
std::unique_ptr<ScreenModeHandler> MakeInteriorPointMode();

// The tools: capture zones (5), cross-section (9), point values (11), grid editing (14),
// QuickTrack (15), sketch (20) and mesh painting (21) and filling (22).
std::unique_ptr<ScreenModeHandler> MakeCaptureZoneMode();
std::unique_ptr<ScreenModeHandler> MakeCrossSectionMode();
std::unique_ptr<ScreenModeHandler> MakePointValuesMode();
std::unique_ptr<ScreenModeHandler> MakeGridEditingMode();
std::unique_ptr<ScreenModeHandler> MakeQuickTrackMode();
std::unique_ptr<ScreenModeHandler> MakeSketchMode();
std::unique_ptr<ScreenModeHandler> MakeMeshPaintMode(bool fill);

// The keys typed on the map (algorithm of every mode) and the Delete key.
void MapKeyPress(GraphicsWindow& map, int key);
void MapDeleteKey(GraphicsWindow& map);

}  // namespace korvane
