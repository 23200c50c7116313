// The converter: one shapefile of points, polylines, polygons or multipoints becomes a BNA
// basemap file, and the start-up of the program that asks for the shapefile.
#pragma once

#include <string>
#include <vector>

#include "dialogs.h"

namespace pellock {

namespace Pellock {

// Writes the shapefile's records as BNA lines to output and reports the outcome in message
// boxes ("Shapefile <output> created", or why not). The file takes output's place only when
// the conversion ends with "created"; records of the null shape are skipped.
void ConvertShapefile(const std::string& shapefile, const std::string& output, PellockDialogs& dialogs);

}  // namespace Pellock

namespace frmPellock {

// The output path: the arguments joined by single blanks, used as they stand (no quotes
// removed); without arguments, basemap.bna in the program's folder.
std::string OutputPath(const std::vector<std::string>& arguments, const std::string& programFolder);

// The program's run: asks for the shapefile and converts it to the output path. Cancelling
// the dialog ends it without a message; a name that is no file gets
// "Shapefile <name> does not exist".
void Load(const std::vector<std::string>& arguments, const std::string& programFolder, PellockDialogs& dialogs);

// Cuts line (without its surrounding blanks) at delimiter into tokens[0 .. n-1], the n
// non-empty tokens, and returns n; tokens ends with two more entries (indices n and n + 1),
// the last token cut when it was empty or else empty.
int Tokenize(const std::string& line, char delimiter, std::vector<std::string>& tokens);

}  // namespace frmPellock

}  // namespace pellock
