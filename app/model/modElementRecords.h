// The lifetime of element records: appending a record to its type's array, the values a new
// element receives when its dialog opens on it, and removing a record. These are the create,
// new-element and delete members of the element dialogs, kept here so that the model-file
// readers and the tests use them without a window.
#pragma once

#include "model/modelstate.h"

namespace korvane::modElementRecords {

// Appends one zero-filled record to the type's array and returns its index (the old count);
// -1 for a type held in no array. Nothing else is set.
int AppendRecord(ModelState& st, int typeId);

// Single particles and observations: their records are appended at the clicked point, not
// when the element is created.
bool AppendedAtItsClick(int typeId);

// The dialog's create member: appends a record, sets what a new record of the type starts
// with (a well has no schedule, a circle of particles 8 particles, a line of particles 10, a
// submodel its name and node limit), picks it on the map (SetPickInd) and returns its index.
// -1, with nothing done, for the types whose records are appended at their first click
// (single particles, observations) or that have no array.
int CreateElem(ModelState& st, int typeId);

// What a dialog fills into a new element when it opens on it: names from the type's prefix
// and index + 1, the aquifer-derived conductivities, porosities, bases and thicknesses, the
// default show-label flag. `leakageZone` marks a recharge zone opened as a leakage zone.
void SetNewElementValues(ModelState& st, int typeId, int index, bool leakageZone = false);

// Brings a cylindrical inhomogeneity's layer and aquitard thicknesses into line with the
// aquifer's, as its dialog does each time it opens.
void AlignCylinderWithAquifer(ModelState& st, int index);

// The dialog's delete member: removes record `index`, moving the later ones down one place.
// A well takes its pumping schedule with it; a basemap its numbered file in the model folder,
// the later basemap files being renumbered. Nothing for a type held in no array.
void DeleteElem(ModelState& st, int typeId, int index);

// Single particles and observations are appended at the clicked point; each returns the index.
int NewParticle(ModelState& st, double x, double y);
int NewHeadObs(ModelState& st, double x, double y);
int NewBaseFlowObs(ModelState& st, double x, double y);
int NewGradientObs(ModelState& st, double x, double y);
int NewLakeObs(ModelState& st, double x, double y);
int NewObsPoint(ModelState& st, double x, double y);  // a concentration observation point

}  // namespace korvane::modElementRecords
