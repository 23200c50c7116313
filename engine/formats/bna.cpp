/*
 * Builds the text lines of BNA records as strings without line ends, each number laid out by the
 * fio edit descriptors.
 */
#include "formats/bna.h"

#include "formats/fortio.h"

namespace tovel::bna {

std::string Header(std::string_view nameField, int count, int countWidth) {
  return std::string(nameField) + fio::I(count, countWidth);
}

std::string ElementHeader(std::string_view label, int count) {
  return Header("\"" + fio::Chars(label, 100) + "\"   ", count);
}

std::string Point(double x, double y) { return fio::E(x, 20, 8) + fio::E(y, 20, 8); }

}  // namespace tovel::bna
