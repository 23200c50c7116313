// The folder picker on Qt: the drive list (the file-system roots and the mounted volumes),
// the folders of the folder shown, the resulting path and OK. Every showing starts in the
// default model folder; a drive whose root cannot be listed asks Retry or Cancel and, on
// Cancel, the list goes back to the drive it opened on.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <QDialog>

#include "workspace/frmFolderSelectInterface.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace korvane {

struct State;

class frmFolderSelectWindow : public QDialog, public frmFolderSelectInterface {
  Q_OBJECT

 public:
  explicit frmFolderSelectWindow(State& st, QWidget* parent = nullptr);

  void ShowModal() override;
  // The loading of a showing: the default folder, its drive, the captions of the purpose.
  void Load();
  // The user opens a folder of the list (its text as shown, ".." the folder above).
  void OpenFolder(const QString& entry);
  // The user chooses a drive of the list.
  void ChooseDrive(int index);

  QComboBox* drives() const { return driDrive_; }
  QListWidget* folders() const { return dirFolders_; }
  QLabel* label() const { return Label1_; }
  QLineEdit* path() const { return Text1_; }
  QPushButton* okButton() const { return Command1_; }

 protected:
  // The roots offered in the drive list.
  virtual std::vector<std::string> Drives() const;
  // Lists the folders in the folder; false with the error number (68 unavailable, 76 not
  // found) when it cannot.
  virtual bool ListFolders(const std::filesystem::path& folder, std::vector<std::string>& names, int& error) const;

 private:
  void ShowFolder(const std::filesystem::path& folder, const std::vector<std::string>& names);
  void ShowDrive(const std::string& drive);
  static std::string DriveOf(const std::filesystem::path& folder, const std::vector<std::string>& drives);

  State& state_;
  QComboBox* driDrive_;
  QListWidget* dirFolders_;
  QLabel* Label1_;
  QLineEdit* Text1_;
  QPushButton* Command1_;
  std::string initialDrive_;
  bool guard_ = false;
};

}  // namespace korvane
