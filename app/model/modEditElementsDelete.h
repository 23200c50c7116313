// Deleting model objects: one object with its confirmation, the map window's multi-selection
// after one confirmation, and every object of a type; and the head that the repair of
// inconsistent heads writes into a river node or a polygonal lake.
#pragma once

#include "model/modelstate.h"

namespace korvane::modEditElements {

// Asks the type's question when confirm is set (Yes/No, No the default; No changes nothing),
// removes the object (later objects of the type move down one index), lowers the flow-element
// counter for a flow element, leaves nothing picked on the map, and unless skipTree rebuilds
// the type's tree group. An index outside the type's objects changes nothing, after the
// questions. Submodels and the concentration grid ask their question whatever confirm says.
void DeleteElement(ModelState& st, int typeId, int index, bool confirm, bool skipTree);

// Deletes every object of the multi-selection after one question, highest index first, so that
// the indices still to be deleted stay valid; the selection is sorted by index before the
// question and emptied afterwards, and the whole tree is rebuilt. All or nothing: when a
// deletion fails, the model is put back as it was before the first one and
// "Error in module DeleteElementGroup" shows.
void DeleteElementGroup(ModelState& st);

// Puts the map into group editing, selects every object of the type and deletes the group.
void DeleteAllOfType(ModelState& st, int typeId);

// River: sets the specified head of the node; polygonal lake: sets its head. Other types:
// nothing.
void ApplyConsistentHead(ModelState& st, int typeId, int index, int node, double head);

}  // namespace korvane::modEditElements
