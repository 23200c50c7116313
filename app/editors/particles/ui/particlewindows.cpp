/*
 * Lays out the Qt windows for the particle, circle and line forms and enters them in the dialog
 * registry. Controls are requested by name, and the names have to match those the form
 * constructors in particleforms.cpp design. The registry reaches a window through two callbacks,
 * one that sets the form's index and one that shows the window.
 */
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

// The callbacks hold the window by reference, so it must outlive the registry entry. The index
// goes to the form behind the window and has to be set before showing, as the form loads the
// record at that index.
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

// FormHolder is the first base, so the held form exists before FormWindow receives it; swapping
// the bases would pass on an unbuilt form.
frmParticleWindow::frmParticleWindow(State& st, QWidget* parent) : FormHolder(st), FormWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  QGroupBox* frame = Frame("fraParticle");
  auto* grid = new QGridLayout(frame);
  // The row number completes both names: row 0 pairs Label10 with txtInfo0, row 2 Label12 with
  // txtInfo2.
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

// Appends below whatever the layout already holds, so the geometry has to be added first. The hint
// names are parameters because circle and line spell them differently.
void ParticleGroupWindow::FinishGroup(QVBoxLayout* layout, const std::string& hintFrame, const std::string& hint) {
  QGroupBox* properties = Frame("fraProp");
  auto* p = new QHBoxLayout(properties);
  p->addWidget(Label("lblNumPart"));
  p->addWidget(Box("txtNumParts"));
  QGroupBox* name = Frame("fraName");
  auto* n = new QHBoxLayout(name);
  n->addWidget(Box("txtName"));
  n->addWidget(Check("chkDisable"));
  QGroupBox* hints = Frame(hintFrame);
  (new QVBoxLayout(hints))->addWidget(Hint(hint, 300));
  for (QGroupBox* frame : {properties, name, hints}) layout->addWidget(frame);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CloseButton("cmdOK"));
  layout->addLayout(buttons);
  setMinimumWidth(320);
}

frmPartCirWindow::frmPartCirWindow(State& st, QWidget* parent) : FormHolder(st), ParticleGroupWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  QGroupBox* geometry = Frame("fraGEometry");
  auto* grid = new QGridLayout(geometry);
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(Label("lblInfo" + std::to_string(i)), i, 0);
    grid->addWidget(Box("txtInfo" + std::to_string(i)), i, 1);
  }
  layout->addWidget(geometry);
  FinishGroup(layout, "fraHints", "Label1");
}

frmPartLineWindow::frmPartLineWindow(State& st, QWidget* parent) : FormHolder(st), ParticleGroupWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NodeFrame());
  FinishGroup(layout, "FraHint", "lblHint");
}

// The three windows work on the same State, so their edits go to one model.
ParticleDialogs::ParticleDialogs(State& st, QWidget* parent) : particle(st, parent), circle(st, parent), line(st, parent) {}

// The entries refer to this object's own members, so it has to live as long as the registry may
// open them.
void ParticleDialogs::RegisterWith(ElementDialogRegistry& registry) {
  registry.Register("frmParticle", EntryOf(particle));
  registry.Register("frmPartCir", EntryOf(circle));
  registry.Register("frmPartLine", EntryOf(line));
}

}  // namespace korvane
