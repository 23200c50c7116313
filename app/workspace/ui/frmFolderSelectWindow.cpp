/*
 * Runs the modal folder picker, whose folder and texts live in state.forms.folderSelect. ShowModal
 * calls Load, which lets frmFolderSelect reset that state and then fills the widgets from it.
 * Opening a folder or choosing a drive first tries ListFolders, and a successful listing goes
 * through ShowFolder, which updates the list, the state and the path field together. Text1_ is
 * therefore filled from the state and not from the list.
 */
#include "workspace/ui/frmFolderSelectWindow.h"

#include <algorithm>
#include <system_error>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "common/messages.h"
#include "state/state.h"
#include "workspace/frmFolderSelect.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace fs = std::filesystem;

namespace {

constexpr int kDeviceUnavailable = 68;
constexpr int kPathNotFound = 76;
const QString kUp = "..";

}  // namespace

frmFolderSelectWindow::frmFolderSelectWindow(State& st, QWidget* parent) : QDialog(parent), state_(st) {
  setObjectName("frmFolderSelect");
  setWindowTitle(" Select Folder");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  driDrive_ = new QComboBox(this);
  driDrive_->setObjectName("driDrive");
  dirFolders_ = new QListWidget(this);
  dirFolders_->setObjectName("dirFolders");
  Label1_ = new QLabel(" The following model folder will be created:", this);
  Label1_->setObjectName("Label1");
  Text1_ = new QLineEdit(this);
  Text1_->setObjectName("Text1");
  Command1_ = new QPushButton("OK", this);
  Command1_->setObjectName("Command1");
  layout->addWidget(driDrive_);
  layout->addWidget(dirFolders_, 1);
  layout->addWidget(Label1_);
  layout->addWidget(Text1_);
  layout->addWidget(Command1_);
  resize(360, 380);

  platform::ConnectEntry(dirFolders_, &QListWidget::itemActivated, this,
                         [this](QListWidgetItem* item) { OpenFolder(item->text()); });
  platform::ConnectEntry(driDrive_, &QComboBox::activated, this, [this](int index) { ChooseDrive(index); });
  // OK runs before accept() ends exec(), so its work is done when ShowModal returns. Closing the
  // dialog any other way never calls it.
  platform::ConnectEntry(Command1_, &QPushButton::clicked, this, [this] {
    frmFolderSelect::OK(state_);
    accept();
  });
}

std::vector<std::string> frmFolderSelectWindow::Drives() const {
  std::vector<std::string> roots{fs::path("/").root_path().string()};
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    const std::string root = volume.rootPath().toStdString();
    // The file system root usually comes back among the mounted volumes too, so repeats are
    // dropped. Empty roots are skipped because DriveOf calls back() on each root.
    if (!root.empty() && std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  return roots;
}

bool frmFolderSelectWindow::ListFolders(const fs::path& folder, std::vector<std::string>& names, int& error) const {
  names.clear();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    error = kPathNotFound;
    return false;
  }
  // With skip_permission_denied a folder the user may not read gives an empty list and success,
  // not an error.
  fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  if (ec) {
    error = kDeviceUnavailable;
    return false;
  }
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    // An error in mid-walk ends the list early, and the names found so far still count as a
    // success.
    if (ec) break;
    std::error_code kind;
    if (it->is_directory(kind)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return true;
}

// A plain prefix test is not enough: for "/mnt/data2" the root "/mnt/data" matches as text, but
// the next character is "2" and not "/", so the answer is "/".
std::string frmFolderSelectWindow::DriveOf(const fs::path& folder, const std::vector<std::string>& drives) {
  // The longest root that holds the folder.
  std::string best;
  const std::string text = folder.string();
  for (const std::string& drive : drives) {
    const bool holds = text.rfind(drive, 0) == 0 &&
                       (text.size() == drive.size() || drive.back() == '/' || text[drive.size()] == '/');
    if (holds && drive.size() > best.size()) best = drive;
  }
  return best;
}

void frmFolderSelectWindow::ShowModal() {
  Load();
  exec();
}

void frmFolderSelectWindow::Load() {
  frmFolderSelect::Load(state_);
  const FolderSelectState& picker = state_.forms.folderSelect;
  driDrive_->clear();
  const std::vector<std::string> drives = Drives();
  for (const std::string& drive : drives) driDrive_->addItem(QString::fromStdString(drive));
  std::vector<std::string> names;
  int error = 0;
  // The result is not checked: if the default folder cannot be listed, names stays empty and the
  // folder is still shown.
  ListFolders(picker.Folder, names, error);
  ShowFolder(picker.Folder, names);
  initialDrive_ = DriveOf(picker.Folder, drives);
  ShowDrive(initialDrive_);
  setWindowTitle(QString::fromStdString(picker.Caption));
  if (!picker.Label.empty()) Label1_->setText(QString::fromStdString(picker.Label));
}

void frmFolderSelectWindow::ShowFolder(const fs::path& folder, const std::vector<std::string>& names) {
  dirFolders_->clear();
  // The root itself has no relative part and so gets no ".." entry.
  if (folder.has_relative_path()) dirFolders_->addItem(kUp);
  for (const std::string& name : names) dirFolders_->addItem(QString::fromStdString(name));
  frmFolderSelect::ChangeFolder(state_, folder);
  Text1_->setText(QString::fromStdString(state_.forms.folderSelect.Text));
}

void frmFolderSelectWindow::ShowDrive(const std::string& drive) {
  const int index = driDrive_->findText(QString::fromStdString(drive));
  // setCurrentIndex does not emit activated, so showing a drive here never starts ChooseDrive. A
  // drive missing from the list leaves the selection alone.
  if (index >= 0) driDrive_->setCurrentIndex(index);
}

void frmFolderSelectWindow::OpenFolder(const QString& entry) {
  if (guard_) return;
  guard_ = true;
  // This is a copy, because ShowFolder changes the state's folder. From "/srv/models", ".." gives
  // "/srv" and "old" gives "/srv/models/old".
  const fs::path current = state_.forms.folderSelect.Folder;
  const fs::path folder = entry == kUp ? current.parent_path() : current / entry.toStdString();
  std::vector<std::string> names;
  int error = 0;
  // A folder that cannot be opened leaves the list where it was.
  if (ListFolders(folder, names, error)) {
    ShowFolder(folder, names);
    ShowDrive(DriveOf(folder, Drives()));
  }
  guard_ = false;
}

void frmFolderSelectWindow::ChooseDrive(int index) {
  const std::string drive = driDrive_->itemText(index).toStdString();
  // Each Retry lists the drive again. Until a listing succeeds ShowFolder is not called, so the
  // folder list and the state keep the previous folder.
  for (;;) {
    std::vector<std::string> names;
    int error = 0;
    if (ListFolders(drive, names, error)) {
      ShowFolder(drive, names);
      return;
    }
    const std::string question =
        error == kDeviceUnavailable ? drive + " is not accessible" : "Path not found: " + drive;
    const platform::Answer answer = MsgBox(state_, question, platform::mb::RetryCancel | platform::mb::Critical);
    if (answer != platform::Answer::Retry) {
      ShowDrive(initialDrive_);
      return;
    }
  }
}

}  // namespace korvane
