// The windows of the polygonal and base/thickness inhomogeneities: name, properties, the node
// editor, flags and hints over PolyInhomForm and BaseInhomForm.
#pragma once

#include "editors/areas/polygonforms.h"
#include "editors/areas/ui/areaformwindow.h"

namespace korvane {

class PolygonNodeWindow : public AreaFormWindow {
  Q_OBJECT

 public:
  // `properties` rows of label, box and units calculator button: {label, box, picture}.
  struct PropertyRow {
    std::string label, box, picture;
  };
  PolygonNodeWindow(AreaForm& form, const std::vector<PropertyRow>& properties,
                    bool mediaAndRange, QWidget* parent);
};

class frmElemInhomWindow : private FormHolder<PolyInhomForm>, public PolygonNodeWindow {
 public:
  explicit frmElemInhomWindow(WorkspaceAreaState& st, QWidget* parent = nullptr);
  PolyInhomForm& logic() { return held; }
};

class frmElemBaseInhomWindow : private FormHolder<BaseInhomForm>, public PolygonNodeWindow {
 public:
  explicit frmElemBaseInhomWindow(WorkspaceAreaState& st, QWidget* parent = nullptr);
  BaseInhomForm& logic() { return held; }
};

}  // namespace korvane
