// A fake Surfer: every member read, set or called is logged with its arguments. The drawing's
// layer has the extents given, and Export writes the BNA file that the real one would (the
// layer's rectangle as one polygon); GridConvert writes the grid text given to its OutGrid;
// the plot's maps, layers and contour levels answer as Surfer's do. A member named in
// `failing` raises error 438, as one that the installed Surfer lacks.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation.h"

namespace korvane::testing_fakes {

using platform::AutomationObjectPtr;
using platform::AutomationValue;
using platform::NamedArgument;

// Stands in for an automation server and records what the code under test does with it.
// CreateObject hands out a root FakeObject, and the objects reached from it carry the same
// SurferLog pointer, so calls on different objects land in one list in the order they were made. A
// test fills the log's settings before it runs the code, since Get and Call look them up at the
// moment of use. An access is logged first and checked against the failing names second, so a
// refused member still shows in the list.
inline std::string ValueText(const AutomationValue& value) {
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
  if (const auto* d = std::get_if<double>(&value)) {
    std::string text = std::to_string(*d);
    // std::to_string gives six decimals, so 2.5 comes as "2.500000" and is cut to "2.5", while 3
    // is cut to "3." and then loses its point. A value as small as 0.0000001 is logged as 0.
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
  }
  if (const auto* s = std::get_if<std::string>(&value)) return "\"" + *s + "\"";
  return std::holds_alternative<std::monostate>(value) ? "Empty" : "<object>";
}

struct SurferLog {
  std::vector<std::string> calls;
  double xMin = 0, yMin = 0, xMax = 100, yMax = 50;
  bool exportResult = true;
  std::string gridText;        // what GridConvert writes; nothing is written when empty
  bool convertResult = true;   // what GridConvert answers
  double levelCount = 3;       // the contour levels of a new contour map
  std::vector<std::string> failing;
  // Matches the member name alone, case included, so a listed name fails on whichever object is
  // asked for it.
  bool Fails(const std::string& member) const {
    for (const std::string& f : failing)
      if (f == member) return true;
    return false;
  }
};

class FakeObject : public platform::AutomationObject {
 public:
  FakeObject(std::string name, std::shared_ptr<SurferLog> log) : name_(std::move(name)), log_(std::move(log)) {}

  AutomationValue Get(const std::string& member) override {
    log_->calls.push_back(name_ + "." + member);
    Check(member);
    if (member == "Documents") return Child("Documents");
    if (member == "Shapes") return Child("Shapes");
    if (member == "Axes") return Child("Axes");
    if (member == "Selection") return Child("Selection");
    // The parent's name goes into the child's, so the log tells "Axis.line" from "Shape.line".
    if (member == "line") return Child(name_ + ".line");
    if (member == "Fill") return Child(name_ + ".Fill");
    if (member == "Levels") return Child("Levels");
    // Case matters here: "count" gives the level setting, "Count" a fixed 4.
    if (member == "count") return log_->levelCount;
    if (member == "Count") return 4.0;
    if (member == "xMin") return log_->xMin;
    if (member == "yMin") return log_->yMin;
    if (member == "xMax") return log_->xMax;
    if (member == "yMax") return log_->yMax;
    return {};
  }
  // The value is only logged; a later Get of the same member does not return it.
  void Set(const std::string& member, const AutomationValue& value) override {
    log_->calls.push_back(name_ + "." + member + " = " + ValueText(value));
    Check(member);
  }
  AutomationValue Call(const std::string& member, const std::vector<AutomationValue>& arguments,
                       const std::vector<NamedArgument>& named) override {
    std::string call = name_ + "." + member + "(";
    for (std::size_t i = 0; i < arguments.size(); ++i) call += (i ? ", " : "") + ValueText(arguments[i]);
    for (std::size_t i = 0; i < named.size(); ++i)
      call += (i || !arguments.empty() ? ", " : "") + named[i].name + ":=" + ValueText(named[i].value);
    log_->calls.push_back(call + ")");
    // Stands before the file-writing branches, so a refused Export or GridConvert leaves no file.
    Check(member);
    if (member == "add") return Child("Plot");
    if (member == "AddBaseMap" || member == "AddContourMap" || member == "AddVectorMap" ||
        member == "AddClassedPostMap")
      return Child("MapFrame");
    if (member == "Overlays") return Child("Layer");
    if (member == "Item") return Child(name_ == "Levels" ? "Level" : name_ == "Shapes" ? "Shape" : "Axis");
    if (member == "GridConvert") {
      for (const NamedArgument& argument : named) {
        if (argument.name != "OutGrid" || log_->gridText.empty()) continue;
        std::ofstream out(std::get<std::string>(argument.value), std::ios::binary);
        out << log_->gridText;
      }
      // Independent of the writing above: with a grid text set, a false answer still leaves the
      // file behind.
      return log_->convertResult;
    }
    if (member == "Export") {
      for (const NamedArgument& argument : named) {
        if (argument.name != "filename") continue;
        std::ofstream out(std::get<std::string>(argument.value), std::ios::binary);
        // The count of 5 covers the four corners and the first one again, which closes the ring:
        // by default 0,0 100,0 100,50 0,50 0,0.
        out << "\"poly\",\"1\",5\r\n"
            << log_->xMin << ',' << log_->yMin << "\r\n"
            << log_->xMax << ',' << log_->yMin << "\r\n"
            << log_->xMax << ',' << log_->yMax << "\r\n"
            << log_->xMin << ',' << log_->yMax << "\r\n"
            << log_->xMin << ',' << log_->yMin << "\r\n";
      }
      return log_->exportResult;
    }
    return {};
  }

 private:
  void Check(const std::string& member) const {
    if (log_->Fails(member)) throw platform::AutomationError(438, "Object doesn't support this property or method");
  }
  // Makes a new object at each call, so two reads of "Documents" share the log but not their
  // identity.
  AutomationValue Child(const std::string& name) { return AutomationObjectPtr(std::make_shared<FakeObject>(name, log_)); }
  std::string name_;
  std::shared_ptr<SurferLog> log_;
};

class FakeSurfer : public platform::Automation {
 public:
  AutomationObjectPtr CreateObject(const std::string& programId) override {
    log->calls.push_back("CreateObject(\"" + programId + "\")");
    return std::make_shared<FakeObject>("Surfer", log);
  }
  std::shared_ptr<SurferLog> log = std::make_shared<SurferLog>();
};

}  // namespace korvane::testing_fakes
