// The element windows as the core reaches them (model/ElementDialogsInterface.h): each window
// registers its form name with the member that sets the record it shows and the one that shows
// it. A form that is not registered goes on to the fallback, when there is one.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "model/ElementDialogsInterface.h"

namespace korvane {

class ElementDialogRegistry : public ElementDialogsInterface {
 public:
  struct Entry {
    std::function<void(int index)> setIndex;
    std::function<void(bool modal)> show;
  };
  void Register(const std::string& form, Entry entry) { forms_[form] = std::move(entry); }
  bool Has(const std::string& form) const { return forms_.count(form) != 0; }
  // Where the forms that are not registered here go (the program's own windows).
  void SetFallback(ElementDialogsInterface* fallback) { fallback_ = fallback; }

  void SetDialogIndex(const std::string& form, int index) override;
  void ShowDialog(const std::string& form, bool modal) override;
  // The viewers and generators of other areas register these when they are built.
  std::function<void(int)> plotTransect;
  std::function<void(const std::string&, int, int)> setMeshInformation;
  std::function<void(int)> setEditingGrid;
  std::function<double(const std::string&)> calculatePicAspectRatio;
  void PlotTransect(int index) override;
  void SetMeshInformation(const std::string& name, int meshType, int index) override;
  void SetEditingGrid(int gridKind) override;
  double CalculatePicAspectRatio(const std::string& picture) override;

 private:
  std::map<std::string, Entry> forms_;
  ElementDialogsInterface* fallback_ = nullptr;
};

}  // namespace korvane
