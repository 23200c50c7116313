// The transport diagnostics: reading diagnostics.csv and the ratings of the Peclet number, the
// grid resolution and the time step.
#include <gtest/gtest.h>

#include <fstream>

#include "scratch.h"
#include "teststate.h"
#include "transport/frmTransportDiagnostics.h"
#include "workspace/modIniFile.h"

namespace korvane {
namespace {

// Feeds small diagnostics.csv texts to the transport diagnostics window and checks the boxes,
// bars, faces and advice it shows. A test writes the file into a scratch model folder, sets the
// time step or the method in the state, and then calls Load, which takes in both. Changes made
// after Load therefore show only at the next Load, and several tests reload the same form that
// way. Values() gives the numbers as read, while Text and Value give what the controls show.
class DiagnosticsTest : public ::testing::Test {
 protected:
  DiagnosticsTest() {
    modIniFile::SetTransportDefaults(t.st);
    t.st.workspace.ModelDirectory = folder.path();
  }
  // Each call replaces the whole file. The stream is a temporary that closes at the end of the
  // statement, so the text is on disk before Load reads it. Binary mode keeps the line ends as
  // given, which the \r\n case needs.
  void Write(const std::string& text) { std::ofstream(folder.path() / "diagnostics.csv", std::ios::binary) << text; }
  testing_support::ScratchFolder folder{false};
  doubles::TestState t;
  frmTransportDiagnostics form{t.st};
  TransportSettings& settings() { return t.st.model.Transport.Settings; }
};

const char* const kExample =
    "Max_Peclet_Number,0.04\n50%_Peclet_Number,0.02\nAverage_Represent_Length,10\nCourant_Time_Step,2\n"
    "Number_Of_Nodes,400\n";

TEST_F(DiagnosticsTest, FineGridAndConservativeTimeStep) {
  Write(kExample);
  settings().TransportTimeStep = 0.1;
  settings().TransportMethod = TransportMethod::Eulerian;
  form.Load();
  EXPECT_FALSE(form.UnloadRequested());
  EXPECT_EQ(form.Text("txtSpacing"), "10");
  EXPECT_EQ(form.Text("txtSuggSpacing"), "<10");
  EXPECT_EQ(form.Text("txtPeclet"), "0.04");
  EXPECT_EQ(form.Text("txtSuggPeclet"), "<1");
  EXPECT_EQ(form.Text("txtTimeStep"), "0.1");
  EXPECT_EQ(form.Text("txtSuggTimeStep"), "2.00");
  EXPECT_EQ(form.Value("pbrPeclet"), 0);
  EXPECT_EQ(form.Value("pbrSpacing"), 0);
  EXPECT_EQ(form.Value("picHappy2"), 2);
  EXPECT_EQ(form.Value("picHappy1"), 2);
  EXPECT_EQ(form.Text("lblSuggestions0"),
            "You have an appropriate Peclet number for this problem. The solution should be oscillation-free. However, "
            "the grid/mesh resolution may be far too fine, and unneccessarily costly");
  // The time step 0.1 over the Courant step 2 is 0.05. This box drops the zero before the point,
  // while txtPeclet keeps it.
  EXPECT_EQ(form.Text("txtCourant"), ".05");
  EXPECT_EQ(form.Text("txtSuggCourant"), "<1.0");
  EXPECT_EQ(form.Value("picHappy0"), 2);
  EXPECT_EQ(form.Text("lblSuggestions1").rfind("You have specified a conservative time step", 0), 0u);
  // ln 2 = 0.693: (0.693 + 3) / 6 of the bar.
  EXPECT_NEAR(form.TimeStepBar(), (std::log(2.0) + 3.0) / 6.0 * 100.0, 1e-12);
  // ln 2 gives 61.55 percent, and the bar takes whole numbers, so 62.
  EXPECT_EQ(form.Value("pbrTimeStep"), 62);
  EXPECT_EQ(form.Values().NodeCount, 400.0);
}

TEST_F(DiagnosticsTest, RatingsByPecletAndCourantNumber) {
  // The limits 0.5, 1 and 4 belong to the band above them: 3.99 is still rated 3 and 4.0 already
  // 4. The faces are codes and not a scale, since 2 goes with the best rating and 1 with the next.
  struct Case {
    double pe;
    int face;
    const char* start;
  } cases[] = {{0.3, 2, "You have an appropriate"},
               {0.5, 1, "You have a reasonable"},
               {1.0, 3, "You have a somewhat high"},
               {3.99, 3, "You have a somewhat high"},
               {4.0, 4, "You have a very high"},
               {12.0, 4, "You have a very high"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pe);
    Write("Max_Peclet_Number," + std::to_string(c.pe) + "\nCourant_Time_Step,1\n");
    form.Load();
    EXPECT_EQ(form.Value("picHappy2"), c.face);
    // rfind with position 0 can match only at the start, so this tests the beginning of the text.
    EXPECT_EQ(form.Text("lblSuggestions0").rfind(c.start, 0), 0u) << form.Text("lblSuggestions0");
    EXPECT_EQ(form.Text("lblSuggestions0").find("far too fine"), std::string::npos);
    // The bar is ten times the Peclet number, rounded and held at 100: 3.99 gives 40, and 12 gives
    // 100 and not 120.
    EXPECT_EQ(form.Value("pbrPeclet"), std::min(100, static_cast<int>(std::lround(c.pe * 10))));
  }
  // Courant numbers: time step 0.1 over the Courant step.
  settings().TransportTimeStep = 1.0;
  // With the time step 1.0 the Courant numbers are 0.05, 0.1, 0.67, 1, 5 and 10. A limit again
  // belongs to the band above it: 0.1 is no longer rated 2, 1 is rated 3 and 10 is rated 4.
  const std::pair<double, int> steps[] = {{20.0, 2}, {10.0, 1}, {1.5, 1}, {1.0, 3}, {0.2, 3}, {0.1, 4}};
  for (const auto& [courantStep, face] : steps) {
    SCOPED_TRACE(courantStep);
    Write("Courant_Time_Step," + std::to_string(courantStep) + "\n");
    form.Load();
    EXPECT_EQ(form.Value("picHappy0"), face);
  }
  // This looks at the last case of the loop, Courant step 0.1: (-2.3 + 3) / 6 is 11.6 percent,
  // rounded to 12.
  EXPECT_EQ(form.Value("pbrTimeStep"), 12) << "ln 0.1 = -2.3";
  EXPECT_EQ(form.Text("lblSuggestions1"),
            "You have specified a large time step that will be automatically lowered in order to solve the problem. "
            "However, the mass balance calculations will be terribly off");
}

TEST_F(DiagnosticsTest, AnalyticalMethodIgnoresPecletAndAsksForLongSteps) {
  Write("Max_Peclet_Number,12\nCourant_Time_Step,2\n");
  settings().TransportMethod = TransportMethod::Analytical;
  form.Load();
  EXPECT_EQ(form.Text("txtSuggPeclet"), "any");
  // A Peclet number of 12 is rated 4 for the default method, but here the face stays at 2 while
  // the bar still shows the full 100.
  EXPECT_EQ(form.Value("picHappy2"), 2);
  EXPECT_EQ(form.Value("picHappy1"), 2);
  EXPECT_EQ(form.Value("pbrPeclet"), 100);
  EXPECT_EQ(form.Text("lblSuggestions0"),
            "Because of the solution method chosen, the Peclet criteria should have little impact upon the accuracy of "
            "the solution");
  EXPECT_EQ(form.Text("lblSuggestions1").rfind("Since you are simulating this system using analytical solutions", 0), 0u);
  settings().TransportMethod = TransportMethod::MMOC;
  form.Load();
  EXPECT_EQ(form.Text("txtSuggPeclet"), "any");
  EXPECT_EQ(form.Text("lblSuggestions1").rfind("Since", 0), std::string::npos);
}

TEST_F(DiagnosticsTest, ReaderIgnoresOtherCaseMissingValuesAndExtraFields) {
  Write("max_peclet_number,7\n  Max_Peclet_Number , 3,9\n\n,,\nCourant_Time_Step\nAverage_Represent_Length,abc\n"
        "50%_Peclet_Number,5\n50%_Peclet_Number,4\r\n");
  form.Load();
  EXPECT_EQ(form.Values().MaxPeclet, -1.0) << "the key with a blank after it is another key";
  Write("max_peclet_number,7\nMax_Peclet_Number,3,9\nCourant_Time_Step\n50%_Peclet_Number,5\n50%_Peclet_Number,4\r\n");
  form.Load();
  // The field after the 3 is ignored, a repeated key takes its last value, and a value the file
  // does not give reads as -1.
  EXPECT_EQ(form.Values().MaxPeclet, 3.0);
  EXPECT_EQ(form.Values().MedianPeclet, 4.0);
  EXPECT_EQ(form.Values().CourantTimeStep, -1.0);
  EXPECT_EQ(form.Values().RepresentativeLength, -1.0);
  // A missing Courant step and a zero one do not fail.
  EXPECT_EQ(form.Value("pbrTimeStep"), 0);
  // The text equals the missing length, held as -1, divided by the median Peclet number 4.
  EXPECT_EQ(form.Text("txtSuggSpacing"), "<-0.25");
  Write("Courant_Time_Step,0\n");
  form.Load();
  EXPECT_EQ(form.Text("txtCourant"), "100000000.00");
  EXPECT_EQ(form.Value("pbrTimeStep"), 0);
  EXPECT_TRUE(t.dialogs.Messages().empty());
}

// No test file is written here. Load shows no message, so a caller learns of the missing file only
// from UnloadRequested.
TEST_F(DiagnosticsTest, MissingFileClosesTheWindowSilently) {
  form.Load();
  EXPECT_TRUE(form.UnloadRequested());
  EXPECT_TRUE(t.dialogs.Messages().empty());
}

}  // namespace
}  // namespace korvane
