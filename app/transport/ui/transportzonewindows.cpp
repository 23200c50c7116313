/*
 * Builds the dialogs of the transport map objects from shared frames and ties their OK buttons to
 * the form logic. Each constructor sets the object name and calls one of three LayOut methods,
 * which stack the frames from the name at the top to the hint at the bottom. Controls are
 * requested by name, with an index where several are alike. The source windows pass a check down
 * to FlagsAndCheckedOk, which closes the window or refreshes it according to the answer; soil
 * zones pass none and get the ordinary OK button.
 */
#include "transport/ui/transportzonewindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "transport/controlnames.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

using controlnames::Indexed;

namespace {

// The three kinds of source zone: water with its initial plume, a source that holds its
// concentration, and contaminated water recharging from above.
QPixmap SourceKindPicture(int kind) {
  QPixmap picture(56, 40);
  picture.fill(Qt::white);
  // Declared after the pixmap, so the painter is destroyed before the pixmap it draws on.
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 225, 250));
  p.drawRect(0, 16, 56, 24);
  // The lower alpha of kind 0 lets the blue water show through the plume; the other two kinds are
  // painted more solidly.
  p.setBrush(QColor(200, 60, 40, kind == 0 ? 120 : 200));
  if (kind == 0) {
    p.drawEllipse(QRect(8, 20, 40, 16));
  } else if (kind == 1) {
    p.drawRect(20, 20, 16, 16);
    p.setPen(QPen(QColor(200, 60, 40), 2));
    p.drawLine(36, 28, 52, 28);
  } else {
    p.drawRect(12, 30, 32, 8);
    p.setPen(QPen(QColor(200, 60, 40), 2));
    // Three downward arrows: for x = 28 the shaft runs from (28, 4) to (28, 26) and the head's
    // strokes go back up to (25, 21) and (31, 21), ending just above the rectangle that starts at
    // y = 30.
    for (int x : {16, 28, 40}) {
      p.drawLine(x, 4, x, 26);
      p.drawLine(x, 26, x - 3, 21);
      p.drawLine(x, 26, x + 3, 21);
    }
  }
  return picture;
}

}  // namespace

QWidget* TransportZoneWindow::FlagsAndCheckedOk(std::function<bool()> ok) {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Check("chkLabel"));
  layout->addWidget(Check("chkDisable"));
  layout->addStretch();
  // An empty function counts as false here. It must not reach the lambda below, since calling an
  // empty std::function throws.
  if (ok) {
    auto* button = new QPushButton("OK", row);
    button->setObjectName("cmdOK");
    // Push buttons in a QDialog are auto-default, so Enter could press this one and run the check;
    // switching that off lets Enter close the window without it.
    button->setAutoDefault(false);
    // The check is captured by value because the parameter is gone by the time the button is
    // clicked.
    platform::ConnectEntry(button, &QPushButton::clicked, this, [this, ok] {
      if (ok()) {
        TryClose();
      } else {
        // A refused OK leaves the window open and refreshes it, so that changes the check made to
        // the form can show.
        Refresh();
      }
    });
    layout->addWidget(button);
  } else {
    layout->addWidget(Button("cmdOK"));
  }
  return row;
}

// The two variants differ in the frame's name as well as in columns: with sorbed the frame is
// frmSpecConc and has units and sorbed boxes, without it fraSpecConc with just name and
// concentration. Row 0 is kept for the headings, so species k stands in row k + 1.
QGroupBox* TransportZoneWindow::SpeciesFrame(bool sorbed) {
  QGroupBox* frame = Frame(sorbed ? "frmSpecConc" : "fraSpecConc");
  auto* grid = new QGridLayout(frame);
  if (sorbed) {
    grid->addWidget(Label("Label10"), 0, 1);
    grid->addWidget(Label("Label11"), 0, 3);
  }
  for (int k = 0; k < 6; ++k) {
    grid->addWidget(Label(Indexed("lblSpeciesName", k)), k + 1, 0);
    grid->addWidget(Box(Indexed("txtSpeciesConc", k)), k + 1, 1);
    if (sorbed) {
      grid->addWidget(Label(Indexed("lblConcUnits", k)), k + 1, 2);
      grid->addWidget(Box(Indexed("txtSorbed", k)), k + 1, 3);
      // The unit labels form one run of twelve: indices 0 to 5 belong to the concentrations and 6
      // to 11 to the sorbed values. Species index 2 therefore uses labels 2 and 8.
      grid->addWidget(Label(Indexed("lblConcUnits", k + 6)), k + 1, 4);
    }
  }
  return frame;
}

QGroupBox* TransportZoneWindow::ZoneGeometryFrame(bool elliptical) {
  return elliptical ? GeometryFrame("fraGeometry", 5) : NodeFrame();
}

void TransportZoneWindow::LayOutSoilZone(bool elliptical) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NameFrame());
  QGroupBox* properties = Frame("fraProperties");
  auto* row = new QHBoxLayout(properties);
  row->addWidget(Label("lblType"));
  row->addWidget(List("cmbSoilType"), 1);
  layout->addWidget(properties);
  layout->addWidget(ZoneGeometryFrame(elliptical));
  // nullptr makes an empty check, which selects the ordinary OK button.
  layout->addWidget(FlagsAndCheckedOk(nullptr));
  layout->addWidget(HintFrame("FrameHint", "lblHint"));
}

void TransportZoneWindow::LayOutSourceZone(bool elliptical, std::function<bool()> ok) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NameFrame());
  QGroupBox* kinds = Frame("fraProperties");
  auto* grid = new QGridLayout(kinds);
  for (int j = 0; j < 3; ++j) grid->addWidget(Option(Indexed("optInitOrConst", j)), j, 0);
  // The three pictures share one cell beside the three options and lie on top of one another, so
  // which one is seen depends on their visibility.
  for (int j = 0; j < 3; ++j) grid->addWidget(Drawing(Indexed("picSourceZone", j), SourceKindPicture(j)), 0, 1, 3, 1);
  layout->addWidget(kinds);
  layout->addWidget(SpeciesFrame(true));
  layout->addWidget(ZoneGeometryFrame(elliptical));
  layout->addWidget(FlagsAndCheckedOk(std::move(ok)));
  layout->addWidget(HintFrame("FrameHint", "lblHint"));
}

void TransportZoneWindow::LayOutAnalyticSource(const std::function<QGroupBox*()>& geometry, const std::string& kind,
                                               int kinds, std::function<bool()> ok) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NameFrame());
  // The frame is made here rather than passed in ready-made, so it is created after the name
  // frame; Qt's default tab order follows the order of creation.
  layout->addWidget(geometry());
  auto* kindRow = new QHBoxLayout;
  // The caller's count has to match the options its form has: three for the plane source, two for
  // the point source.
  for (int j = 0; j < kinds; ++j) kindRow->addWidget(Option(Indexed(kind, j)));
  layout->addLayout(kindRow);
  auto* times = new QGridLayout;
  AddRow(times, 0, "lblTimes0", "txtTimes0");
  AddRow(times, 1, "lblTimes1", "txtTimes1");
  layout->addLayout(times);
  auto* decay = new QHBoxLayout;
  decay->addWidget(Check("chkPDDecay"));
  decay->addWidget(Button("cmdPDDecay"));
  layout->addLayout(decay);
  layout->addWidget(SpeciesFrame(false));
  layout->addWidget(FlagsAndCheckedOk(std::move(ok)));
  layout->addWidget(HintFrame("FrameHint", "lblHint"));
}

// The holder is initialised first, so held is a complete form when the window base receives it.
// Destruction runs the other way round, so the form also outlives the window's widgets. The five
// constructors below depend on the same order.
frmTranSoilZoneWindow::frmTranSoilZoneWindow(WorkspaceAreaState& st, QWidget* parent)
    : FormHolder<frmTranSoilZone>(st), TransportZoneWindow(held, parent) {
  setObjectName("frmTranSoilZone");
  LayOutSoilZone(false);
}

frmTranEllSoilZoneWindow::frmTranEllSoilZoneWindow(WorkspaceAreaState& st, QWidget* parent)
    : FormHolder<frmTranEllSoilZone>(st), TransportZoneWindow(held, parent) {
  setObjectName("frmTranEllSoilZone");
  LayOutSoilZone(true);
}

frmTranSourceZoneWindow::frmTranSourceZoneWindow(WorkspaceAreaState& st, QWidget* parent)
    : FormHolder<frmTranSourceZone>(st), TransportZoneWindow(held, parent) {
  setObjectName("frmTranSourceZone");
  // The lambda reaches the form through this, which is sound because the OK button is a descendant
  // of the window and goes with it.
  LayOutSourceZone(false, [this] { return held.OkPressed(); });
}

frmTranEllSourceZoneWindow::frmTranEllSourceZoneWindow(WorkspaceAreaState& st, QWidget* parent)
    : FormHolder<frmTranEllSourceZone>(st), TransportZoneWindow(held, parent) {
  setObjectName("frmTranEllSourceZone");
  LayOutSourceZone(true, [this] { return held.OkPressed(); });
}

frmTranAnalyticPlaneSourceWindow::frmTranAnalyticPlaneSourceWindow(WorkspaceAreaState& st, QWidget* parent)
    : FormHolder<frmTranAnalyticPlaneSource>(st), TransportZoneWindow(held, parent) {
  setObjectName("frmTranAnalyticPlaneSource");
  // The three label names go to NodeFrame in place of its defaults, which the polygonal zones use.
  const auto nodes = [this] { return NodeFrame({"lblNode", "lblInfo0", "lblInfo1"}); };
  LayOutAnalyticSource(nodes, "optSourceType", 3, [this] { return held.OkPressed(); });
}

frmTranAnalyticPointSourceWindow::frmTranAnalyticPointSourceWindow(WorkspaceAreaState& st, QWidget* parent)
    : FormHolder<frmTranAnalyticPointSource>(st), TransportZoneWindow(held, parent) {
  setObjectName("frmTranAnalyticPointSource");
  LayOutAnalyticSource([this] { return GeometryFrame("fraGeometry", 2); }, "optInitOrConst", 2,
                       [this] { return held.OkPressed(); });
}

}  // namespace korvane
