// The shapefile reader: opens a main file (.shp) with its index (.shx), checks both headers
// and hands out the records one at a time, looked up through the index by their number
// (from 1), as shapes of the file's type.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "cfilename.h"
#include "dialogs.h"
#include "shapes.h"

namespace pellock {

// A record as read: no object (std::monostate), or a shape of the file's type.
using Shape = std::variant<std::monostate, CPoint, CPolyLine, CPolygon, CMultiPoint>;

// The shape protocol of a record; nullptr for no object.
const IShape* ShapeOf(const Shape& shape);

class CShapeFile {
 public:
  // Messages of the reader go to dialogs.
  explicit CShapeFile(PellockDialogs& dialogs) : dialogs_(&dialogs) {}
  ~CShapeFile();
  CShapeFile(const CShapeFile&) = delete;
  CShapeFile& operator=(const CShapeFile&) = delete;

  // The main file header's box: Xmin, Xmax, Ymax, Ymin.
  double Left() const { return box_.Left(); }
  double Right() const { return box_.Right(); }
  double Top() const { return box_.Top(); }
  double Bottom() const { return box_.Bottom(); }
  // The number of records, from the index header; 0 while the reader is empty.
  std::int32_t Count() const { return count_; }
  // The main file header's shape type; 0 while the reader is empty.
  std::int32_t FileType() const { return fileType_; }

  // Record number record as a shape of the file's type: a Point, PolyLine, Polygon or
  // MultiPoint file gives its class, a null record a null shape of it; any other file type,
  // or a record of another type (after the message "Error: Shape type does not match header
  // type."), no object. Failures are raised with the source "CShapeFile::Item": 518 for a
  // record beyond the index or the main file, 517 when the main file's record has another
  // number, 519 for a record whose counts claim more than it holds.
  Shape Item(std::int32_t record);

  // Opens the main file of name's path and its index (the extension "shx"). With checkFlag 0
  // both must exist ("Shapefile does not exist" for a missing main file, nothing for a
  // missing index); either file code other than 9994, or any failure, leaves the reader
  // empty without a message. The shape type is not used.
  void SetFileSpec(const CFileName& name, std::int32_t checkFlag, std::int32_t shapeType = 0);

  // Why the last SetFileSpec left the reader empty, in words that follow "not created : " (a
  // missing index, an empty main file, a file that is no shapefile); empty when it is open.
  const std::string& OpenFailure() const { return failure_; }

 private:
  // A binary file read at positions, seeking only when a read does not follow the last one.
  class BinaryFile {
   public:
    ~BinaryFile() { Close(); }
    bool Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    std::uint64_t Size() const { return size_; }
    // Reads n bytes at position; false when the file does not hold them.
    bool Read(std::uint64_t position, void* out, std::size_t n);

   private:
    std::FILE* file_ = nullptr;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
  };

  struct RecordSources {
    const char* offset;  // 518 and 519
    const char* number;  // 517
  };

  bool FindOffset(std::int32_t record);
  void GetRecordHeader(std::uint64_t position);
  // Reads record's content into content_ after the checks shared by every type; false for a
  // record of another type (after its message), with isNull_ set for a null record.
  bool ReadContent(std::int32_t record, const RecordSources& sources, std::size_t minimum);
  void RequireContent(std::int32_t record, const char* source, std::uint64_t bytes) const;
  Shape ReadPoint(std::int32_t record);
  template <class T>
  Shape ReadParts(std::int32_t record, const RecordSources& sources);
  Shape ReadMultiPoint(std::int32_t record);
  void Close();

  PellockDialogs* dialogs_;
  BinaryFile index_;
  BinaryFile main_;
  bool indexOpen_ = false;
  bool mainOpen_ = false;
  std::int32_t indexFileWords_ = 0;
  std::int32_t count_ = 0;
  std::int32_t fileType_ = 0;
  CRect box_;
  std::int32_t entryOffset_ = 0;  // the current index entry, in words
  std::int32_t entryContent_ = 0;
  std::int32_t recordNumber_ = 0;  // the current record header
  std::int32_t recordContent_ = 0;
  std::uint64_t recordPosition_ = 0;
  bool isNull_ = false;
  std::vector<unsigned char> content_;
  std::string failure_;
};

}  // namespace pellock
