// The list of open models: one record per open model, the active one held in the store. The
// model manager shows one tab per model with the model's facts and screenshot; switching
// models saves (on request) and reads the other model's file, closing one activates a
// neighbour, and the File menu lists the models added last.
#pragma once

#include "model/state.h"
#include "workspace/frmModelManagerInterface.h"

namespace korvane::frmModelManager {

// Adds the tab of the last model of the list (selected while fewer than five models are open),
// takes its screenshot and refreshes the window.
void AddModelToTabs(State& st);
// The tabs' marks (tabs 1 to 4: 1 the active model, 2 the others), the facts and buttons of
// the selected model, and the recent-models entries.
void ResetTabs(State& st);
// The File menu's entries of the (at most four) models added last, the newest first:
// "1. <folder>/<name>.fwl", with " (Active)" for the active model.
void UpdateMainMenu(State& st);
// Makes the model active: with warning the user may first save the active model (Cancel, or a
// save that fails, changes nothing); the store is emptied and the model's file read anew.
void ActivateModel(State& st, int modnum, bool warning);
// Closes the active model or removes another one from the list (asking first with warning),
// dropping its tab with onTabs. Closing the active model activates the one before it (the
// next one when it was the first); closing the last one leaves no model open.
void RemoveModel(State& st, int index, bool warning = true, bool onTabs = true);
// Keeps the map's picture as the active model's screenshot.
void TakeScreenShot(State& st);

// The window's own events: a tab chosen (1-based), the Activate and Remove buttons, a click on
// the facts (the properties of the selected model).
void SelectTab(State& st, int tab);
void ActivateSelected(State& st);
void RemoveSelected(State& st);
void ShowSelectedProperties(State& st);

// The model manager as the rest of the program calls it: its members run the logic above. The
// window derives from it, overriding the window's side (screenshots, refresh, place) and
// ShowPropertiesWindow, which shows the model-properties window modally.
class ManagerWindow : public frmModelManagerInterface {
 public:
  explicit ManagerWindow(State& st) : st_(st) {}
  void AddModelToTabs() override { frmModelManager::AddModelToTabs(st_); }
  void TakeScreenShot() override { frmModelManager::TakeScreenShot(st_); }
  // Sets the properties window's mode and shows it.
  void ShowModelProperties(bool newModel) override;

 protected:
  virtual void ShowPropertiesWindow() {}
  State& st_;
};

}  // namespace korvane::frmModelManager
