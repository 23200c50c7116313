// The geologic media database files (GMDatabase.csv) and the list operations of the media
// window: the master list of the program folder and the local list of the active model's
// folder, read and written in the file's comma-separated layout, and media found, created and
// deleted. The model reader reads both lists after a model file, the model writer writes the
// local list with the model; the media window (app/xsection) calls the rest.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/modelstate.h"

namespace korvane::frmGMDatabase {

inline constexpr const char* kDatabaseFile = "GMDatabase.csv";
inline constexpr const char* kDatabaseHeader =
    "name,nickname,kxy,kxy_min,kxy_max,kz,kz_min,kz_max,poro,poro_min,poro_max,stor,stor_min,stor_max,"
    "description,source";

// A conductivity or storage in the file's "0.00000E-00" form (1.50000E-05, 1.50000E02); a
// porosity in "0.00000". "Not specified" is "-12345" in both.
std::string FormatFileValue(double value);
std::string FormatFilePorosity(double value);

// The whole text of a database file of the list: the header and one line per medium, every
// line ended by CR LF.
std::string DatabaseText(const std::vector<GeologicMediumRecord>& list);

// Reads a database file into the list (emptied first unless appending). A missing file shows
// "<path> does not exist" (when reportMissing) and leaves the list so; a file whose header
// cannot be read shows "There was a runtime error while reading the Geologic Database". Lines
// of fewer than 16 fields are skipped. False when nothing could be read.
bool ReadGMDatabase(const ModelState& st, const std::filesystem::path& path, std::vector<GeologicMediumRecord>& list,
                    bool append, bool reportMissing = true);
// Replaces the file whole with the list; on failure the earlier file stays and the routine's
// error message is shown with the reason.
bool WriteGMDatabase(const ModelState& st, const std::filesystem::path& path,
                     const std::vector<GeologicMediumRecord>& list);

// The files of the two lists: the program folder's and the active model's folder's.
std::filesystem::path MasterDatabasePath(const ModelState& st);
std::filesystem::path LocalDatabasePath(const ModelState& st);

// The master list from the program folder's file; reportMissing false leaves an installation
// without a master file silent (the model reader reads it after every model file).
void ReadGMMasterDatabase(ModelState& st, bool reportMissing = true);
void ReadGMLocalDatabase(ModelState& st);
bool WriteMasterGMDatabase(const ModelState& st);
bool WriteLocalGMDatabase(const ModelState& st);
// Whether a save of the model writes its local list: when it holds media, and when it has been
// emptied while the folder still holds a file (written with the header alone, so that the
// deleted media do not come back).
bool LocalDatabaseToWrite(const ModelState& st);

// The first medium named exactly so, searching the master list first; -1 (isMaster true) for
// none.
int FindGMIndex(const ModelState& st, const std::string& name, bool& isMaster);
// Appends "Media #<n + 1>" to the chosen list, its source the active model's author and every
// number not specified; the new position.
int CreateNewGeologicMediaType(ModelState& st, bool isMaster);
// Removes the medium at index; an index outside the list changes nothing.
void DeleteGeologicMediaType(ModelState& st, int index, bool isMaster);

}  // namespace korvane::frmGMDatabase
