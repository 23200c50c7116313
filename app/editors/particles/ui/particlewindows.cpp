#include "editors/particles/ui/particlewindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvane {

namespace {

template <class Window>
ElementDialogRegistry::Entry EntryOf(Window& window) {
  return {[&window](int index) { window.logic().SetIndex(index); },
          [&window](bool modal) {
            if (modal) {
              window.exec();
            } else {
              window.show();
            }
          }};
}

}  // namespace

frmParticleWindow::frmParticleWindow(State& st, QWidget* parent) : FormHolder(st), FormWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  QGroupBox* frame = Frame("fraParticle");
  auto* grid = new QGridLayout(frame);
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(Label("Label1" + std::to_string(i)), i, 0);
    grid->addWidget(Box("txtInfo" + std::to_string(i)), i, 1);
  }
  layout->addWidget(frame);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CloseButton("cmdOK"));
  layout->addLayout(buttons);
  setMinimumWidth(260);
}

namespace {

// The properties, name and hint frames and OK that both groups share, below the geometry.
template <class Build>
void GroupLayout(QVBoxLayout* layout, QGroupBox* properties, QGroupBox* name, QGroupBox* hints, Build build) {
  build(properties, name, hints);
  layout->addWidget(properties);
  layout->addWidget(name);
  layout->addWidget(hints);
}

}  // namespace

frmPartCirWindow::frmPartCirWindow(State& st, QWidget* parent) : FormHolder(st), FormWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  QGroupBox* geometry = Frame("fraGEometry");
  auto* grid = new QGridLayout(geometry);
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(Label("lblInfo" + std::to_string(i)), i, 0);
    grid->addWidget(Box("txtInfo" + std::to_string(i)), i, 1);
  }
  layout->addWidget(geometry);
  GroupLayout(layout, Frame("fraProp"), Frame("fraName"), Frame("fraHints"),
              [this](QGroupBox* properties, QGroupBox* name, QGroupBox* hints) {
                auto* p = new QHBoxLayout(properties);
                p->addWidget(Label("lblNumPart"));
                p->addWidget(Box("txtNumParts"));
                auto* n = new QHBoxLayout(name);
                n->addWidget(Box("txtName"));
                n->addWidget(Check("chkDisable"));
                (new QVBoxLayout(hints))->addWidget(Hint("Label1", 300));
              });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CloseButton("cmdOK"));
  layout->addLayout(buttons);
  setMinimumWidth(320);
}

frmPartLineWindow::frmPartLineWindow(State& st, QWidget* parent) : FormHolder(st), FormWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  QGroupBox* geometry = Frame("fraGeometry");
  auto* grid = new QGridLayout(geometry);
  grid->addWidget(Label("lblInfo0"), 0, 0);
  grid->addWidget(List("cmbNodeIDs"), 1, 0);
  grid->addWidget(Label("lblInfo1"), 0, 1);
  grid->addWidget(Box("txtInfo0"), 1, 1);
  grid->addWidget(Label("lblInfo2"), 0, 2);
  grid->addWidget(Box("txtInfo1"), 1, 2);
  layout->addWidget(geometry);
  GroupLayout(layout, Frame("fraProp"), Frame("fraName"), Frame("FraHint"),
              [this](QGroupBox* properties, QGroupBox* name, QGroupBox* hints) {
                auto* p = new QHBoxLayout(properties);
                p->addWidget(Label("lblNumPart"));
                p->addWidget(Box("txtNumParts"));
                auto* n = new QHBoxLayout(name);
                n->addWidget(Box("txtName"));
                n->addWidget(Check("chkDisable"));
                (new QVBoxLayout(hints))->addWidget(Hint("lblHint", 300));
              });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CloseButton("cmdOK"));
  layout->addLayout(buttons);
  setMinimumWidth(320);
}

ParticleDialogs::ParticleDialogs(State& st, QWidget* parent) : particle(st, parent), circle(st, parent), line(st, parent) {}

void ParticleDialogs::RegisterWith(ElementDialogRegistry& registry) {
  registry.Register("frmParticle", EntryOf(particle));
  registry.Register("frmPartCir", EntryOf(circle));
  registry.Register("frmPartLine", EntryOf(line));
}

}  // namespace korvane
