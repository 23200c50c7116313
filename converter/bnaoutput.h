// The converter's BNA file. Its lines go to a temporary file beside the target, which takes
// the target's place only on Commit: a conversion that fails or is refused leaves an earlier
// file of that name as it was.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace pellock {

class BnaOutput {
 public:
  // Creates the temporary file; raises kDeviceIOError when it cannot be created.
  explicit BnaOutput(const std::filesystem::path& target);
  // Removes the temporary file unless it was committed.
  ~BnaOutput();
  BnaOutput(const BnaOutput&) = delete;
  BnaOutput& operator=(const BnaOutput&) = delete;

  // "point" ," 3", 1
  void PointHeader(std::int32_t record);
  // "poly" ," 1" ,-4 (a polyline's part of 4 points) or "poly" ," 1" , 4 (a polygon's)
  void PolyHeader(std::int32_t record, std::int32_t code);
  //  250,-12.5
  void Coordinate(double x, double y);
  // Writes what is buffered, closes the file and puts it in the target's place.
  void Commit();

 private:
  void Flush();
  char* Room();  // room for the longest line
  void Fail() const;

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
};

}  // namespace pellock
