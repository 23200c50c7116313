// The keyword handlers that PROCESSCOMMANDLINE dispatches to, by family; each family is
// defined in its own source file. The calling convention is described in input.h: a
// handler reads its fields from the context's reading position, counts the lines it takes
// and returns true, or returns false with the context's status set.
#pragma once

#include "base/store.h"
#include "driver/input.h"

namespace tovel {

using KeywordHandler = bool (*)(Store& store, InputContext& in);

// A handler of a keyword that this build does not contain: writes a message naming the
// keyword and the line and fails the line with status -4.
bool KeywordNotBuilt(InputContext& in, const char* keyword);

// --- Model, run and output keywords (keywords_model.cpp). Handlers that serve several
// keywords look at in.keyword.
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
bool HANDLE_RELAX(Store& store, InputContext& in);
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

// --- String keywords (keywords_strings.cpp).
bool HANDLE_INHOMOGENEITY(Store& store, InputContext& in);
bool HANDLE_HEAD(Store& store, InputContext& in);
bool HANDLE_EXTRACTION(Store& store, InputContext& in);
bool HANDLE_LEAKYWALL(Store& store, InputContext& in);
bool HANDLE_DRAIN(Store& store, InputContext& in);
bool HANDLE_NORMALDISCHARGE(Store& store, InputContext& in);
bool HANDLE_QNORMAL(Store& store, InputContext& in);
bool HANDLE_QTANGENTIAL(Store& store, InputContext& in);
bool HANDLE_RIVER(Store& store, InputContext& in);
bool HANDLE_JUMPQT(Store& store, InputContext& in);
bool HANDLE_HWELL(Store& store, InputContext& in);
bool HANDLE_PHREATIC(Store& store, InputContext& in);

// --- Well, circle and ellipse keywords (keywords_elements.cpp).
bool HANDLE_WELL(Store& store, InputContext& in);
bool HANDLE_CIRCULARINHOMOGENEITY(Store& store, InputContext& in);
bool HANDLE_ELLIPTICALINHOMOGENEITY(Store& store, InputContext& in);
bool HANDLE_ELLIPTICALLAKE(Store& store, InputContext& in);
bool HANDLE_ELLIPTICALRESERVOIR(Store& store, InputContext& in);

// --- Area-sink and reservoir keywords (keywords_areas.cpp).
bool HANDLE_AREASINK(Store& store, InputContext& in);
bool HANDLE_RESERVOIR(Store& store, InputContext& in);
bool HANDLE_HDWATER(Store& store, InputContext& in);

// --- Particle, time, face and zone keywords (keywords_particles.cpp).
bool HANDLE_TWEXDIFUSIVITY(Store& store, InputContext& in);
bool HANDLE_POROSITY(Store& store, InputContext& in);
bool HANDLE_PARTICLE(Store& store, InputContext& in);
bool HANDLE_TIME(Store& store, InputContext& in);
bool HANDLE_CAPTUREZONE(Store& store, InputContext& in);
bool HANDLE_ANALYSISFACE(Store& store, InputContext& in);
bool HANDLE_ZONEBUDGET(Store& store, InputContext& in);

// --- Solver and superblock keywords (keywords_solver.cpp).
bool HANDLE_JACOBI(Store& store, InputContext& in);
bool HANDLE_CONSTRAINTS(Store& store, InputContext& in);
bool HANDLE_SECRETLINE(Store& store, InputContext& in);
bool HANDLE_SUPERBLOCKS(Store& store, InputContext& in);
bool HANDLE_OLDSTYLESOLUTION(Store& store, InputContext& in);
bool HANDLE_TRAVELTIME(Store& store, InputContext& in);
bool HANDLE_AQUIFERTOP(Store& store, InputContext& in);
bool HANDLE_FERROWSOLUTION(Store& store, InputContext& in);

// --- Transport keywords (keywords_transport.cpp).
bool HANDLE_TRANSPORTGRID(Store& store, InputContext& in);
bool HANDLE_TRANSPORTTIME(Store& store, InputContext& in);
bool HANDLE_SPECIES(Store& store, InputContext& in);
bool HANDLE_TRANSPORTPLOT(Store& store, InputContext& in);
bool HANDLE_TRANSPORTTRANSECT(Store& store, InputContext& in);
bool HANDLE_POINTSOURCE(Store& store, InputContext& in);

// --- Random-field generators and particle boxes (generators.cpp).
bool HANDLE_BOXOFCIRCLES(Store& store, InputContext& in);
bool HANDLE_BOXOFELLIPSES(Store& store, InputContext& in);
bool HANDLE_BOXPARTICLES(Store& store, InputContext& in);

// --- Lattice circle generators (lattice.cpp).
bool HANDLE_DENSECIRCLES(Store& store, InputContext& in);
bool HANDLE_CHECKBOARD(Store& store, InputContext& in);
bool HANDLE_RADIAL(Store& store, InputContext& in);

}  // namespace tovel
