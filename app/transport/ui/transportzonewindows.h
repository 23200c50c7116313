// The windows of the transport map objects' dialogs (transport/transportzones.h): soil zones,
// source zones, plane and point sources. OK runs the kind's question before closing; Enter and
// the close box close without it.
#pragma once

#include <functional>
#include <string>

#include "editors/areas/ui/areaformwindow.h"
#include "transport/transportzones.h"

class QPushButton;

namespace korvane {

// The shared parts of the windows: the flags with an OK button that asks `ok` first.
class TransportZoneWindow : public AreaFormWindow {
 public:
  TransportZoneWindow(AreaForm& form, QWidget* parent) : AreaFormWindow(form, parent) {}

 protected:
  QWidget* FlagsAndCheckedOk(std::function<bool()> ok);
  QGroupBox* SpeciesFrame(bool sorbed);
  // The node list of a polygonal zone, or the five boxes of an elliptical one.
  QGroupBox* ZoneGeometryFrame(bool elliptical);
  // The whole window of each kind; `ok` is the check that OK runs before closing.
  void LayOutSoilZone(bool elliptical);
  void LayOutSourceZone(bool elliptical, std::function<bool()> ok);
  // `geometry` makes the frame of the source's position; `kinds` options named `kind` follow it.
  void LayOutAnalyticSource(const std::function<QGroupBox*()>& geometry, const std::string& kind, int kinds,
                            std::function<bool()> ok);
};

class frmTranSoilZoneWindow : private FormHolder<frmTranSoilZone>, public TransportZoneWindow {
 public:
  explicit frmTranSoilZoneWindow(WorkspaceAreaState& st, QWidget* parent = nullptr);
  frmTranSoilZone& logic() { return held; }
};

class frmTranEllSoilZoneWindow : private FormHolder<frmTranEllSoilZone>, public TransportZoneWindow {
 public:
  explicit frmTranEllSoilZoneWindow(WorkspaceAreaState& st, QWidget* parent = nullptr);
  frmTranEllSoilZone& logic() { return held; }
};

class frmTranSourceZoneWindow : private FormHolder<frmTranSourceZone>, public TransportZoneWindow {
 public:
  explicit frmTranSourceZoneWindow(WorkspaceAreaState& st, QWidget* parent = nullptr);
  frmTranSourceZone& logic() { return held; }
};

class frmTranEllSourceZoneWindow : private FormHolder<frmTranEllSourceZone>, public TransportZoneWindow {
 public:
  explicit frmTranEllSourceZoneWindow(WorkspaceAreaState& st, QWidget* parent = nullptr);
  frmTranEllSourceZone& logic() { return held; }
};

class frmTranAnalyticPlaneSourceWindow : private FormHolder<frmTranAnalyticPlaneSource>,
                                         public TransportZoneWindow {
 public:
  explicit frmTranAnalyticPlaneSourceWindow(WorkspaceAreaState& st, QWidget* parent = nullptr);
  frmTranAnalyticPlaneSource& logic() { return held; }
};

class frmTranAnalyticPointSourceWindow : private FormHolder<frmTranAnalyticPointSource>,
                                         public TransportZoneWindow {
 public:
  explicit frmTranAnalyticPointSourceWindow(WorkspaceAreaState& st, QWidget* parent = nullptr);
  frmTranAnalyticPointSource& logic() { return held; }
};

}  // namespace korvane
