// The transport input file brantle.dat: the species, soils, sorption and reactions, the
// transport settings, the transport map objects, and, as sources and sinks of solute, the flow
// elements that carry concentrations. The transport engine reads it; the interactive program
// writes it beside the model file and reads it back when a model is opened.
#pragma once

#include <filesystem>
#include <string>

#include "model/modelstate.h"
#include "modelfile/modReadInputWellIndex.h"

namespace korvane::modTransportInput {

// The settings that writing the transport input derives and keeps in the model, each applied
// once before the file is written: a model without a length unit is given metres (with its
// message), the analytical method takes analytical dispersion, and an instantaneous point
// source ends when it starts. The writer derives the same values itself, so a file written
// without this call is the same file.
void PrepareTransportInput(ModelState& st);

// The text of the transport input of the store, line by line with LF ends. Writing it has two
// side files: with imported initial conditions the named file is copied to InitialConcs.csv in
// the model folder, and with the grid discretisation the transport grid file is written through
// the grid-file service (when one is wired). Messages of the writer (a missing initial-
// conditions file, more soil types than cation-exchange slots) are shown as message boxes.
// A side file that cannot be written gives false with its message in `message`.
bool TransportFileText(const ModelState& st, std::string& text, std::string& message);

// Writes the transport input to `file`, replacing it only when the whole text is written: the
// text goes to a temporary file beside it, which then takes the file's name. False, with a
// message naming the file, when any step fails; the file then is as it was.
bool WriteTransportFile(const ModelState& st, const std::filesystem::path& file,
                        std::string& message);

// Reads a transport input into the store, adding its zones and sources to those the store holds
// and its well, river, lake and horizontal-well concentrations to the flow elements there.
// Unknown keyword lines and comment lines become additional commands (placement 2 before the
// soil list or isotherms have ended, 3 after). A line that cannot be used is refused and
// reported in `message` with the file's name and the line's number ("file, line 12: ..."), and
// reading goes on with the next line; what was read stays. False when the file cannot be read
// or any line was refused. `wells`, when given, is the index of the store's wells that the
// model file's reader built (wells are only appended after it), which the point sinks then use
// instead of building their own.
bool ReadTransportFile(ModelState& st, const std::filesystem::path& file, std::string& message,
                       modReadInput::WellIndex* wells = nullptr);

// The main window's import: the chosen file is copied to the model's transport input (the
// model's name with the extension brl in the model folder) and read from there; the lines it
// refused are shown in one message. False when the copy fails or a line was refused.
bool ImportTransportFile(ModelState& st, const std::filesystem::path& chosen);

}  // namespace korvane::modTransportInput
