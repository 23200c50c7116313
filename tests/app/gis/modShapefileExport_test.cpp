// The export of the element groups as shapefiles: the folder, the groups in their order, the
// types that cannot be exported and the closing messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gis/modShapefileExport.h"
#include "model/elementtypes.h"
#include "scratch.h"
#include "teststate.h"
#include "workspace/frm_MainCommands.h"

namespace {

using namespace korvane;
namespace fs = std::filesystem;

// Runs the export with writers that create no shapefiles: each notes its element type in a shared
// list and checks the folder it is given. The constructor hooks the export into the main window's
// operations, so the menu command reaches these writers through the same call as a direct export.
// The tests append elements, start the export and compare the list of types and the dialog
// messages, both in order.
struct Export : ::testing::Test {
  Export() {
    st().workspace.ModelDirectory = folder.path();
    st().forms.mainWindow.Operations.ExportToShapefiles = [this](WorkspaceAreaState& s, int type) {
      modShapefile::ExportToShapefiles(s, type, writers);
    };
    for (int type : {ElementType::River, ElementType::Well, ElementType::PolyInhom, ElementType::Lake,
                     ElementType::ThinInhom, ElementType::AreaSink}) {
      // The type is captured by value, so each writer keeps its own after the loop has moved on.
      writers[type] = [this, type](const fs::path& where) {
        written.push_back(type);
        // Joining with an empty name leaves a trailing separator, and paths with and without one
        // compare unequal.
        EXPECT_EQ(where, folder.path() / "Shapefiles" / "");
        // The folder has to exist before the first writer is called.
        EXPECT_TRUE(fs::is_directory(where));
      };
    }
  }
  State& st() { return test.st; }

  testing_support::ScratchFolder folder{false};
  doubles::TestState test;
  modShapefile::GroupShapefileWriters writers;
  std::vector<int> written;
};

TEST_F(Export, TheCommandWritesEveryGroupThatHoldsElementsInItsOrderAndNamesTheFolder) {
  // Lakes are appended first but written last: the order comes from the export, not from the order
  // of creation.
  st().model.Lakes.Append();
  st().model.Rivers.Append();
  st().model.Wells.Append();
  st().model.NormalFluxBoundaries.Append();
  st().model.HorWells.Append();
  st().model.EllLakes.Append();  // neither exported nor named
  frm_MainMenu::mnuShapefileExport_Click(st(), 0);
  // The other three groups with a writer hold no elements, so their writers are not called.
  EXPECT_EQ(written, (std::vector<int>{ElementType::River, ElementType::Well, ElementType::Lake}));
  EXPECT_EQ(test.dialogs.Messages(),
            (std::vector<std::string>{"Cannot yet Export this type (8) to a shapefile",
                                      "Cannot yet Export this type (9) to a shapefile",
                                      "Shapefile Export Complete. Files are located in the folder " +
                                          (folder.path() / "Shapefiles").string() + "/"}));
}

TEST_F(Export, CircularElementsAreNamedAndAnExistingFolderIsReused) {
  fs::create_directories(folder.path() / "Shapefiles");
  // Put there to show that reusing the folder does not empty it.
  testing_support::writeFile(folder.path() / "Shapefiles" / "Wells.shp", "kept");
  st().model.CirLakes.Append();
  st().model.Rivers.Append();
  frm_MainMenu::mnuShapefileExport_Click(st(), 0);
  EXPECT_EQ(written, std::vector<int>{ElementType::River});
  // One message for the circular lake and the closing one; the river is still exported.
  ASSERT_EQ(test.dialogs.Messages().size(), 2u);
  EXPECT_EQ(test.dialogs.Messages()[0],
            "Cannot convert circular or elliptical elements (lakes or inhomogeneities) to shapefile format");
  EXPECT_TRUE(fs::exists(folder.path() / "Shapefiles" / "Wells.shp"));
}

TEST_F(Export, AFolderThatCannotBeMadeIsReportedAndNothingIsWritten) {
  // A plain file with the folder's name makes creating the folder fail.
  testing_support::writeFile(folder.path() / "Shapefiles", "a file in the way");
  // Called directly rather than through the menu, so the failure message is the only one expected.
  modShapefile::ExportToShapefiles(st(), ElementType::River, writers);
  EXPECT_TRUE(written.empty());
  ASSERT_EQ(test.dialogs.Messages().size(), 1u);
  EXPECT_EQ(test.dialogs.Messages()[0], "The folder " + (folder.path() / "Shapefiles" / "").string() +
                                            " could not be created.");
}

}  // namespace
