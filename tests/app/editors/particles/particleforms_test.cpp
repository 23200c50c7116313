/*
 * Checks the particle functions and dialogs without a window: deleting and counting particles,
 * editing a single particle, a circle or a line of them, and dissolving a group into single
 * particles. The dialog tests create records in the model, set the form's index, load it, type
 * into controls by name and read the model back. Typed values reach the model at once, while
 * unloading adds the closing check and the tree refresh. The test doubles collect messages,
 * redraws and tree updates until they are cleared, so tests empty them just before the step they
 * measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editors/particles/particleforms.h"
#include "model/elementtypes.h"
#include "model/frmParticle.h"
#include "model/modEditElements.h"
#include "model/modEditElementsCreate.h"
#include "model/modEditElementsNodes.h"
#include "platform/dialogs.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace ElementType;

struct Particles : ::testing::Test {
  doubles::TestState ts;
  // Both references point into `ts`, which must therefore stay declared before them.
  State& st = ts.st;
  ModelStore& m = st.model;

  // The view is 1000 wide, and the circle dialog uses that width as the upper limit for a typed
  // radius.
  Particles() { st.view.ViewWindow = {1000.0, 1000.0, 0.0, 0.0}; }

  std::vector<std::string> TakeMessages() {
    std::vector<std::string> shown = ts.dialogs.Messages();
    ts.dialogs.shown.clear();
    return shown;
  }
  int Redraws() const {
    int n = 0;
    for (const std::string& call : ts.graphicsWindow.calls) n += call == "Redraw misc";
    return n;
  }
  // Clears redraws and tree updates only; messages are emptied separately by TakeMessages.
  void ForgetCalls() {
    ts.graphicsWindow.calls.clear();
    ts.objectManager.updatedTrees.clear();
  }
  // A group created as the map creates it: the record, its two nodes, then the dialog opens on
  // a new element.
  int Digitise(int typeId, double x0, double y0, double x1, double y1) {
    modEditElements::CreateElement(st, typeId);
    modEditElements::AddCreationNode(st, typeId, 0, x0, y0);
    modEditElements::AddCreationNode(st, typeId, 1, x1, y1);
    // Marks the element as new, so the next Load gives it the dialog's starting count and name.
    m.EditingExistingElement = false;
    // The new record is appended last, so the upper bound is its index.
    return modEditElements::ElementUpperBound(st, typeId);
  }
};

TEST_F(Particles, DeletingShiftsTheLaterParticlesDown) {
  // Makes the points (0, 0), (1, 10) and (2, 20), so each particle can be recognised after the
  // shift.
  for (int i = 0; i < 3; ++i) frmParticle::NewParticle(st, i, 10 * i);
  ForgetCalls();
  frmParticle::DeleteParticle(st, 0);
  ASSERT_EQ(m.Particles.Count(), 2);
  EXPECT_EQ(m.Particles[0], (ParticleRecord{1, 10}));
  EXPECT_EQ(m.Particles[1], (ParticleRecord{2, 20}));
  EXPECT_EQ(Redraws(), 1);
  EXPECT_EQ(ts.objectManager.updatedTrees, std::vector<int>{Particle});
  ForgetCalls();
  // An index of -1 is ignored completely: nothing is removed, redrawn or refreshed.
  frmParticle::DeleteParticle(st, -1);
  EXPECT_EQ(m.Particles.Count(), 2);
  EXPECT_EQ(Redraws(), 0);
  EXPECT_TRUE(ts.objectManager.updatedTrees.empty());
}

TEST_F(Particles, TotalCountsEveryGroupWhateverItsFlags) {
  EXPECT_EQ(frmParticle::TotalParticleCount(m), 0);
  frmParticle::NewParticle(st, 1, 1);
  auto& well = m.Wells[m.Wells.Append()];
  well.CaptureZone = false;
  well.CaptureParticles = 20;
  well.Disabled = true;
  auto& circle = m.PartCircles[m.PartCircles.Append()];
  circle.Count = 20;
  circle.Disabled = true;
  auto& line = m.PartLines[m.PartLines.Append()];
  line.Count = 20;
  line.Disabled = true;
  // One single particle plus 20 each from the well, the circle and the line. Disabled groups count
  // too, and so does a well whose capture zone is off.
  EXPECT_EQ(frmParticle::TotalParticleCount(m), 61);
}

TEST_F(Particles, DialogStoresXAndYButNotZ) {
  modEditElements::CreateElement(st, Particle);
  modEditElements::AddCreationNode(st, Particle, 0, 12.5, 40);
  frmParticleForm form(st);
  form.SetIndex(0);
  form.Load();
  EXPECT_EQ(form.Control("fraParticle").text, "Particle #1");
  EXPECT_EQ(form.Text("txtInfo2"), "0.0");
  form.SetText("txtInfo0", "30");
  form.SetText("txtInfo1", "-4");
  EXPECT_EQ(m.Particles[0], (ParticleRecord{30, -4}));
  const ModelStore before = m;
  ForgetCalls();
  form.SetText("txtInfo2", "77");
  EXPECT_EQ(m.Particles[0], before.Particles[0]);
  // Typing a z redraws the map once although no value is stored.
  EXPECT_EQ(Redraws(), 1);
  form.QueryUnload();
  form.Load();
  // The reloaded form shows the fixed text again, so the typed 77 was not kept anywhere.
  EXPECT_EQ(form.Text("txtInfo2"), "0.0");
  EXPECT_EQ(form.Text("txtInfo0"), "30");
}

// `box` is the text expected after typing. It differs from `typed` where the dialog corrects the
// entry, and `message` tells whether the limit was reported.
struct CountCase {
  const char* typed;
  int stored;
  const char* box;
  bool message;
};

// Halves round to the even number, so 2.5 is stored as 2 and 3.5 as 4, while the box keeps the
// fraction. Too large, negative and non-numeric entries are rewritten in the box, but only
// exceeding 100 raises a message; exactly 100 is allowed.
TEST_F(Particles, CountBoxOfBothGroups) {
  const CountCase cases[] = {
      {"150", 100, "100", true}, {"-7", 7, "7", false}, {"2.5", 2, "2.5", false},
      {"3.5", 4, "3.5", false},  {"abc", 0, "0", false}, {"100", 100, "100", false},
  };
  Digitise(PartCircle, 100, 100, 110, 100);
  Digitise(PartLine, 0, 0, 10, 0);
  frmPartCir circle(st);
  frmPartLine line(st);
  for (ParticleGroupForm* form : std::vector<ParticleGroupForm*>{&circle, &line}) {
    form->SetIndex(0);
    form->Load();
    for (const CountCase& c : cases) {
      SCOPED_TRACE(c.typed);
      // Drops the messages of the previous case and of loading the form.
      TakeMessages();
      form->SetText("txtNumParts", c.typed);
      const int stored = form == &circle ? m.PartCircles[0].Count : m.PartLines[0].Count;
      EXPECT_EQ(stored, c.stored);
      EXPECT_EQ(form->Text("txtNumParts"), c.box);
      EXPECT_EQ(TakeMessages(), c.message ? std::vector<std::string>{"Number of particles may not exceed 100"}
                                          : std::vector<std::string>{});
    }
  }
}

TEST_F(Particles, NewCircleOpensWithTenAndItsName) {
  const int i = Digitise(PartCircle, 100, 100, 110, 100);
  EXPECT_EQ(m.PartCircles[i].Count, 8);  // the append's count
  frmPartCir form(st);
  form.SetIndex(i);
  form.Load();
  // Loading a new circle replaces the count of 8 from the append with the dialog's 10.
  EXPECT_EQ(m.PartCircles[i].Count, 10);
  EXPECT_EQ(m.PartCircles[i].Name, "Circle of Particles #1");
  EXPECT_EQ(form.Text("txtName"), "Circle of Particles #1");
  EXPECT_EQ(form.Text("txtNumParts"), "10");
  // The radius is the distance between the two nodes, from x = 100 to x = 110.
  EXPECT_EQ(form.Text("txtInfo2"), "10");
}

TEST_F(Particles, OpeningACircleStoresNoClampedRadius) {
  const int i = Digitise(PartCircle, 100.123456789, 100, 5100.123456789, 100);
  const CircleRecord before = m.PartCircles[i].Circle;
  // The nodes are 5000 apart, well over the view's width, so any limiting done on opening would
  // show up as a changed record.
  ASSERT_GT(before.r, 1000);
  m.EditingExistingElement = true;
  frmPartCir form(st);
  form.SetIndex(i);
  form.Load();
  EXPECT_EQ(m.PartCircles[i].Circle, before);
  // Typed values are held within 1e-8 and the view's width.
  struct {
    const char* typed;
    double radius;
  } cases[] = {{"4000", 1000}, {"250", 250}, {"0", 1e-8}, {"-3", 1e-8}, {"x", 1e-8}};
  for (const auto& c : cases) {
    form.SetText("txtInfo2", c.typed);
    // 4000 is cut to the view's width of 1000. Zero, negative and non-numeric entries all become
    // 1e-8, so a typed radius never reaches zero.
    EXPECT_EQ(m.PartCircles[i].Circle.r, c.radius) << c.typed;
    EXPECT_EQ(form.Text("txtInfo2"), c.typed);  // the box itself is not corrected
  }
  form.SetText("txtInfo0", "12");
  EXPECT_EQ(m.PartCircles[i].Circle.x, 12);
}

TEST_F(Particles, CircleClosedWithNoParticles) {
  const int i = Digitise(PartCircle, 100, 100, 110, 100);
  frmPartCir form(st);
  form.SetIndex(i);
  form.Load();
  form.SetText("txtNumParts", "0");
  TakeMessages();
  ForgetCalls();
  // Closing an empty circle warns and skips the tree refresh, but the group stays in the model.
  form.QueryUnload();
  ASSERT_EQ(ts.dialogs.shown.size(), 1u);
  EXPECT_EQ(ts.dialogs.shown[0].text, "Circle of particles has less than 1 particle");
  // Masks out the icon bits, so other flags on the message do not matter.
  EXPECT_EQ(ts.dialogs.shown[0].flags & platform::mb::Exclamation, platform::mb::Exclamation);
  EXPECT_TRUE(ts.objectManager.updatedTrees.empty());
  EXPECT_EQ(m.PartCircles.Count(), 1);
  // With particles the close refreshes the tree.
  form.Load();
  form.SetText("txtNumParts", "4");
  TakeMessages();
  form.QueryUnload();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(ts.objectManager.updatedTrees, std::vector<int>{PartCircle});
}

TEST_F(Particles, LineNodesThroughTheList) {
  const int i = Digitise(PartLine, 0, 0, 10, 5);
  frmPartLine form(st);
  form.SetIndex(i);
  form.Load();
  EXPECT_EQ(form.Control("cmbNodeIDs").items, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(form.Text("txtInfo0"), "0");
  form.SelectItem("cmbNodeIDs", 1);
  EXPECT_EQ(form.Text("txtInfo0"), "10");
  EXPECT_EQ(form.Text("txtInfo1"), "5");
  // The coordinate boxes write to the end point chosen in the list, so only the second end moves.
  form.SetText("txtInfo1", "7.25");
  EXPECT_EQ(m.PartLines[i].Ends.y[1], 7.25);
  EXPECT_EQ(m.PartLines[i].Ends.y[0], 0);
  EXPECT_EQ(m.PartLines[i].Name, "Line of Particles #1");
  EXPECT_EQ(m.PartLines[i].Count, 10);
}

TEST_F(Particles, DissolvingGroups) {
  const int c = Digitise(PartCircle, 0, 0, 10, 0);
  // Set directly because no dialog is loaded here to change the count.
  m.PartCircles[c].Count = 4;
  frmPartCir circle(st);
  circle.DissolveGroup(c);
  EXPECT_EQ(m.PartCircles.Count(), 0);
  // Four particles sit 360 / 4 = 90 degrees apart, starting on the positive x side and going
  // counterclockwise. The comparison needs a tolerance because sine and cosine do not give exact
  // zeros.
  const double expected[4][2] = {{10, 0}, {0, 10}, {-10, 0}, {0, -10}};
  ASSERT_EQ(m.Particles.Count(), 4);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(m.Particles[k].X, expected[k][0], 1e-9);
    EXPECT_NEAR(m.Particles[k].Y, expected[k][1], 1e-9);
  }
  const int l = Digitise(PartLine, 0, 0, 10, 0);
  m.PartLines[l].Count = 3;
  frmPartLine line(st);
  line.DissolveGroup(l);
  EXPECT_EQ(m.PartLines.Count(), 0);
  ASSERT_EQ(m.Particles.Count(), 7);
  // Both ends of the line get a particle, so three of them are 10 / (3 - 1) = 5 apart, at 0, 5 and
  // 10. They follow the circle's four, hence the offset.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(m.Particles[4 + k].X, 5.0 * k, 1e-12);
  // A group of 0 only goes away.
  const int empty = Digitise(PartLine, 0, 0, 10, 0);
  m.PartLines[empty].Count = 0;
  line.DissolveGroup(empty);
  EXPECT_EQ(m.PartLines.Count(), 0);
  // The count of 7 from the earlier groups must not change, for the empty line here or for the
  // empty circle below.
  EXPECT_EQ(m.Particles.Count(), 7);
  const int emptyCircle = Digitise(PartCircle, 0, 0, 10, 0);
  m.PartCircles[emptyCircle].Count = 0;
  circle.DissolveGroup(emptyCircle);
  EXPECT_EQ(m.PartCircles.Count(), 0);
  EXPECT_EQ(m.Particles.Count(), 7);
}

}  // namespace
}  // namespace korvane
