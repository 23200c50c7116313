// Automation of an outside program by late binding: an object is created from its program
// identifier, and its members are read, set and called by name, with positional and named
// arguments. A failure is an AutomationError with the run time's error number (429: the
// object cannot be created).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace korvane::platform {

class AutomationObject;
using AutomationObjectPtr = std::shared_ptr<AutomationObject>;
// A value passed to or given by a member: nothing, a logical, a number, a text or an object.
using AutomationValue = std::variant<std::monostate, bool, double, std::string, AutomationObjectPtr>;

struct NamedArgument {
  std::string name;
  AutomationValue value;
};

class AutomationError : public std::runtime_error {
 public:
  AutomationError(int number, const std::string& description) : std::runtime_error(description), number_(number) {}
  int Number() const { return number_; }

 private:
  int number_;
};

inline constexpr int kCannotCreateObject = 429;

class AutomationObject {
 public:
  virtual ~AutomationObject() = default;
  virtual AutomationValue Get(const std::string& member) = 0;
  virtual void Set(const std::string& member, const AutomationValue& value) = 0;
  virtual AutomationValue Call(const std::string& member, const std::vector<AutomationValue>& arguments,
                               const std::vector<NamedArgument>& named = {}) = 0;
};

class Automation {
 public:
  virtual ~Automation() = default;
  // The new object of the program identifier; AutomationError when it cannot be made.
  virtual AutomationObjectPtr CreateObject(const std::string& programId) = 0;
  // Whether the objects of the identifier do the job within this program: then no outside
  // program need be installed for it and its work cannot take the program down. `job` is the
  // kind of a file to convert (the last three letters of its name in upper case, "DXF", "DEM")
  // or a job of the objects' own ("LAYOUT"). An outside program does nothing in process.
  virtual bool ServesInProcess(const std::string& /*programId*/, const std::string& /*job*/) const { return false; }
};

// The automation of this platform: no outside program is registered, so every creation fails
// with error 429.
class NoAutomation : public Automation {
 public:
  AutomationObjectPtr CreateObject(const std::string& programId) override {
    throw AutomationError(kCannotCreateObject, "ActiveX component can't create object: " + programId);
  }
};

// The object a value holds; AutomationError 424 ("Object required") when it holds none.
inline AutomationObjectPtr ObjectOf(const AutomationValue& value) {
  if (const auto* object = std::get_if<AutomationObjectPtr>(&value); object != nullptr && *object) return *object;
  throw AutomationError(424, "Object required");
}

// The number a value holds (a text is read as a number); AutomationError 13 otherwise.
double NumberOf(const AutomationValue& value);
// The logical a value holds (a number is true when not 0); AutomationError 13 otherwise.
bool BoolOf(const AutomationValue& value);

}  // namespace korvane::platform
