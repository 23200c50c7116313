// A fresh program state wired to the doubles: the map (target 1) and the thumbnail (target 2)
// are recording pictures of 400 x 400 pixels showing the world square 0..100 north up, the
// dialogs are scripted, and the map, main, object-tree, element, far-field, observations,
// colour settings, progress and model-manager windows, the mesh and grid files and the shell
// record their calls; picks in group editing
// go to the store's multi-selection.
#pragma once

#include "recordingpicture.h"
#include "recordingwindows.h"
#include "scripteddialogs.h"
#include "state/state.h"

namespace korvane::doubles {

struct TestState {
  RecordingPicture map{400, 400};
  RecordingPicture thumbnail{400, 400};
  ScriptedDialogs dialogs;
  RecordingGraphicsWindow graphicsWindow;
  PatternColourSettings colourSettings;
  RecordingProgressBar progressBar;
  RecordingMainWindow mainWindow;
  RecordingObjectManager objectManager;
  RecordingElementDialogs elementDialogs;
  RecordingFarField farField;
  RecordingObservations observations;
  RecordingShell shell;
  RecordingPrinter printer;
  RecordingDocuments documents;
  RecordingModelManager modelManager;
  RecordingMeshFiles meshFiles;
  RecordingGridFiles gridFiles;
  State st;

  TestState() {
    st.platform.dialogs = &dialogs;
    st.graphics.targets[1] = &map;
    st.graphics.targets[2] = &thumbnail;
    st.graphics.OutputTarget = 1;
    st.windows.graphicsWindow = &graphicsWindow;
    st.windows.colourSettings = &colourSettings;
    st.windows.progressBar = &progressBar;
    st.windows.mainWindow = &mainWindow;
    st.windows.objectManager = &objectManager;
    st.windows.elementDialogs = &elementDialogs;
    st.windows.farField = &farField;
    st.windows.observations = &observations;
    st.platform.shell = &shell;
    st.platform.printer = &printer;
    st.windows.documents = &documents;
    st.windows.modelManager = &modelManager;
    st.windows.meshFiles = &meshFiles;
    st.windows.gridFiles = &gridFiles;
    graphicsWindow.selection = &st.model.SelectionList;
    st.view.ViewWindow = {100.0, 100.0, 0.0, 0.0};
    st.view.SymbolSize = 0.5;
    st.view.PickTolerance = 100.0 / 120.0;
    map.SetScale({0.0, 100.0, 100.0, -100.0});
    thumbnail.SetScale({0.0, 100.0, 100.0, -100.0});
  }
  TestState(const TestState&) = delete;
  TestState& operator=(const TestState&) = delete;
};

}  // namespace korvane::doubles
