#include "workspace/ui/frm_Main.h"

#include <QMdiArea>

namespace korvane {

frm_Main::frm_Main(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this)) {
  setWindowTitle(" Korvane");
  setObjectName("frm_Main");
  setCentralWidget(mdi_);
  resize(1024, 768);
}

}  // namespace korvane
