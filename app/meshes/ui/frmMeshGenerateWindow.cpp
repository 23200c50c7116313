/*
 * Shows mesh settings in a modal dialog and passes them to the frmMeshGenerate functions. Load
 * fills the controls from the shared state with loading_ set, so that the handlers do not write
 * the values straight back. After that, slider moves and the source-zone box go into the state at
 * once, while the node count, reference spacing and discontinuous box are read only when a button
 * is pressed. Accepting and rejecting both pass through done, which returns the settings.
 */
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "meshes/ui/meshwindows.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

// Captions by slider row. Row 5 takes a check box instead and does not read its entry; kSliders
// must not exceed these seven entries.
constexpr const char* kRows[] = {"Rivers", "Wells", "Inhomogeneities", "Lakes", "Thin Inhomogeneities", "",
                                 "Domain (mesh) boundary"};

}  // namespace

frmMeshGenerateWindow::frmMeshGenerateWindow(State& st, frmMeshGenerate::RunCall run, QWidget* parent)
    : QDialog(parent), st_(st), run_(std::move(run)) {
  setObjectName("frmMeshGenerate");
  setWindowTitle(" Automated Mesh Generation");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* hints = new QGroupBox("Hints", this);
  auto* hintText = new QLabel(
      "The Ferrow engine can be used to generate triangular meshes based upon (1) the geometry of the mesh boundary "
      "specified by the user and (2) the relative mesh spacings along elements and features specified here.",
      hints);
  hintText->setWordWrap(true);
  (new QVBoxLayout(hints))->addWidget(hintText);
  layout->addWidget(hints);

  auto* boxes = new QGridLayout;
  referenceLabel_ = new QLabel("Reference Spacing ", this);
  referenceLabel_->setObjectName("lblRefSpacing");
  reference_ = new QLineEdit("1.5", this);
  reference_->setObjectName("txtReferenceSpacing");
  auto* nodesLabel = new QLabel("Maximum # of Nodes:", this);
  nodesLabel->setObjectName("lblMaxNodes");
  nodes_ = new QLineEdit("3000", this);
  nodes_->setObjectName("txtNumNodes");
  boxes->addWidget(referenceLabel_, 0, 0);
  boxes->addWidget(reference_, 0, 1);
  boxes->addWidget(nodesLabel, 1, 0);
  boxes->addWidget(nodes_, 1, 1);
  layout->addLayout(boxes);

  auto* frame = new QGroupBox("Relative Spacing", this);
  frame->setObjectName("fraElementTypes");
  auto* rows = new QGridLayout(frame);
  for (int row = 0; row < frmMeshGenerate::kSliders; ++row) {
    QWidget* caption = nullptr;
    // The loop must reach row 5, since sourceOn_ is created here and connected after the loop.
    if (row == 5) {
      sourceOn_ = new QCheckBox("Source Zones", frame);
      sourceOn_->setObjectName("chkSourceOn");
      caption = sourceOn_;
    } else {
      auto* label = new QLabel(kRows[row], frame);
      label->setObjectName(QString("lblRelative(%1)").arg(row));
      caption = label;
    }
    auto* slider = new QSlider(Qt::Horizontal, frame);
    slider->setObjectName(QString("sliRelative(%1)").arg(row));
    // The range has to be set before Load gives values: a QSlider starts with a maximum of 99 and
    // would cut 150 down to that.
    slider->setRange(0, 200);
    slider->setTickInterval(25);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setPageStep(10);
    rows->addWidget(caption, row, 0);
    rows->addWidget(slider, row, 1);
    sliders_[static_cast<std::size_t>(row)] = slider;
    platform::ConnectEntry(slider, &QSlider::valueChanged, this, [this, row, slider](int v) {
      if (loading_) return;
      int value = v;
      // SliderMoved may change value. If 98 came back as 100, the slider would be moved to 100
      // with its signals blocked, so this handler does not run a second time.
      frmMeshGenerate::SliderMoved(st_, st_.meshes, row, value);
      if (value != v) {
        const QSignalBlocker block(slider);
        slider->setValue(value);
      }
    });
  }
  platform::ConnectEntry(sourceOn_, &QCheckBox::toggled, this, [this](bool on) {
    // The slider follows the box even during loading; only the write to the state is held back.
    sliders_[5]->setEnabled(on);
    if (!loading_) frmMeshGenerate::SourceZonesClicked(st_.meshes, on);
  });
  layout->addWidget(frame);
  discontinuous_ = new QCheckBox("Include Discontinuous Boundaries", this);
  discontinuous_->setObjectName("chkDiscontinuous");
  layout->addWidget(discontinuous_);

  auto* buttons = new QHBoxLayout;
  preview_ = new QPushButton("Preview", this);
  preview_->setObjectName("cmdPreview");
  // An auto-default button takes Enter when it has the focus, which would bypass Generate Mesh.
  preview_->setAutoDefault(false);
  ok_ = new QPushButton("Generate Mesh", this);
  ok_->setObjectName("cmdOK");
  // Enter anywhere in the dialog generates.
  ok_->setDefault(true);
  cancel_ = new QPushButton("Cancel", this);
  cancel_->setObjectName("cmdCancel");
  cancel_->setAutoDefault(false);
  buttons->addWidget(preview_);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);

  // Pressing the button does not itself close the dialog: that is left to the accept callback,
  // which runs done, and so Close, before it returns.
  platform::ConnectEntry(ok_, &QPushButton::clicked, this, [this] {
    frmMeshGenerate::Generate(st_, st_.meshes, nodes_->text().toStdString(), reference_->text().toStdString(),
                              discontinuous_->isChecked(), [this] { accept(); }, run_);
  });
  platform::ConnectEntry(preview_, &QPushButton::clicked, this, [this] {
    frmMeshGenerate::Preview(st_, st_.meshes, nodes_->text().toStdString(), reference_->text().toStdString(),
                             [this] { accept(); });
  });
  platform::ConnectEntry(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

void frmMeshGenerateWindow::Load() {
  const frmMeshGenerate::DialogValues v = frmMeshGenerate::Load(st_, st_.meshes);
  loading_ = true;
  preview_->setVisible(true);
  sourceOn_->setChecked(v.sourceZonesOn);
  // Set directly as well, because setChecked emits toggled only on a change and the box may
  // already have this value.
  sliders_[5]->setEnabled(v.sourceZonesOn);
  referenceLabel_->setText(QString::fromStdString(v.referenceLabel));
  nodes_->setText(QString::fromStdString(v.maxNodes));
  reference_->setText(QString::fromStdString(v.referenceSpacing));
  for (int row = 0; row < frmMeshGenerate::kSliders; ++row)
    sliders_[static_cast<std::size_t>(row)]->setValue(v.sliders[static_cast<std::size_t>(row)]);
  discontinuous_->setChecked(false);
  loading_ = false;
}

int frmMeshGenerateWindow::Open() {
  Load();
  return exec();
}

void frmMeshGenerateWindow::done(int result) {
  // Every way of closing gives the settings back to their owner.
  platform::RunEntry(this, "Form_Unload", [this] {
    // Close is called only while MeshInfoSet holds, and before QDialog::done ends the exec started
    // by Open.
    if (st_.meshes.generation.MeshInfoSet) frmMeshGenerate::Close(st_, st_.meshes);
  });
  QDialog::done(result);
}

}  // namespace korvane
