// Operations on the model list and whole models: choosing and opening a model file, adding a
// new model to the model list, saving a model under a new name in a new folder. What they do
// in a model folder (its model file, its outputs, the engine programs) is
// modelfile/modModelFolderFiles.h.
#pragma once

#include <string>

#include "model/modelstate.h"
#include "modelfile/modModelFolderFiles.h"

namespace korvane::modFileManagement {

// The path chosen in the "Load Input File" dialog, or "noneselected" when it is cancelled.
// The map window comes to the front afterwards.
std::string SelectInputFile(ModelState& st);

// Opens the model file at path as a new entry of the model list and makes it the active
// model; "unknown" lets the user choose the file. With askSave the user may first save the
// active model. Refused with a message, leaving the list as it was: a missing file, a file
// in the program's own folder, and a model that is already open (same folder and name).
// True when the model was opened.
bool OpenModel(ModelState& st, std::string path, bool askSave);

// Appends a new empty model ("Model n", with "(+)" for each earlier model of that name) and
// makes it active; the properties window opens unless the creation wizard is running.
void AddModelToManager(ModelState& st);

// True when a model before the last one of the list has the last one's folder and name.
bool IsModelInManager(const ModelState& st);

// Saves the active model under a name the user gives, in a folder of that name inside a
// folder the user chooses: the files of the model folder are copied there, the model file
// takes the new name, and the copy is opened as a further model. A name that could reach
// outside the chosen folder (a path separator or "..") is refused.
void SaveModelAs(ModelState& st);

}  // namespace korvane::modFileManagement
