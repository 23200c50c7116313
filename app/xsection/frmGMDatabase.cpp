/*
 * Runs the geologic media window, which edits the master and local lists of media or, in import
 * mode, lets the user pick one medium for a caller. RefreshMediaList fills the two lists and
 * ShowSelectedMedium the boxes, in that order, both following SelectedMedium. In edit mode Changed
 * writes each edit straight into the selected record, and a revised master list is offered for
 * saving at unload. In import mode the boxes are read-only and show the active model's units;
 * after the window closes the caller fetches the result with ImportedValue or ImportedMedium. The
 * filling_ flag keeps the form's own updates from being taken for user input.
 */
#include "xsection/frmGMDatabase.h"

#include <cmath>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "model/frmUnitsCalculator.h"
#include "modelfile/frmGMDatabaseFiles.h"
#include "platform/shell.h"
#include "platform/vbruntime.h"
#include "workspace/frmUnitsCalculatorWindow.h"

namespace korvane {

namespace {

namespace db = frmGMDatabase;
using frmUnitsCalculator::UnitKind::LengthPerTime;
using frmUnitsCalculator::UnitKind::PerLength;

constexpr Colour kHighlight = RGB(192, 192, 255);
// The order default, minimum, maximum matches the field order in FieldOf, so one index serves both
// a box and its label.
const char* const kRowWords[] = {"Default Value ", "Range Minimum ", "Range Maximum "};

std::string Ctl(const char* name, int i) { return name + std::to_string(i); }

// The number-scan rule: the number at the start of the text, blanks ignored.
double Scan(const std::string& text) {
  // Blanks are removed before the scan, so "1 2.5" reads as 12.5, and text after the number is
  // dropped: "3.5 m/d" gives 3.5.
  std::string compact;
  for (const char c : text)
    if (c != ' ') compact += c;
  return vb::Val(compact);
}

}  // namespace

frmGMDatabaseForm::frmGMDatabaseForm(WorkspaceAreaState& st) : FormLogic(" Geologic Media Database"), st_(st) {
  Design("cmbDatabase").value = 0;
  Design("lstMedia").value = -1;
  Design("cmdOpenInExcel").text = "Open In Excel";
  Design("fraMedia").text = "Selected Geologic Media";
  Design("fraName").text = "Name";
  Design("txtName");
  Design("fraProperties").text = "Properties";
  Design("Frame1").text = "Horizontal Conductivity";
  Design("fraPoro").text = "Porosity";
  Design("fraVertCond").text = "Vertical Conductivity";
  Design("fraSpecificStorage").text = "Specific Storage";
  // Boxes 0 to 2 are the horizontal conductivity and 3 to 5 the vertical one. The digit at the end
  // of the name links a box to its label, its calculator button and its field in FieldOf, so
  // renumbering one means renumbering them all.
  for (int i = 0; i < 6; ++i) {
    Design(Ctl("txtCond", i));
    Design(Ctl("lblCond", i));
    Design(Ctl("picUC", i)).tip = "Units Calculator";
  }
  // Porosity has no unit, so unlike storage it gets no calculator button.
  for (int i = 0; i < 3; ++i) {
    Design(Ctl("txtPoro", i));
    Design(Ctl("lblPoro", i)).text = std::string(kRowWords[i]) + "[-]:";
    Design(Ctl("txtStor", i));
    Design(Ctl("lblStor", i));
    Design(Ctl("picUCstor", i)).tip = "Units Calculator";
  }
  Design("fraDescription").text = "Description";
  Design("txtDescription");
  Design("fraSource").text = "Source";
  Design("txtSource");
  Design("cmdNewMedia").text = "Create New Media";
  Design("cmdCopyMedia").text = "Create A Copy";
  Design("cmdDelete").text = "Delete Media";
  Design("cmdAddToMaster").text = "Add to Master Database";
  Design("cmdImportFromFile").text = "Import From File";
  Design("cmdCancel").text = "Cancel";
  Design("cmdOK").text = "OK";
  Design("lblDirections").text = "NOTE : ALL DATABASE ENTRIES ARE IN UNITS OF METERS AND DAYS";
}

// Gives the list itself, not a copy, so what is written through it changes the program's state.
std::vector<GeologicMediumRecord>& frmGMDatabaseForm::Shown() { return st_.geologicMedia.List(ShowsMaster()); }

// Null when nothing is selected or the list is empty. The pointer leads into a vector, so it must
// not be kept across adding or deleting a medium.
GeologicMediumRecord* frmGMDatabaseForm::SelectedRecord() {
  auto& list = Shown();
  return SelectedMedium >= 0 && SelectedMedium < static_cast<int>(list.size())
             ? &list[static_cast<std::size_t>(SelectedMedium)]
             : nullptr;
}

// Reads the last character as a single digit: "txtCond4" gives index 4, kz_min. A name that starts
// with neither txtCond nor txtPoro is treated as a storage box, so callers must pass only number
// boxes.
double* frmGMDatabaseForm::FieldOf(GeologicMediumRecord& m, const std::string& box) {
  const int i = box.back() - '0';
  if (box.rfind("txtCond", 0) == 0) {
    double* fields[] = {&m.kxy, &m.kxy_min, &m.kxy_max, &m.kz, &m.kz_min, &m.kz_max};
    return fields[i];
  }
  if (box.rfind("txtPoro", 0) == 0) {
    double* fields[] = {&m.poro, &m.poro_min, &m.poro_max};
    return fields[i];
  }
  double* fields[] = {&m.stor, &m.stor_min, &m.stor_max};
  return fields[i];
}

// Sets a box without Changed storing the text. This matters because the shown text can be rounded:
// a porosity of 0.347 appears with two decimals and would otherwise be written back that way. The
// earlier flag is restored so that calls made while filling do not end the guard early.
void frmGMDatabaseForm::Show(const std::string& box, const std::string& text) {
  const bool was = filling_;
  filling_ = true;
  SetText(box, text);
  filling_ = was;
}

void frmGMDatabaseForm::OnLoad() {
  MasterRevised = false;
  // Guards the first fill of the database list. The blank entries only make room for two choices;
  // RefreshMediaList puts in the captions with the counts.
  filling_ = true;
  SetItems("cmbDatabase", {"", ""});
  SetValue("cmbDatabase", 0);
  filling_ = false;
  RefreshMediaList();
  ShowSelectedMedium();
  // Until OK is pressed the window counts as cancelled, also when it is closed by other means.
  Accepted = false;
}

void frmGMDatabaseForm::RefreshMediaList() {
  // ShowSelectedMedium sets this again if no record is selected, so a refresh is followed by it.
  // TextEdited can leave that out, as it has a record in hand.
  NoMediumShown = false;
  const auto& media = st_.geologicMedia;
  // The chosen database is read before the captions are replaced and put back afterwards, because
  // Shown depends on it.
  const int shown = Value("cmbDatabase");
  SetItems("cmbDatabase", {"Master Database (" + std::to_string(media.MasterMedia.size()) + ")",
                           "Local Database (" + std::to_string(media.LocalMedia.size()) + ")"});
  Mutable("cmbDatabase").value = shown;
  std::vector<std::string> names;
  for (const GeologicMediumRecord& m : Shown()) names.push_back(m.name);
  // The placeholder row is not a medium: SelectedRecord still returns null when it is selected.
  if (names.empty()) names.push_back("[no entries]");
  SetItems("lstMedia", std::move(names));
  // After a switch to a shorter list, or a deletion, the old index may be past the end; the first
  // row is taken instead.
  if (SelectedMedium >= static_cast<int>(Shown().size())) SelectedMedium = 0;
  filling_ = true;
  SelectItem("lstMedia", SelectedMedium);
  filling_ = false;
}

std::string frmGMDatabaseForm::DisplayValue(double value, int kind) const {
  // The marker for a missing value must be caught before any conversion, which would turn it into
  // an ordinary number.
  if (value == kMediumNotSpecified) return "???";
  if (ImportMode) {
    const ModelRecord* model = st_.workspace.ActiveModel();
    const int length = model != nullptr ? model->LengthUnit : 0, time = model != nullptr ? model->TimeUnit : 0;
    // Records are kept in metres and days, passed here as codes 3 and 2. Import mode converts for
    // display only and leaves the record as it is.
    value = frmUnitsCalculator::UnitsConvert(value, kind, 3, length, 2, time);
  }
  return modCommonFunctions::FormatScientific(st_, value);
}

void frmGMDatabaseForm::ShowSelectedMedium() {
  NoMediumShown = false;
  const bool edit = !ImportMode;
  SetCaption("cmdOK", edit ? "OK" : "Import");
  const std::string velocity = frmUnitsCalculator::UnitsCaption(st_, LengthPerTime, true);
  const std::string perLength = frmUnitsCalculator::UnitsCaption(st_, PerLength, true);
  for (int i = 0; i < 6; ++i)
    SetCaption(Ctl("lblCond", i), kRowWords[i % 3] + (edit ? std::string("[m/d]") : velocity) + ":");
  for (int i = 0; i < 3; ++i)
    SetCaption(Ctl("lblStor", i), kRowWords[i] + (edit ? std::string("[1/m]") : perLength) + ":");
  SetVisible("lblDirections", edit);
  for (int i = 0; i < 6; ++i) SetVisible(Ctl("picUC", i), edit);
  for (int i = 0; i < 3; ++i) SetVisible(Ctl("picUCstor", i), edit);
  // Old highlights are cleared first, since the requested property can differ from one showing to
  // the next.
  for (const char* box : {"txtName", "txtCond0", "txtCond3", "txtPoro0", "txtStor0"}) SetBack(box, std::nullopt);
  const int p = RequestedProperty;
  if (ImportMode && p == 0) SetBack("txtName", kHighlight);
  // Request 0 marks all four default-value boxes, in import mode the name too. A single property
  // marks its own box, and only in import mode: 1 horizontal conductivity, 6 vertical
  // conductivity, 5 porosity, 4 storage.
  if (p == 0 || (ImportMode && p == 1)) SetBack("txtCond0", kHighlight);
  if (p == 0 || (ImportMode && p == 6)) SetBack("txtCond3", kHighlight);
  if (p == 0 || (ImportMode && p == 5)) SetBack("txtPoro0", kHighlight);
  if (p == 0 || (ImportMode && p == 4)) SetBack("txtStor0", kHighlight);
  std::vector<std::string> boxes = {"txtName", "txtDescription", "txtSource"};
  for (int i = 0; i < 6; ++i) boxes.push_back(Ctl("txtCond", i));
  for (int i = 0; i < 3; ++i) {
    boxes.push_back(Ctl("txtPoro", i));
    boxes.push_back(Ctl("txtStor", i));
  }
  // Sets the state for a selected medium; the part at the end for no medium disables the boxes
  // again, so it has to come later.
  for (const std::string& box : boxes) SetEnabled(box, edit);
  for (const char* button : {"cmdNewMedia", "cmdCopyMedia", "cmdDelete", "cmdAddToMaster"}) SetEnabled(button, edit);
  const bool localEditing = edit && !ShowsMaster();
  SetVisible("cmdAddToMaster", localEditing);
  SetVisible("cmdImportFromFile", localEditing);
  // Stays enabled with an empty local list, unlike the copy and delete buttons, so that a file can
  // fill it.
  SetEnabled("cmdImportFromFile", localEditing);
  if (GeologicMediumRecord* m = SelectedRecord()) {
    Show("txtName", m->name);
    for (int i = 0; i < 6; ++i) Show(Ctl("txtCond", i), DisplayValue(*FieldOf(*m, Ctl("txtCond", i)), LengthPerTime));
    for (int i = 0; i < 3; ++i) {
      const double poro = *FieldOf(*m, Ctl("txtPoro", i));
      // Porosity is dimensionless and skips DisplayValue, which would convert units in import
      // mode.
      Show(Ctl("txtPoro", i), poro == kMediumNotSpecified ? "???" : vb::Format(poro, "0.00"));
      Show(Ctl("txtStor", i), DisplayValue(*FieldOf(*m, Ctl("txtStor", i)), PerLength));
    }
    Show("txtDescription", m->description);
    Show("txtSource", m->source);
    if (!ShowsMaster()) SetEnabled("cmdAddToMaster", edit);
    return;
  }
  // OnQueryUnload reads this to refuse an import with nothing selected.
  NoMediumShown = true;
  for (const char* button : {"cmdAddToMaster", "cmdDelete", "cmdCopyMedia"}) SetEnabled(button, false);
  Show("txtName", "None Selected");
  for (const std::string& box : boxes) {
    if (box == "txtName" || box == "txtDescription" || box == "txtSource") continue;
    Show(box, "");
    SetEnabled(box, false);
  }
  SetEnabled("txtName", false);
  Show("txtDescription", "N/A");
  Show("txtSource", "N/A");
  SetEnabled("txtDescription", false);
  SetEnabled("txtSource", false);
}

void frmGMDatabaseForm::NumberEdited(const std::string& box) {
  GeologicMediumRecord* m = SelectedRecord();
  if (m == nullptr) return;
  const std::string& text = Text(box);
  // A question mark anywhere in the text means not specified. Otherwise the sign is dropped, so
  // "-2.5" is stored as 2.5, and an empty box gives 0.
  const double value = text.find('?') != std::string::npos ? kMediumNotSpecified : std::abs(Scan(text));
  double* field = FieldOf(*m, box);
  // Local edits need no mark. For the master list only a real change of value sets MasterRevised,
  // so retyping the same number does not bring up the save question.
  if (!ShowsMaster()) {
    *field = value;
  } else if (*field != value) {
    *field = value;
    MasterRevised = true;
  }
}

void frmGMDatabaseForm::TextEdited(const std::string& box) {
  GeologicMediumRecord* m = SelectedRecord();
  if (m == nullptr) return;
  std::string& field = box == "txtName" ? m->name : box == "txtDescription" ? m->description : m->source;
  // A quote in the description or source is refused by putting the stored text back in the box.
  // The comparison and assignment below then see equal texts, so nothing changes and the master
  // list is not marked.
  if (box != "txtName" && Text(box).find('"') != std::string::npos) {
    MsgBox(st_, box == "txtDescription" ? "Cannot include quotes in description" : "Cannot include quotes in source");
    Show(box, field);
  }
  if (ShowsMaster() && field != Text(box)) MasterRevised = true;
  field = Text(box);
  // The media list shows the names, so its row has to follow each edit of the name.
  if (box == "txtName") RefreshMediaList();
}

void frmGMDatabaseForm::Changed(const std::string& name) {
  // Only user edits of an existing record in edit mode go further; in import mode the boxes hold
  // converted values that must not reach the database.
  if (filling_ || ImportMode || SelectedRecord() == nullptr) return;
  if (name.rfind("txtCond", 0) == 0 || name.rfind("txtPoro", 0) == 0 || name.rfind("txtStor", 0) == 0)
    NumberEdited(name);
  else if (name == "txtName" || name == "txtDescription" || name == "txtSource")
    TextEdited(name);
}

void frmGMDatabaseForm::Clicked(const std::string& name) {
  if (filling_) return;
  const bool master = ShowsMaster();
  if (name == "cmbDatabase") {
    RefreshMediaList();
    ShowSelectedMedium();
  } else if (name == "lstMedia") {
    SelectedMedium = Value("lstMedia");
    ShowSelectedMedium();
  } else if (name == "cmdNewMedia" || name == "cmdCopyMedia") {
    if (name == "cmdCopyMedia" && SelectedRecord() == nullptr) return;
    // The source's index is saved because the next line moves the selection to the new record.
    const int p = SelectedMedium;
    SelectedMedium = db::CreateNewGeologicMediaType(st_, master);
    if (name == "cmdCopyMedia") {
      // The list is fetched after the new record was created, and both records are reached by
      // index, so no pointer from before the growth is used.
      auto& list = Shown();
      list[static_cast<std::size_t>(SelectedMedium)] = list[static_cast<std::size_t>(p)];
      list[static_cast<std::size_t>(SelectedMedium)].name += "[copy]";
    }
    if (master) MasterRevised = true;
    RefreshMediaList();
    ShowSelectedMedium();
  } else if (name == "cmdDelete") {
    if (SelectedRecord() == nullptr) return;
    if (MsgBox(st_, "Are you sure you wish to delete this geologic media from the database?",
               platform::mb::YesNoCancel) == platform::Answer::Yes) {
      db::DeleteGeologicMediaType(st_, SelectedMedium, master);
      if (master) MasterRevised = true;
    }
    // The selection returns to the first medium whatever the answer was, also when nothing was
    // deleted.
    SelectedMedium = 0;
    RefreshMediaList();
    ShowSelectedMedium();
  } else if (name == "cmdAddToMaster") {
    if (SelectedMedium < 0 || SelectedMedium >= static_cast<int>(st_.geologicMedia.LocalMedia.size())) return;
    // Taken as a copy, so the master entry is independent of later edits to the local one.
    const GeologicMediumRecord local = st_.geologicMedia.LocalMedia[static_cast<std::size_t>(SelectedMedium)];
    const int at = db::CreateNewGeologicMediaType(st_, true);
    st_.geologicMedia.MasterMedia[static_cast<std::size_t>(at)] = local;
    MasterRevised = true;
    // Switching the database list would otherwise run the cmbDatabase branch while SelectedMedium
    // still holds the local index. The new master index is set before the lists are refreshed.
    filling_ = true;
    SetValue("cmbDatabase", 0);
    filling_ = false;
    SelectedMedium = at;
    RefreshMediaList();
    ShowSelectedMedium();
  } else if (name == "cmdImportFromFile") {
    platform::OpenFileRequest request;
    request.title = "Load Geologic Media Database";
    request.filter =
        "Comma-delimited Files (*.csv)|*.csv|Existing Geologic Media Databases|GMDatabase.csv|All Files (*.*)|*.*|";
    request.initialFolder = st_.workspace.DefaultModelDirectory.string();
    const std::string file = OpenFileDialog(st_, request);
    if (file.empty()) return;
    // Any answer but Yes leaves the local list untouched.
    if (MsgBox(st_, "This action will append all media in this file to the end of the local model database. Continue?",
               platform::mb::YesNoCancel) != platform::Answer::Yes)
      return;
    db::ReadGMDatabase(st_, file, st_.geologicMedia.LocalMedia, true);
    RefreshMediaList();
    ShowSelectedMedium();
  } else if (name.rfind("picUCstor", 0) == 0 || name.rfind("picUC", 0) == 0) {
    // "picUC" is also the start of "picUCstor", so the longer name decides the kind. The last
    // digit carries over: "picUC4" serves "txtCond4".
    const bool storage = name.rfind("picUCstor", 0) == 0;
    const std::string box = (storage ? "txtStor" : "txtCond") + std::string(1, name.back());
    const double value =
        frmUnitsCalculator::ConvertValueToMD(st_, Text(box), storage ? PerLength : LengthPerTime);
    // Uses SetText and not Show, so that Changed runs and NumberEdited stores the converted value
    // in the record.
    SetText(box, modCreateInput::NumToText(value));
  } else if (name == "cmdOpenInExcel") {
    // Opens the file on disk, which does not hold edits made in memory since it was last written.
    const auto file = master ? db::MasterDatabasePath(st_) : db::LocalDatabasePath(st_);
    MsgBox(st_, "Note: The current file opened in excel may not reflect the most recent revisions. It is not "
                "reccomended to edit this file while using " +
                    st_.AppTitle);
    if (modFileManagement::FileExists(file)) {
      if (st_.platform.shell != nullptr) st_.platform.shell->StartProgram("excel", {file.string()}, file.parent_path());
    } else {
      MsgBox(st_, "The database has not yet been written to disk (or is empty). Please save the model first.");
    }
  } else if (name == "cmdOK") {
    // The buttons only record the choice, which matters in import mode. Edits are already in the
    // lists by now.
    Accepted = true;
  } else if (name == "cmdCancel") {
    Accepted = false;
  }
}

void frmGMDatabaseForm::OnQueryUnload() {
  // An import accepted without a medium keeps the window open. Accepted is cleared, so closing it
  // later without OK counts as a cancel.
  if (ImportMode && Accepted && NoMediumShown) {
    MsgBox(st_, "No media was selected to import. Please select media or cancel");
    Accepted = false;
    CancelUnload();
    return;
  }
  if (!ImportMode && MasterRevised) {
    const platform::Answer answer =
        MsgBox(st_, "Would you like to save your revisions to the Master Database?", platform::mb::YesNoCancel);
    // Cancel keeps the window open with the revisions. No closes it without writing the file, and
    // the revised list stays in memory.
    if (answer == platform::Answer::Cancel) {
      CancelUnload();
      return;
    }
    if (answer == platform::Answer::Yes) db::WriteMasterGMDatabase(st_);
  }
}

double frmGMDatabaseForm::ImportedValue(double defaultValue) {
  // Import mode ends here, whatever the outcome, so call this once, after the window has closed. A
  // cancelled window gives the caller's default back.
  ImportMode = false;
  if (!Accepted) return defaultValue;
  GeologicMediumRecord* m = SelectedRecord();
  if (m == nullptr) return 0.0;
  const ModelRecord* model = st_.workspace.ActiveModel();
  const int length = model != nullptr ? model->LengthUnit : 0, time = model != nullptr ? model->TimeUnit : 0;
  const auto value = [&](double v, int kind) {
    // Missing values become 0, so the marker never reaches the model. Others are converted as in
    // DisplayValue: 2 m/d becomes about 6.56 for a model in feet and days.
    return v == kMediumNotSpecified ? 0.0 : frmUnitsCalculator::UnitsConvert(v, kind, 3, length, 2, time);
  };
  switch (RequestedProperty) {
    case frmGMDatabaseInterface::Conductivity: return value(m->kxy, LengthPerTime);
    case frmGMDatabaseInterface::SpecificStorage: return value(m->stor, PerLength);
    case frmGMDatabaseInterface::Porosity: return m->poro == kMediumNotSpecified ? 0.0 : m->poro;
    case frmGMDatabaseInterface::VerticalConductivity: return value(m->kz, LengthPerTime);
    default: return 0.0;
  }
}

void frmGMDatabaseForm::ImportedMedium(frmGMDatabaseInterface::Medium& medium, bool& ok) {
  ImportMode = false;
  // The medium is filled from the selected record even after a cancel, so the caller must check ok
  // before using it. With no record selected its fields stay as they were.
  ok = Accepted;
  GeologicMediumRecord* m = SelectedRecord();
  if (m == nullptr) return;
  const ModelRecord* model = st_.workspace.ActiveModel();
  const int length = model != nullptr ? model->LengthUnit : 0, time = model != nullptr ? model->TimeUnit : 0;
  const auto value = [&](double v, int kind) {
    return v == kMediumNotSpecified ? 0.0 : frmUnitsCalculator::UnitsConvert(v, kind, 3, length, 2, time);
  };
  medium.name = m->name;
  medium.conductivity = value(m->kxy, LengthPerTime);
  medium.verticalConductivity = value(m->kz, LengthPerTime);
  medium.porosity = m->poro == kMediumNotSpecified ? 0.0 : m->poro;
  medium.storage = value(m->stor, PerLength);
}

}  // namespace korvane
