/*
 * Checks the transport settings of a new model and the calls that change them: adding and removing
 * species, and deleting the mesh or the grid. Each test starts from the defaults, alters the
 * transport store through a reference into the state, and then looks at what the call has reset
 * and what it has left alone. Refused calls return false and leave a message in the recorded
 * dialogs.
 */
#include <gtest/gtest.h>

#include "model/modTransportSetup.h"
#include "teststate.h"
#include "workspace/modIniFile.h"

namespace korvane {
namespace {

using namespace modTransportSetup;

// The reference t points into the model of st, so changes made through the state show up in it at
// once. Setting the defaults gives each test one species to begin with.
struct NewTransport : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  TransportStore& t = st.model.Transport;
  void SetUp() override { modIniFile::SetTransportDefaults(st); }
};

TEST_F(NewTransport, TheAnalyticWindowIsTheViewWindow) {
  st.view.ViewWindow = {50.0, 40.0, 10.0, 20.0};
  // Called again because SetUp ran before the view window was set; the defaults copy the window at
  // the time of the call. The initialiser gives north first and west third, hence 50 and 10.
  modIniFile::SetTransportDefaults(st);
  EXPECT_EQ(t.Settings.AnalyticWindow.north, 50.0);
  EXPECT_EQ(t.Settings.AnalyticWindow.west, 10.0);
  EXPECT_EQ(t.Settings.AnalyticResolution, 70);
}

TEST_F(NewTransport, ANewModelEmptiesTheMeshBoundary) {
  t.Mesh.BoundaryDefined = true;
  t.Mesh.Boundary.x = {0, 1, 1, 0};
  t.Mesh.Boundary.nNodes = 4;
  t.Mesh.MaxNodes = 500;
  modIniFile::SetTransportDefaults(st);
  EXPECT_FALSE(t.Mesh.BoundaryDefined);
  // Compared as a whole with an empty record, so coordinates left behind under a node count of 0
  // would fail too.
  EXPECT_EQ(t.Mesh.Boundary, PolygonRecord{});
  EXPECT_EQ(t.Mesh.MaxNodes, 3000);
}

TEST_F(NewTransport, ASecondSpecies) {
  ASSERT_TRUE(AddSpecies(st));
  EXPECT_EQ(t.SpeciesCount, 2);
  EXPECT_EQ(t.Species[1].Name, "Species #2");
  EXPECT_EQ(t.Species[1].MolecularWeight, 12.0);
  // Each soil type must grow with the species: for two species the list runs from 0 to 2, three
  // entries.
  EXPECT_EQ(t.SoilTypes[0].Isotherms.size(), 3u);  // bounds 0 to 2
  EXPECT_EQ(t.Species[0].MolecularWeight, 1.0);
}

TEST_F(NewTransport, BetweenOneAndSixSpecies) {
  EXPECT_FALSE(RemoveSpecies(st));
  EXPECT_EQ(ts.dialogs.Messages(),
            std::vector<std::string>{"Brantle requires at least one species to perform transport calculations"});
  // Five additions take the count from 1 to the limit of 6; the next one must be refused and leave
  // the count alone.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(AddSpecies(st));
  EXPECT_EQ(t.SpeciesCount, 6);
  EXPECT_FALSE(AddSpecies(st));
  EXPECT_EQ(t.SpeciesCount, 6);
  EXPECT_EQ(ts.dialogs.Messages().size(), 2u);
  EXPECT_EQ(ts.dialogs.Messages()[1], "6Species is the maximum allowed");

  // Gives the last species values that differ from the defaults, so that the reset below can be
  // seen.
  t.Species[5].MolecularWeight = 40.0;
  t.Species[5].Name = "Chloride";
  EXPECT_TRUE(RemoveSpecies(st));
  EXPECT_EQ(t.SpeciesCount, 5);
  // The slot stays readable after the removal and is back at its defaults, so a species added
  // later does not inherit Chloride or its weight.
  EXPECT_EQ(t.Species[5].Name, "Species #6");
  EXPECT_EQ(t.Species[5].MolecularWeight, 12.0);
}

TEST_F(NewTransport, DeletingTheMeshOrGridResetsTheirDiscretisation) {
  t.Mesh.BoundaryDefined = true;
  t.Mesh.Boundary.nNodes = 5;
  t.Mesh.MaxNodes = 10;
  t.Grid.isValid = true;
  t.Grid.xs = {0.0, 1.0};
  t.Settings.TransportDiscretisation = TransportDiscretisation::Grid;
  DeleteTransportMesh(st);
  EXPECT_FALSE(t.Mesh.BoundaryDefined);
  EXPECT_EQ(t.Mesh.Boundary.nNodes, 0);
  EXPECT_EQ(t.Mesh.MaxNodes, 3000);
  // The mesh was not the discretisation in use, so deleting it leaves the choice at Grid. Deleting
  // the one in use sets None, and the second half checks the same with the roles exchanged.
  EXPECT_EQ(t.Settings.TransportDiscretisation, TransportDiscretisation::Grid);
  DeleteTransportGrid(st);
  EXPECT_FALSE(t.Grid.isValid);
  EXPECT_TRUE(t.Grid.xs.empty());
  EXPECT_EQ(t.Settings.TransportDiscretisation, TransportDiscretisation::None);

  t.Settings.TransportDiscretisation = TransportDiscretisation::Mesh;
  DeleteTransportGrid(st);
  EXPECT_EQ(t.Settings.TransportDiscretisation, TransportDiscretisation::Mesh);
  DeleteTransportMesh(st);
  EXPECT_EQ(t.Settings.TransportDiscretisation, TransportDiscretisation::None);
}

}  // namespace
}  // namespace korvane
