// The import of a transport input through the main window's menu: the chosen file becomes the
// model's transport input and is read into the store, and the lines it refused are shown.
#include "common/messages.h"
#include "common/modFileManagement.h"
#include "modelfile/modTransportInput.h"

namespace korvane::modTransportInput {

bool ImportTransportFile(ModelState& st, const std::filesystem::path& chosen) {
  const ModelRecord* model = st.workspace.ActiveModel();
  std::filesystem::path file = chosen;
  if (model != nullptr && !model->Name.empty() && modFileManagement::IsPlainFileName(model->Name)) {
    file = st.workspace.ModelDirectory / (model->Name + ".brl");
    if (!modFileManagement::CopyFile(st, chosen, file)) return false;
  }
  std::string report;
  const bool read = ReadTransportFile(st, file, report);
  if (!report.empty()) {
    MsgBox(st, "One or more transport input lines appear to have been incorrect or corrupted-\n\n" + report,
           platform::mb::Critical);
  }
  return read;
}

}  // namespace korvane::modTransportInput
