/*
 * Ties the boxes of the particle, circle and line dialogs to the records in st_.model. A
 * constructor sets captions and placeholder texts, and OnLoad then fills the boxes from the record
 * at Index(), so the index has to be set before loading. FieldChanged parses a typed coordinate or
 * count, stores it straight into that record and redraws the map, so the model changes while the
 * dialog is still open. Circle and line share CountTyped, which reaches the right record through
 * the virtual Count.
 */
#include "editors/particles/particleforms.h"

#include <algorithm>
#include <cmath>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "mapwindow/modZoom.h"
#include "model/elementtypes.h"
#include "model/modEditElementsExtents.h"
#include "model/modElementRecords.h"
#include "model/modParticleGroups.h"
#include "model/windowcalls.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace {

using modCreateInput::NumToText;

// Turns the box's text into a coordinate, with the model extent worked out afresh on each call.
// Axis 1 is x and axis 0 is y, the reverse of what the box numbers suggest.
double Coordinate(WorkspaceAreaState& st, platform::TextBox& box, int axis) {
  ExtentsRecord extent;
  modEditElements::ModelExtent(st, extent);
  return modCommonFunctions::TextBoxToCoordinate(st, box, axis, extent);
}

}  // namespace

// Single particle.

frmParticleForm::frmParticleForm(WorkspaceAreaState& st) : ElementForm(st, ElementType::Particle, " Particle") {
  DesignCaption("fraParticle", "Particle #1");
  DesignCaption("Label10", "X:");
  DesignCaption("Label11", "Y:");
  DesignCaption("Label12", "Z:");
  // OnLoad replaces the first two texts; the Z box keeps its "0.0", since no record value is
  // loaded into it.
  for (const char* box : {"txtInfo0", "txtInfo1", "txtInfo2"}) Design(box).text = "0.0";
  DesignCaption("cmdOK", "OK");
}

void frmParticleForm::OnLoad() {
  const ParticleRecord& r = st_.model.Particles[Index()];
  SetCaption("fraParticle", "Particle #" + NumToText(Index() + 1));
  // Both values are copied before a box is filled, so the texts show the record as it stood on
  // opening even if filling a box runs FieldChanged.
  const double x = r.X, y = r.Y;
  SetText("txtInfo0", NumToText(x));
  SetText("txtInfo1", NumToText(y));
}

void frmParticleForm::FieldChanged(const std::string& name) {
  if (name != "txtInfo0" && name != "txtInfo1" && name != "txtInfo2") return;
  if (name != "txtInfo2") {
    ParticleRecord& r = st_.model.Particles[Index()];
    Box box = TextBoxOf(name);
    const bool x = name == "txtInfo0";
    (x ? r.X : r.Y) = Coordinate(st_, box, x ? 1 : 0);
  }
  RedrawMap(st_, "misc");
}

void frmParticleForm::OnQueryUnload() {
  UpdateObjectTree(st_, ElementType::Particle);
  RedrawMap(st_, "misc");
}

// Groups.

void ParticleGroupForm::DesignGroupFrames(const std::string& name, const std::string& hintFrame,
                                          const std::string& hintLabel, const std::string& hint) {
  DesignCaption("fraProp", "Properties");
  DesignCaption("lblNumPart", "Number of Particles:");
  Design("txtNumParts").text = "10";
  DesignCaption("fraName", "Name");
  Design("txtName").text = name;
  DesignCaption("chkDisable", "Disabled");
  // An exact "fraHints" selects the circle's title and anything else the line's, so the spelling
  // passed by the constructors matters.
  DesignCaption(hintFrame, hintFrame == "fraHints" ? "Circle of Particle Hints" : "Line of Particles Hints");
  DesignCaption(hintLabel, hint);
  DesignCaption("cmdOK", "OK");
}

// Works for circle and line alike through Count(). The sign is dropped before the limit is tested:
// "-12" becomes 12 in the box and in the record.
void ParticleGroupForm::CountTyped() {
  // The box holds the absolute value of its leading number, as plain text.
  SetText("txtNumParts", NumToText(std::fabs(vb::Val(Text("txtNumParts")))));
  const double typed = std::fabs(vb::Val(Text("txtNumParts")));
  if (typed <= kMaxParticles) {
    // Halves round to the even neighbour: 2.5 is stored as 2 and 3.5 as 4.
    Count() = static_cast<int>(vb::RoundHalfEven(typed));
  } else {
    MsgBox(st_, "Number of particles may not exceed 100");
    // A count above the limit is cut to it rather than refused: 250 stores 100, and the box is
    // rewritten to match.
    Count() = kMaxParticles;
    SetText("txtNumParts", "100");
  }
  RedrawMap(st_, "misc");
}

// Circle of particles.

frmPartCir::frmPartCir(WorkspaceAreaState& st) : ParticleGroupForm(st, ElementType::PartCircle, " Circle of Particles") {
  DesignCaption("fraGEometry", "Geometry");
  DesignCaption("lblInfo0", "Xcenter     ");
  DesignCaption("lblInfo1", "Ycenter     ");
  DesignCaption("lblInfo2", "Radius");
  Design("txtInfo0").text = "Xc";
  Design("txtInfo1").text = "Yc";
  Design("txtInfo2").text = "radius";
  DesignGroupFrames("Cir. of Particles #1", "fraHints", "Label1",
                    "Circles of particles may be used as surrogates for capture zones");
}

// The reference points into the record list, so use it at once and ask again after records are
// added or removed.
int& frmPartCir::Count() { return st_.model.PartCircles[Index()].Count; }

int frmPartCir::CreatePartCir() {
  SetIndex(modElementRecords::AppendRecord(st_, ElementType::PartCircle));
  return Index();
}

void frmPartCir::DeleteElem(int index) { modElementRecords::DeleteElem(st_, ElementType::PartCircle, index); }

void frmPartCir::DissolveGroup(int index) { modParticleGroups::DissolveCircle(st_, index); }

void frmPartCir::OnLoad() {
  PartCirRecord& r = st_.model.PartCircles[Index()];
  if (!st_.model.EditingExistingElement) {
    InitNewRecord();
    // Set after InitNewRecord so that a new circle opens with 10 particles whatever count it was
    // appended with.
    r.Count = 10;
  }
  // Filling the boxes stores nothing: the circle keeps its centre and radius as they are.
  loading_ = true;
  SetText("txtName", r.Name);
  SetText("txtNumParts", NumToText(r.Count));
  SetValue("chkDisable", modCommonFunctions::IsTrue(r.Disabled));
  SetText("txtInfo0", NumToText(r.Circle.x));
  SetText("txtInfo1", NumToText(r.Circle.y));
  SetText("txtInfo2", NumToText(r.Circle.r));
  loading_ = false;
}

void frmPartCir::OnQueryUnload() {
  // CountTyped accepts 0, so the empty circle is caught here: CloseSteps is skipped and a message
  // shown instead. The line dialog has no such check.
  if (st_.model.PartCircles[Index()].Count > 0) {
    CloseSteps();
  } else {
    MsgBox(st_, "Circle of particles has less than 1 particle", platform::mb::Exclamation);
  }
}

// Returns at once while OnLoad fills the boxes; otherwise the formatted texts would be parsed,
// rounded and written back over the stored centre and radius.
void frmPartCir::FieldChanged(const std::string& name) {
  if (loading_) return;
  if (name == "txtNumParts") {
    CountTyped();
    return;
  }
  CircleRecord& c = st_.model.PartCircles[Index()].Circle;
  Box box = TextBoxOf(name);
  if (name == "txtInfo0") {
    // The centre is rounded to the coordinate format before storing, unlike the coordinates of
    // single particles and line ends.
    c.x = modCommonFunctions::RoundToCoordFormat(st_, Coordinate(st_, box, 1));
  } else if (name == "txtInfo1") {
    c.y = modCommonFunctions::RoundToCoordFormat(st_, Coordinate(st_, box, 0));
  } else if (name == "txtInfo2") {
    ExtentsRecord view;
    modZoom::GetViewWindow(st_, view);
    // With a view 500 wide, a typed 800 stores 500, and 0 or -5 stores 1e-8. The lower limit is
    // applied last, so the radius stays positive even if the view has no width.
    c.r = std::max(1e-8, std::min(vb::Val(Text(name)), view.east - view.west));
  } else {
    return;
  }
  RedrawMap(st_, "misc");
}

// Line of particles.

frmPartLine::frmPartLine(WorkspaceAreaState& st) : ParticleGroupForm(st, ElementType::PartLine, " Line of Particles") {
  DesignCaption("fraGeometry", "Geometry");
  // No node is chosen until OnLoad selects one; FieldChanged refuses coordinates while the value
  // is -1.
  Design("cmbNodeIDs").value = -1;
  DesignCaption("lblInfo0", "Node       ");
  DesignCaption("lblInfo1", "X");
  DesignCaption("lblInfo2", "Y");
  Design("txtInfo0").text = "x";
  Design("txtInfo1").text = "y";
  DesignGroupFrames("Line of Particles #1", "FraHint", "lblHint",
                    "Lines of particles are used to represent many particles.");
}

int& frmPartLine::Count() { return st_.model.PartLines[Index()].Count; }

int frmPartLine::CreatePartLine() {
  SetIndex(modElementRecords::AppendRecord(st_, ElementType::PartLine));
  return Index();
}

void frmPartLine::DeleteElem(int index) { modElementRecords::DeleteElem(st_, ElementType::PartLine, index); }

void frmPartLine::DissolveGroup(int index) { modParticleGroups::DissolveLine(st_, index); }

void frmPartLine::OnLoad() {
  PartLineRecord& r = st_.model.PartLines[Index()];
  if (!st_.model.EditingExistingElement) {
    InitNewRecord();
    r.Count = 10;
  }
  SetText("txtName", r.Name);
  SetText("txtNumParts", NumToText(r.Count));
  SetValue("chkDisable", modCommonFunctions::IsTrue(r.Disabled));
  SetItems("cmbNodeIDs", {"1", "2"});
  // OnLoad fills no coordinate box itself. FieldClicked does that for the selected node, so the
  // items must be in the list before index 0, node "1", is selected.
  SelectItem("cmbNodeIDs", 0);
}

void frmPartLine::FieldClicked(const std::string& name) {
  if (name != "cmbNodeIDs") return;
  const int k = Value(name);
  if (k < 0 || k > 1) return;
  const SegmentRecord& e = st_.model.PartLines[Index()].Ends;
  // Copied first because e refers to the live record, which FieldChanged writes to when a
  // coordinate box changes.
  const double x = e.x[static_cast<std::size_t>(k)], y = e.y[static_cast<std::size_t>(k)];
  SetText("txtInfo0", NumToText(x));
  SetText("txtInfo1", NumToText(y));
}

void frmPartLine::FieldChanged(const std::string& name) {
  if (name == "txtNumParts") {
    CountTyped();
    return;
  }
  if (name != "txtInfo0" && name != "txtInfo1") return;
  // The list index picks the end point: 0 is node "1" and 1 is node "2". Without a valid choice
  // there is no end to store into, so the text is not parsed.
  const int k = Value("cmbNodeIDs");
  if (k < 0 || k > 1) {
    MsgBox(st_, "Must select node first");
    return;
  }
  SegmentRecord& e = st_.model.PartLines[Index()].Ends;
  Box box = TextBoxOf(name);
  const bool x = name == "txtInfo0";
  (x ? e.x : e.y)[static_cast<std::size_t>(k)] = Coordinate(st_, box, x ? 1 : 0);
  RedrawMap(st_, "misc");
}

}  // namespace korvane
