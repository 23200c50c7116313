// The particle windows on Qt, opened through the element registry as the map opens them.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "editors/particles/ui/particlewindows.h"
#include "model/modEditElements.h"
#include "model/modEditElementsCreate.h"
#include "model/modEditElementsNodes.h"
#include "teststate.h"
#include "qt/windowtests.h"

namespace korvane {
namespace {

using window_test::Child;
using window_test::SavePicture;

using namespace ElementType;

// Hooks the particle windows into the registry that ShowElementDialog looks in, so the tests open
// them as the map does.
struct ParticleWindows : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  ElementDialogRegistry registry;
  ParticleDialogs dialogs{st};
  ParticleWindows() {
    dialogs.RegisterWith(registry);
    st.windows.elementDialogs = &registry;
    st.view.ViewWindow = {1000.0, 1000.0, 0.0, 0.0};
  }
  void Open(int typeId, int nodes, QDialog& window, const std::function<void()>& edit) {
    modEditElements::CreateElement(st, typeId);
    // Nodes lie 50 apart on y = 200, starting at x = 100. Two of them give a circle of radius 50
    // or a line ending at x = 150.
    for (int k = 0; k < nodes; ++k) modEditElements::AddCreationNode(st, typeId, k, 100 + 50 * k, 200);
    st.model.EditingExistingElement = false;
    // Queued before the window opens, because ShowElementDialog blocks until it is closed; the
    // timer fires inside the window's event loop and closes it if the edits did not.
    QTimer::singleShot(0, &window, [&] {
      edit();
      if (window.isVisible()) window.done(QDialog::Accepted);
    });
    modEditElements::ShowElementDialog(st, typeId);
  }
  static void Type(QLineEdit* box, const char* text) {
    box->selectAll();
    QTest::keyClicks(box, text);
  }
};

TEST_F(ParticleWindows, CircleCountIsHeldAtAHundred) {
  // Proves that the edits really ran. If the window never opened, the expectations inside the
  // lambda would be skipped without a failure.
  bool shown = false;
  Open(PartCircle, 2, dialogs.circle, [&] {
    QWidget& w = dialogs.circle;
    shown = w.isVisible();
    EXPECT_EQ(w.windowTitle(), " Circle of Particles");
    EXPECT_EQ(Child<QLineEdit>(w, "txtNumParts")->text(), "10");
    EXPECT_EQ(Child<QLineEdit>(w, "txtInfo2")->text(), "50");
    Type(Child<QLineEdit>(w, "txtNumParts"), "150");
    // The last key takes the number from 15 to 150, and the box is at once set back to the limit.
    EXPECT_EQ(Child<QLineEdit>(w, "txtNumParts")->text(), "100");
    SavePicture(w, "frmPartCir");
    QTest::keyClick(Child<QLineEdit>(w, "txtName"), Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(st.model.PartCircles[0].Count, 100);
  EXPECT_EQ(ts.dialogs.Messages().at(0), "Number of particles may not exceed 100");
  EXPECT_EQ(ts.objectManager.updatedTrees.back(), PartCircle);
}

TEST_F(ParticleWindows, LineNodeAndParticleCoordinates) {
  Open(PartLine, 2, dialogs.line, [&] {
    QWidget& w = dialogs.line;
    auto* nodes = Child<QComboBox>(w, "cmbNodeIDs");
    EXPECT_EQ(nodes->count(), 2);
    nodes->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt sends only for a choice by the
    // user, so it is emitted by hand.
    nodes->activated(1);
    EXPECT_EQ(Child<QLineEdit>(w, "txtInfo0")->text(), "150");
    Type(Child<QLineEdit>(w, "txtInfo1"), "260");
    Type(Child<QLineEdit>(w, "txtNumParts"), "-7");
    SavePicture(w, "frmPartLine");
  });
  EXPECT_EQ(st.model.PartLines[0].Ends.y[1], 260);
  // The minus sign typed first is dropped, and the magnitude is stored.
  EXPECT_EQ(st.model.PartLines[0].Count, 7);
  st.windows.graphicsWindow->SetScreenmode(0);
  Open(Particle, 1, dialogs.particle, [&] {
    QWidget& w = dialogs.particle;
    EXPECT_EQ(w.windowTitle(), " Particle");
    Type(Child<QLineEdit>(w, "txtInfo0"), "123.5");
    Type(Child<QLineEdit>(w, "txtInfo2"), "9");
    SavePicture(w, "frmParticle");
  });
  ASSERT_EQ(st.model.Particles.Count(), 1);
  EXPECT_EQ(st.model.Particles[0].X, 123.5);
  // Typing 9 into the third box leaves y at the node's 200, and x keeps the typed 123.5.
  EXPECT_EQ(st.model.Particles[0].Y, 200);
}

}  // namespace
}  // namespace korvane
