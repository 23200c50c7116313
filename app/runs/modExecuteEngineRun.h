// The one road through which the program runs an engine on the active model: the run's flags,
// the engine input written into the model folder, the protocol files of the last run removed,
// the model check, the engine started in the folder and followed by the progress window, and
// afterwards the result grids that the run replaced marked as not loaded.
#pragma once

#include <functional>

#include "model/modelstate.h"
#include "runs/modCheckInputLists.h"

namespace korvane {

class frmEngine_ProgressInterface;

namespace modExecuteEngine {

// What a run needs beyond the model: the model check's lists and the progress window.
struct RunWindows {
  ModelCheckLists* checkLists = nullptr;
  frmEngine_ProgressInterface* progress = nullptr;
};

// A run as the dialogs and menus start it: solve, grid, track, transport, moment.
using RunCall = std::function<void(bool, bool, bool, bool, bool)>;

// The particles that a tracking run follows: the single particles, those of every circle and
// line of particles, and the capture-zone particles of every well, counted in 64 bits (two
// wells of 1.5e9 particles each pass any 32-bit count).
long long TotalParticleCount(const ModelStore& m);

// Runs the engine of the active model with the requested phases (see the file comment). A track
// request without particles is dropped. The model check runs for solve, transport and
// diagnostics runs when AutoCheck is on and no batch runs; the engine is taken after the
// check, which may switch it. A missing program is located by the user; a refused start, a
// failed check or a failed write of the input starts nothing. The folder's protocol files that
// cannot be deleted end the attempt at once with a message, leaving the results as they are.
void ExecuteEngine(ModelState& st, const RunWindows& windows, bool solve, bool grid, bool track,
                   bool transport, bool moment);

}  // namespace modExecuteEngine
}  // namespace korvane
