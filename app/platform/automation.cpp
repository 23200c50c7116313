/*
 * Turns the variant values of automation members into plain numbers and logicals, ending in error
 * 13 for a kind that has no conversion.
 */
#include "platform/automation.h"

#include "platform/vbruntime.h"

namespace korvane::platform {

double NumberOf(const AutomationValue& value) {
  if (const auto* number = std::get_if<double>(&value)) return *number;
  // True counts as -1, not 1.
  if (const auto* logical = std::get_if<bool>(&value)) return *logical ? -1.0 : 0.0;
  if (const auto* text = std::get_if<std::string>(&value)) {
    try {
      return vb::CDbl(*text);
    } catch (const std::exception&) {
    }
  }
  throw AutomationError(13, "Type mismatch");
}

bool BoolOf(const AutomationValue& value) {
  if (const auto* logical = std::get_if<bool>(&value)) return *logical;
  // A text ends in error 13 here, even one that NumberOf can read.
  if (const auto* number = std::get_if<double>(&value)) return *number != 0.0;
  throw AutomationError(13, "Type mismatch");
}

}  // namespace korvane::platform
