// The files of a model folder: cleaning the engine outputs out of it, finding the engine and
// calibration programs, and the writing and reading of the model file that the folder
// operations of the workspace (workspace/modModelFolders.h) rely on.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "model/modelstate.h"

namespace korvane::modFileManagement {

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

// The engine of a new model: the outside Ferrow engine when its program is found in its
// folder, else Tovel, which comes with the program.
int DefaultEngine(const WorkspaceState& ws);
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
