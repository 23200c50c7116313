// Model, run and output keywords. Handlers that serve several keywords look at
// in.keyword.
// The calling convention of a keyword handler is described in input.h.
#pragma once

#include "base/store.h"
#include "driver/input.h"

namespace tovel {

bool HANDLE_CONTROL(Store& store, InputContext& in);
bool HANDLE_BASEANDTHICKNESS(Store& store, InputContext& in);
bool HANDLE_CONDUCTIVITY(Store& store, InputContext& in);
bool HANDLE_VERTICAL(Store& store, InputContext& in);
bool HANDLE_UNIFORM(Store& store, InputContext& in);
bool HANDLE_NETEXTRACTION(Store& store, InputContext& in);
bool HANDLE_REFERENCEPOINT(Store& store, InputContext& in);
bool HANDLE_WINDOW(Store& store, InputContext& in);
bool HANDLE_PRECISION(Store& store, InputContext& in);
bool HANDLE_SOLVEITERATIONS(Store& store, InputContext& in);  // MAXIMUM-, MINIMUM-, LOCALSOLVEITERATIONS
bool HANDLE_POTENTIALTOLERANCE(Store& store, InputContext& in);
bool HANDLE_MOMENT(Store& store, InputContext& in);
bool HANDLE_DUMM(Store& store, InputContext& in);
bool HANDLE_TRACING(Store& store, InputContext& in);          // FORWARDTRACING, REVERSETRACING
bool HANDLE_CAPTUREALL(Store& store, InputContext& in);
bool HANDLE_GRADIENT(Store& store, InputContext& in);
bool HANDLE_INVERSESETTING(Store& store, InputContext& in);   // derivative keywords 45..50
bool HANDLE_TWEXPOWERINVERSE(Store& store, InputContext& in);
bool HANDLE_MAXIMUMITERATIONS(Store& store, InputContext& in);
bool HANDLE_TOLERANCE(Store& store, InputContext& in);
bool HANDLE_RUNMODE(Store& store, InputContext& in);          // SOLVEONLY ... TRANSLATEONLY, JUSTANALYZE
bool HANDLE_RUNSWITCH(Store& store, InputContext& in);        // TWEXANALYZE, INVERSE, COLDSTART, ...
bool HANDLE_WARMSTART(Store& store, InputContext& in);
bool HANDLE_TRANSLATE(Store& store, InputContext& in);
bool HANDLE_OUTPUTSWITCH(Store& store, InputContext& in);     // SURFERLAYOUTON ... ARCFLOWOUTPUT, SURFER, ATLAS, ARCINFO
bool HANDLE_RELAX(Store& store, InputContext& in);

}  // namespace tovel
