// Operations on whole models and their folders: choosing and opening a model file, adding a
// new model to the model list, saving a model under a new name in a new folder, cleaning the
// engine outputs out of the model folder, and finding the engine and calibration programs.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "model/modelstate.h"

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

// The clean-up rule for one file name of the model folder: true for an engine output,
// false for a model file, a basemap, the topography grid, the geologic-media list and every
// input file that the engine or the transport run reads but the writer does not regenerate.
bool IsOutputFile(std::string_view name);

// Deletes the engine outputs from the model folder, after listing what goes and what stays
// when ask is set. Errors end the clean-up with a message; files already deleted stay deleted.
void CleanOutputDirectory(ModelState& st, bool ask);

// The program file of an engine choice (1 Tovel, 2 Ferrow, 3 the TimML script) and of the
// calibration program; an empty text for another engine number.
std::string EngineProgramName(int engine);
inline constexpr std::string_view kPelvaneProgram = "Pelvane.exe";
// True when the solution file of the model's engine is in the model folder.
bool SolutionFileExists(const ModelState& st);
// The program of the model's engine in its folder.
std::filesystem::path EngineProgramPath(const ModelState& st);
// The program folders at start: every engine and the calibration program in the program's
// own folder, where the build puts the engine built with it.
void SetProgramFolders(ModelState& st, const std::filesystem::path& programFolder);

// Lets the user find the program of the model's engine (or the calibration program) and
// stores its folder; true when a file of the program's name was chosen, its folder stored.
// A file of another name stores the empty folder; a cancelled choice stores nothing.
bool LocateEngineExe(ModelState& st);
bool LocatePelvaneExe(ModelState& st);

// The writing and reading of the model file that the folder operations rely on: the engine
// input tovel.dat in the model folder (with saveCopies also its copy under the model's name,
// extension "fwl"), true when it was written whole; and the reading of a model file into
// the active model's record and the store, which the caller has reset.
bool WriteModelFiles(ModelState& st, bool saveCopies);
void ReadModelFile(ModelState& st, const std::filesystem::path& file);

}  // namespace korvane::modFileManagement
