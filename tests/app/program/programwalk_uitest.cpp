// The whole program walked as a curious user walks it: started as app/main.cpp starts it on a
// model that gives every menu something to act on (the Dam example solved by the engine built
// here, a DEM, a basemap, an observation, a line of particles and an element of every group
// drawn on the map), it chooses every item of the menu bar, every entry of the object tree's
// popup menu, every button of the map's side panel and every tool button of each element
// dialog that opens. Each window that opens is closed, each question answered with its first
// button (Cancel where there is one). An item fails when it shows that its window or operation
// is missing, reaches the error handler or throws. The counts are printed per menu.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "model/modElementRecords.h"
#include "program/ui/korvaneapplication.h"
#include "programrun.h"
#include "qt/programharness.h"
#include "runs/ui/frmEngine_ProgressWindow.h"
#include "scratch.h"
#include "scripteddialogs.h"
#include "workspace/frm_MainMenu.h"
#include "workspace/ui/frm_Main.h"
#include "workspace/ui/frm_ObjectManagerWindow.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using platform::Answer;

// What shows that an item reaches nothing, or reaches the error handler.
const char* const kUnreachable[] = {"is not available yet", "is not part of this build", "an error has occured in routine"};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// The first button of every message box, or Cancel where the box has one; input boxes and file
// dialogs are cancelled unless a test queued an answer.
class FirstAnswerDialogs : public doubles::ScriptedDialogs {
 public:
  bool queued = false;  // answers were queued: take them first
  std::map<std::string, int> asked;  // the questions of the present choice
  Answer MessageBox(const std::string& text, int flags, const std::string& title) override {
    if (queued) return ScriptedDialogs::MessageBox(text, flags, title);
    shown.push_back({doubles::ShownDialog::Kind::Message, text, title, flags, {}});
    // A question asked again within one choice (a retry loop) gets its last button.
    if (++asked[text] > 1 && platform::mb::ButtonsOf(flags) == platform::mb::YesNo) return Answer::No;
    switch (platform::mb::ButtonsOf(flags)) {
      case platform::mb::OKCancel:
      case platform::mb::YesNoCancel:
      case platform::mb::RetryCancel: return Answer::Cancel;
      case platform::mb::AbortRetryIgnore: return Answer::Abort;
      case platform::mb::YesNo: return Answer::Yes;
      default: return Answer::OK;
    }
  }
};

// What a choice did.
struct Tally {
  int windows = 0, operations = 0, questions = 0, unavailable = 0, toolButtons = 0;
};

// Closes the windows that open while it is in force: a modal window (or an element dialog
// waiting in its exec) once it shows, the engine's progress window once its run has ended.
// The tool buttons of an element dialog are clicked before it closes; what they open is
// closed by a closer of its own (a timer does not fire again inside its own slot).
class Closer {
 public:
  Closer(KorvaneApplication& korvane, std::vector<std::string>& seen, std::set<QWidget*> keep)
      : korvane_(korvane), seen_(seen), keep_(std::move(keep)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
  }

 private:
  QWidget* Open() const {
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && !keep_.count(modal)) return modal;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(w);
      if (dialog != nullptr && dialog->isVisible() && dialog->isModal() && !keep_.count(dialog)) return dialog;
    }
    return nullptr;
  }
  void Tick() {
    QWidget* w = Open();
    if (w == nullptr) return;
    frmEngine_ProgressWindow& progress = korvane_.program().engineProgress();
    if (w == &progress) {
      if (progress.run() != nullptr && !progress.run()->Finished() && ++waited_ < 12000) return;
      waited_ = 0;
      seen_.push_back("frmEngine_Progress");
      progress.cmdClose()->click();
      if (progress.isVisible()) progress.hide();
      return;
    }
    if (w != last_) {
      last_ = w;
      tries_ = 0;
      seen_.push_back(w->objectName().toStdString());
      if (w->objectName().startsWith("frmElem")) ClickToolButtons(*w);
    }
    if (++tries_ > 3) {
      w->hide();  // a window that refuses to close ends its exec hidden
      return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(w))
      dialog->reject();
    else
      w->close();
  }
  void ClickToolButtons(QWidget& dialog) {
    std::set<QWidget*> keep = keep_;
    keep.insert(&dialog);
    for (QToolButton* button : dialog.findChildren<QToolButton*>()) {
      if (!button->isVisible() || !button->isEnabled() || !dialog.isVisible()) continue;
      Closer nested(korvane_, seen_, keep);
      seen_.push_back(dialog.objectName().toStdString() + "." + button->objectName().toStdString());
      button->click();
      QApplication::processEvents();
    }
  }

  KorvaneApplication& korvane_;
  std::vector<std::string>& seen_;
  std::set<QWidget*> keep_;
  QTimer timer_;
  QWidget* last_ = nullptr;
  int tries_ = 0;
  int waited_ = 0;
};

struct ProgramWalk : ::testing::Test {
  testing_support::ScratchFolder scratch{false};
  fs::path program = scratch.path() / "program";
  fs::path folder = scratch.path() / "models" / "Dam";
  FirstAnswerDialogs dialogs;
  program_tests::DocumentRecordingShell shell;
  std::unique_ptr<KorvaneApplication> korvane;
  std::vector<std::string> order;  // the groups in the order first walked
  std::map<std::string, Tally> tallies;

  ProgramWalk() {
    fs::create_directories(program);
    fs::create_symlink(fs::absolute(program_tests::EngineProgram()), program / "tovel");
    fs::create_directories(folder);
    fs::copy(fs::path(KORVANE_EXAMPLES_DIR) / "Dam", folder, fs::copy_options::recursive);
  }
  State& st() { return korvane->state(); }
  frm_Main& main() { return korvane->mainWindow(); }
  frm_GraphicsWindow& map() { return *korvane->mapWindow(); }
  void Start() {
    korvane.reset();
    korvane = std::make_unique<KorvaneApplication>(program_tests::TestOptions(program, &dialogs, &shell));
    korvane->Start("\"" + (folder / "Dam.fwl").string() + "\"");
    ASSERT_EQ(st().workspace.ModelDirectory, folder);
    main().show();
    korvane->objectTree().SetPopupModal(false);
  }
  // Runs a choice with the windows it opens closed; counts it under its group and fails on what
  // says it reached nothing.
  void Choose(const std::string& group, const std::string& id, const std::function<void()>& choice) {
    if (!tallies.count(group)) order.push_back(group);
    Tally& tally = tallies[group];
    const std::size_t before = dialogs.shown.size();
    dialogs.asked.clear();
    std::vector<std::string> seen;
    std::set<QWidget*> visibleBefore;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) visibleBefore.insert(w);
    for (QMdiSubWindow* w : main().findChildren<QMdiSubWindow*>())
      if (w->isVisible()) visibleBefore.insert(w);
    {
      Closer closer(*korvane, seen, {});
      try {
        choice();
      } catch (const std::exception& error) {
        ADD_FAILURE() << id << " threw: " << error.what();
      }
      QApplication::processEvents();
    }
    // Modeless windows it showed; the element dialogs' tool buttons clicked on the way.
    int opened = static_cast<int>(seen.size());
    for (const std::string& name : seen) tally.toolButtons += name.find('.') != std::string::npos ? 1 : 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || visibleBefore.count(w) || w == &main()) continue;
      ++opened;
      w->close();
    }
    for (QMdiSubWindow* w : main().findChildren<QMdiSubWindow*>()) {
      if (!w->isVisible() || visibleBefore.count(w)) continue;
      ++opened;
      w->close();
    }
    bool unreachable = false;
    for (std::size_t i = before; i < dialogs.shown.size(); ++i) {
      const std::string text = Lower(dialogs.shown[i].text);
      for (const char* mark : kUnreachable) {
        if (text.find(mark) == std::string::npos) continue;
        unreachable = true;
        ADD_FAILURE() << id << " (" << group << "): " << dialogs.shown[i].text;
      }
    }
    if (unreachable)
      ++tally.unavailable;
    else if (opened > 0)
      ++tally.windows;
    else if (dialogs.shown.size() > before)
      ++tally.questions;
    else
      ++tally.operations;
    // The map back in its idle mode, so that the next choice starts where a user would.
    if (korvane->mapWindow() != nullptr && map().ScreenMode != 0) map().SetScreenmode(0);
  }

  // The device pixel of a world point on the map.
  QPoint Pixel(double x, double y) {
    const platform::QtPicture& p = map().picMain()->picture();
    const platform::PictureScale s = p.Scale();
    return {static_cast<int>(std::lround((x - s.left) / s.width * p.PixelWidth())),
            static_cast<int>(std::lround((y - s.top) / s.height * p.PixelHeight()))};
  }
  // Draws what the armed map creates in a square cell of the view: presses at three corners,
  // then the right button, or a circle dragged from its centre; what opens is closed.
  void Draw(int cell, bool circle) {
    const platform::PictureScale s = map().picMain()->picture().Scale();
    const double size = std::min(std::abs(s.width), std::abs(s.height)) / 7.0;
    const double x0 = std::min(s.left, s.left + s.width) + size * (0.5 + cell % 6);
    const double y0 = std::min(s.top, s.top + s.height) + size * (0.5 + (cell / 6) % 6);
    std::vector<std::string> seen;
    Closer closer(*korvane, seen, {});
    if (circle) {  // the centre pressed, the rim where the button is let go
      QTest::mousePress(map().picMain(), Qt::LeftButton, {}, Pixel(x0, y0));
      QTest::mouseMove(map().picMain(), Pixel(x0 + 0.4 * size, y0));
      QTest::mouseRelease(map().picMain(), Qt::LeftButton, {}, Pixel(x0 + 0.4 * size, y0));
      QApplication::processEvents();
      return;
    }
    for (const auto& [x, y] : {std::pair{x0, y0}, {x0 + 0.6 * size, y0}, {x0 + 0.6 * size, y0 + 0.6 * size}}) {
      if (map().ScreenMode != 1 && map().ScreenMode != 12) break;  // armed, or drawing
      QTest::mouseClick(map().picMain(), Qt::LeftButton, {}, Pixel(x, y));
    }
    if (map().ScreenMode == 12)
      QTest::mouseClick(map().picMain(), Qt::RightButton, {}, Pixel(x0 + 0.6 * size, y0 + 0.6 * size));
    QApplication::processEvents();
  }
  void Menu(const char* control, int index = -1) { program_tests::ChooseMenu(main(), control, index); }
  // Execute > Solve Grid and Track with the engine built here; the progress window is closed
  // once its run has ended.
  void Solve() {
    std::vector<std::string> seen;
    Closer closer(*korvane, seen, {});
    Menu("mnuSolveGridTrack");
  }

  // The element counts of the model, by type.
  std::map<int, int> Counts() {
    std::map<int, int> counts;
    for (int type = 1; type <= 1000; ++type)
      ForElementArray(st().model, type, [&](auto& array) { counts[type] = array.Count(); });
    counts[-1] = st().model.Basemaps.Count();
    counts[-2] = st().grids.TopographyGrid.Loaded ? 1 : 0;
    return counts;
  }

  // The model of the walk: the Dam example solved, with a DEM, a basemap, a head observation
  // and an element of every group the Elements, Transport, Output and Observations menus create.
  void BuildModel() {
    Start();
    Solve();
    ASSERT_EQ(program_tests::StatusOf(folder), "1");
    // A DEM over the model, as a Surfer grid.
    std::string grid = "DSAA\n11 11\n0 1000\n0 1000\n20 40\n";
    for (int row = 0; row < 11; ++row)
      for (int column = 0; column < 11; ++column)
        grid += std::to_string(20 + column + row) + (column < 10 ? " " : "\n");
    testing_support::writeFile(folder / "dem.grd", grid);
    dialogs.queued = true;
    dialogs.QueueChoice((folder / "dem.grd").string());
    Menu("mnuImportDEM");
    // A basemap of roads.
    testing_support::writeFile(folder / "roads.bna", "\"Road\",\"\",3\n50,50\n500,520\n950,900\n");
    dialogs.QueueChoice((folder / "roads.bna").string());
    dialogs.QueueInput("Roads");
    Menu("mnuImportBaseMap");
    dialogs.queued = false;
    ASSERT_TRUE(st().grids.TopographyGrid.Loaded);
    ASSERT_EQ(st().model.Basemaps.Count(), 1);
    // The Ferrow engine from here on, whose menus offer every element group and transport.
    Menu("mnuFerrow");
    // A head observation beside the wells.
    const int obs = st().model.HeadObservations.Append();
    st().model.HeadObservations[obs] = ObservationRecord{450, 500, 26.8, 0, "Piezometer"};
    // An element of every group that a menu creates, each in a cell of its own.
    int cell = 0;
    const auto table = frm_MainMenu::MenuTable();
    for (std::size_t r = 0; r < table.size(); ++r) {
      if (table[r].command.kind != frm_MainMenu::CommandKind::Create) continue;
      if (!frm_MainMenu::IsMenuItemReachable(st(), static_cast<int>(r))) continue;
      Menu(table[r].control, table[r].index);
      const int type = table[r].command.number;
      Draw(cell++, type == ElementType::CirInhom || type == ElementType::CirLake || type == ElementType::CirAreaSink ||
                       type == ElementType::MLCirInhom);
      if (map().ScreenMode != 0) map().SetScreenmode(0);
    }
    dialogs.shown.clear();
    // Saved and opened again, the model is the same.
    const std::map<int, int> counts = Counts();
    Menu("mnuFileControl", 2);
    Start();
    const std::map<int, int> reopened = Counts();
    for (const auto& [type, count] : counts) {
      // The three presses draw an elliptical soil zone without size, which the transport input
      // leaves out by design.
      if (type == ElementType::EllSoilZone) continue;
      EXPECT_EQ(reopened.at(type), count) << "elements of type " << type;
    }
    for (const auto& [type, count] : counts)
      if (count > 0) std::cout << "type " << type << ": " << count << "\n";
  }
};

TEST_F(ProgramWalk, EveryMenuItemPopupEntryAndButtonReachesItsWindowOrOperation) {
  BuildModel();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GT(st().model.Wells.Count(), 0);
  ASSERT_GT(st().model.Rivers.Count(), 0);
  ASSERT_GT(st().model.PartLines.Count(), 0);
  dialogs.shown.clear();

  // Every item of the menu bar; the engine choices that put the transport menu away, File >
  // Close Model and Exit last.
  const auto table = frm_MainMenu::MenuTable();
  std::vector<int> rows, last;
  std::string top;
  std::map<int, std::string> menuOf;
  for (std::size_t r = 0; r < table.size(); ++r) {
    const frm_MainMenu::MenuRow& row = table[r];
    if (row.level == 0) top = row.caption;
    menuOf[static_cast<int>(r)] = top;
    if (row.level == 0 || row.command.kind == frm_MainMenu::CommandKind::Submenu || std::string(row.caption) == "-")
      continue;
    const std::string control = row.control;
    const bool late = control == "mnuTovel" || control == "mnuTimML" || control == "mnuFileExit" ||
                      (control == "mnuFileControl" && row.index == 4);
    (late ? last : rows).push_back(static_cast<int>(r));
  }
  rows.insert(rows.end(), last.begin(), last.end());
  std::map<std::string, int> skipped;
  for (int r : rows) {
    const frm_MainMenu::MenuRow& row = table[static_cast<std::size_t>(r)];
    std::string menu = menuOf[r];
    menu.erase(std::remove(menu.begin(), menu.end(), '&'), menu.end());
    if (!frm_MainMenu::IsMenuItemReachable(st(), r)) {
      ++skipped[menu];
      if (!tallies.count("Menu " + menu)) {
        order.push_back("Menu " + menu);
        tallies["Menu " + menu] = Tally{};
      }
      continue;
    }
    QAction* action = main().menuAction(row.control, row.index);
    ASSERT_NE(action, nullptr) << row.control;
    Choose("Menu " + menu, std::string("menu ") + row.control, [action] { action->trigger(); });
  }

  // The object tree's popup menu on every node: each entry it offers there, the deletions last.
  frm_ObjectManagerWindow& tree = korvane->objectTree();
  std::vector<std::string> keys;
  // Every node with nodes below it, and the first element of each group: the elements of one
  // group share their entries.
  const std::function<void(const std::vector<frm_ObjectManager::TreeNode>&)> collect = [&](const auto& nodes) {
    bool leafTaken = false;
    for (const auto& node : nodes) {
      if (node.children.empty() && leafTaken) continue;
      leafTaken = leafTaken || node.children.empty();
      keys.push_back(node.key);
      collect(node.children);
    }
  };
  collect(tree.Nodes());
  std::vector<std::pair<std::string, std::string>> entries, deletions;
  for (const std::string& key : keys) {
    if (!tree.MouseDown(key, true)) continue;
    for (const frm_ObjectManager::PopupEntry& entry : tree.PopupEntries()) {
      if (!entry.visible || !entry.enabled || entry.caption == "-") continue;
      (Lower(entry.caption).find("delete") != std::string::npos ? deletions : entries).emplace_back(key, entry.name);
    }
  }
  entries.insert(entries.end(), deletions.begin(), deletions.end());
  for (const auto& [key, name] : entries) {
    if (frm_ObjectManager::FindNode(tree.Nodes(), key) == nullptr) continue;  // deleted meanwhile
    Choose("Object tree popup", "popup " + name, [&, key = key, name = name] {
      if (!tree.MouseDown(key, true)) return;
      tree.PopupCommand(name);
    });
  }

  // The map's side panel in both modes: every button shown and enabled.
  for (int mode : {0, 1}) {
    if (QWidget* toggle = map().controlWidget("cmdSwitchMode(" + std::to_string(mode) + ")");
        toggle != nullptr && toggle->isVisible() && toggle->isEnabled())
      qobject_cast<QAbstractButton*>(toggle)->click();
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* b : map().findChildren<QAbstractButton*>())
      if (b->isVisible() && b->isEnabled() && !b->objectName().isEmpty() && !b->objectName().startsWith("cmdSwitchMode"))
        buttons.push_back(b);
    for (QAbstractButton* b : buttons) {
      const std::string name = b->objectName().toStdString();
      Choose(mode == 0 ? "Map side panel (flow)" : "Map side panel (transport)", "map " + name, [this, name] {
        for (QAbstractButton* now : map().findChildren<QAbstractButton*>())
          if (now->objectName().toStdString() == name && now->isVisible() && now->isEnabled()) {
            QTest::mouseClick(now, Qt::LeftButton, {}, QPoint(std::min(6, now->width() / 2), now->height() / 2));
            return;
          }
      });
    }
  }
  if (QWidget* flow = map().controlWidget("cmdSwitchMode(0)"); flow != nullptr && flow->isEnabled())
    qobject_cast<QAbstractButton*>(flow)->click();

  // The counts.
  std::cout << std::left << std::setw(30) << "group" << std::right << std::setw(8) << "windows" << std::setw(11)
            << "operations" << std::setw(10) << "questions" << std::setw(9) << "skipped" << std::setw(12)
            << "unreachable" << std::setw(14) << "tool buttons" << "\n";
  Tally total;
  for (const std::string& group : order) {
    const Tally& t = tallies[group];
    const int skip = group.rfind("Menu ", 0) == 0 ? skipped[group.substr(5)] : 0;
    std::cout << std::left << std::setw(30) << group << std::right << std::setw(8) << t.windows << std::setw(11)
              << t.operations << std::setw(10) << t.questions << std::setw(9) << skip << std::setw(12)
              << t.unavailable << std::setw(14) << t.toolButtons << "\n";
    total.unavailable += t.unavailable;
  }
  EXPECT_EQ(total.unavailable, 0);
}

}  // namespace
}  // namespace korvane
