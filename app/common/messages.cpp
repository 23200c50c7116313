/*
 * Passes message, input, file and folder dialogs to the dialog service held in the state. Each of
 * them tests the service pointer first and returns at once when it is null, so the same calling
 * code runs headless. The error texts are plain strings that need no service.
 */
#include "common/messages.h"

namespace korvane {

platform::Answer MsgBox(const CommonState& st, const std::string& text, int flags,
                        const std::string& title) {
  if (st.platform.dialogs == nullptr) return platform::DefaultAnswer(flags);
  return st.platform.dialogs->MessageBox(text, flags, title.empty() ? st.AppTitle : title);
}

std::string InputBox(const CommonState& st, const std::string& prompt, const std::string& title,
                     const std::string& defaultText) {
  // The default text is not returned here, so a caller that wants it without a service must fall
  // back on it itself.
  if (st.platform.dialogs == nullptr) return {};
  return st.platform.dialogs->InputBox(prompt, title.empty() ? st.AppTitle : title, defaultText);
}

std::string OpenFileDialog(const CommonState& st, const platform::OpenFileRequest& request) {
  if (st.platform.dialogs == nullptr) return {};
  return st.platform.dialogs->OpenFile(request);
}

std::string SaveFileDialog(const CommonState& st, const platform::OpenFileRequest& request) {
  if (st.platform.dialogs == nullptr) return {};
  return st.platform.dialogs->SaveFile(request);
}

std::string ChooseFolder(const CommonState& st, const std::string& title, const std::string& initialFolder) {
  if (st.platform.dialogs == nullptr) return {};
  return st.platform.dialogs->ChooseFolder(title, initialFolder);
}

std::string RoutineErrorText(const CommonState& st, const std::string& routine) {
  return "An Error has occured in routine " + routine + ". Please contact " + st.SupportContact;
}

std::string RoutineErrorText(const CommonState& st, const std::string& routine, const vb::VbError& error) {
  // Extends the shorter overload, so a change of its wording reaches both texts.
  return RoutineErrorText(st, routine) + "\r\nRun-time error '" + std::to_string(error.number()) +
         "': " + error.what();
}

}  // namespace korvane
