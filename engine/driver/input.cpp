/*
 * Supplies the keyword handlers with fixed-length records of tovel.dat, the fields in them and a
 * way to report errors. nextLine takes a record through nextRecord, and real, integer and word
 * then parse from the shared position in line. Failure comes back as false, except for an
 * oversized number, which reads normally and is only noted in refusedline.
 */
#include "driver/input.h"

#include <cmath>

#include "base/index.h"
#include "base/runio.h"
#include "driver/commands.h"

namespace tovel {

// Index 0 stays unused, so zone 3 needs size 4. The four arrays always grow together, which lets
// the size of xcz stand for them all.
void InputContext::reserveCaptureZone(int i) {
  const auto n = At(i) + 1;
  if (xcz.size() < n) {
    xcz.resize(n, 0.0);
    ycz.resize(n, 0.0);
    ncz.resize(n, 0);
    firstcz.resize(n, 0);
  }
}

// The finished line is counted even when no record follows; line then keeps its old text.
bool InputContext::nextLine() {
  countLine();
  position = 1;
  std::string record;
  if (!nextRecord(record)) return false;
  line = record;
  return true;
}

bool InputContext::nextRecord(std::string& record) {
  if (input == nullptr || !input->next(record)) return false;
  if (record.size() > static_cast<std::size_t>(kLineLength) && rank == 0)
    LogRecord(fio::Record() << "Warning: line" << static_cast<int>(input->recordNumber()) << " of tovel.dat is longer than"
                            << kLineLength << " characters; only its first" << kLineLength << " are read");
  record.resize(kLineLength, ' ');
  return true;
}

bool InputContext::real(double& value) {
  bool endmark = false;
  if (!PARSEDOUBLE(line, position, value, endmark) || endmark) return false;
  refuseLarge(value);
  return true;
}

void InputContext::refuseLarge(double value) {
  // Only the first refusal of a keyword is reported, as refusedline is then no longer 0.
  if (!(std::abs(value) > kLargestInputValue) || refusedline != 0) return;
  refusedline = lineNumber();
  message(fio::Record() << "number too large in magnitude (above 1E+100), line" << refusedline);
}

bool InputContext::integer(int& value) { return PARSEINTEGER(line, position, value); }

bool InputContext::word(int& number) { return PARSECOMMAND(line, position, number); }

void InputContext::message(const fio::Record& record) const {
  if (rank == 0) LogRecord(record);
}

void InputContext::bannerOpen() const {
  if (rank == 0) LogRecord(fio::A("----ERROR-----------", 20) + fio::A(std::string(30, '-'), 30));
}

void InputContext::bannerClose() const {
  if (rank == 0) LogRecord(fio::A(std::string(20, '-'), 20) + fio::A(std::string(30, '-'), 30));
}

bool InputContext::failBanner(int code, std::initializer_list<fio::Record> records) {
  bannerOpen();
  for (const fio::Record& record : records) message(record);
  bannerClose();
  return fail(code);
}

}  // namespace tovel
