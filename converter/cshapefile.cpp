/*
 * Opens a shapefile pair and turns numbered records into shape objects. SetFileSpec locates and
 * opens both files, checks their headers and sets the count and type last, so that a failure
 * leaves both at 0. Item then picks a reader by file type; ReadContent finds the record through
 * FindOffset, checks its header and loads its bytes into content_, from which the shape is built.
 * The entry, header, null flag and content fields describe only the record read last, so calls on
 * one reader must not overlap.
 */
#include "cshapefile.h"

#include <cmath>
#include <limits>
#include <system_error>

#include "errors.h"
#include "formats/shapefile.h"

namespace pellock {

namespace fs = std::filesystem;
namespace shp = tovel::shapefile;

namespace {

// No accepted read starts here, so storing it as the position forces a seek on the next read.
constexpr std::uint64_t kUnknownPosition = std::numeric_limits<std::uint64_t>::max();

const char* const kOffsetText = "The offset read from index file is larger then the mainfile size";

std::string Text(std::int64_t n) { return std::to_string(n); }

// The name after the last "/" is the base name, a "." and the extension.
bool NamesBaseAndExtension(const CFileName& path) {
  // Only a name without a dot fails: "roads" has the base "roads" and an empty extension, which
  // join to "roads.".
  const std::string& spec = path.GetFileSpec();
  const std::size_t slash = spec.rfind('/');
  const std::string name = slash == std::string::npos ? spec : spec.substr(slash + 1);
  return name == path.GetBaseName() + "." + path.GetExtension();
}

// The record's box (Xmin, Ymin, Xmax, Ymax) through the shape's setters.
void SetRecordBox(CompositeShape& shape, const unsigned char* content) {
  const shp::Box box = shp::ReadBox(content + shp::kContentBox);
  shape.SetLeft(box.xmin);
  shape.SetBottom(box.ymin);
  shape.SetRight(box.xmax);
  shape.SetTop(box.ymax);
}

CPoint PointAt(const unsigned char* p) { return CPoint(shp::ReadLittleDouble(p), shp::ReadLittleDouble(p + 8)); }

}  // namespace

// The pointer leads into the variant itself and holds only while that object lives and keeps its
// value, so a temporary returned by Item must be stored first.
const IShape* ShapeOf(const Shape& shape) {
  return std::visit(
      [](const auto& s) -> const IShape* {
        if constexpr (std::is_same_v<std::decay_t<decltype(s)>, std::monostate>) {
          return nullptr;
        } else {
          return &s;
        }
      },
      shape);
}

bool CShapeFile::BinaryFile::Open(const fs::path& path) {
  Close();
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return false;
  file_ = std::fopen(path.string().c_str(), "rb");
  size_ = size;
  position_ = 0;
  return file_ != nullptr;
}

void CShapeFile::BinaryFile::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

bool CShapeFile::BinaryFile::Read(std::uint64_t position, void* out, std::size_t n) {
  // The order matters: once position is known to lie within the file, size_ - position cannot
  // wrap, whereas position + n could overflow.
  if (file_ == nullptr || position > size_ || n > size_ - position) return false;
  // fseek takes a long, so a jump beyond its range is refused. A read that follows the last one
  // needs no seek: a record's content at byte 108 comes straight after its 8-byte header at 100.
  if (position != position_ &&
      (position > static_cast<std::uint64_t>(std::numeric_limits<long>::max()) ||
       std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0)) {
    position_ = kUnknownPosition;
    return false;
  }
  if (std::fread(out, 1, n, file_) != n) {
    position_ = kUnknownPosition;
    return false;
  }
  position_ = position + n;
  return true;
}

CShapeFile::~CShapeFile() { Close(); }

void CShapeFile::Close() {
  main_.Close();
  index_.Close();
  mainOpen_ = indexOpen_ = false;
}

void CShapeFile::SetFileSpec(const CFileName& name, std::int32_t checkFlag, std::int32_t /*shapeType*/) {
  Close();
  count_ = fileType_ = indexFileWords_ = 0;
  // The fallback text, kept when an exception ends in the handler below; the known failures
  // replace it.
  failure_ = "the shapefile could not be read";
  try {
    CFileName path;
    // CFileName::SetFileSpec keeps a path only when it names a file, so a missing file leaves
    // ".shp" here. With checkFlag 0 the search below then looks for that name in the current
    // folder.
    path.SetExtension("shp");
    path.SetFileSpec(name.GetFileSpec());
    // The file the path names, when it exists or is not to be checked.
    const auto locate = [&]() -> std::optional<fs::path> {
      if (checkFlag != 0) return fs::path(path.GetFileSpec());
      std::optional<fs::path> found = FindFile(path.GetFileSpec());
      if (!found || !NamesBaseAndExtension(path)) return std::nullopt;
      return found;
    };
    const std::optional<fs::path> mainPath = locate();
    if (!mainPath) {
      failure_ = "shapefile does not exist";
      dialogs_->MsgBox("Shapefile does not exist");
      return;
    }
    path.SetExtension("shx");
    const std::optional<fs::path> indexPath = locate();
    if (!indexPath) {
      failure_ = "the shapefile's index " + path.GetFileSpec() + " does not exist";
      return;
    }
    if (!index_.Open(*indexPath)) {
      failure_ = "the shapefile's index " + indexPath->string() + " cannot be opened";
      return;
    }
    if (!main_.Open(*mainPath)) {
      failure_ = "the shapefile " + mainPath->string() + " cannot be opened";
      return;
    }

    // A header that is no shapefile's: empty, cut within the header, or another file code.
    const auto headerFault = [](const BinaryFile& file, const fs::path& at, const char* what) {
      if (file.Size() == 0) return std::string(what) + at.string() + " is empty";
      if (file.Size() < shp::kHeaderBytes)
        return std::string(what) + at.string() + " ends within its header (" + Text(static_cast<std::int64_t>(file.Size())) +
               " bytes)";
      return std::string(what) + at.string() + " is not a shapefile (its file code is not 9994)";
    };
    unsigned char header[shp::kHeaderBytes];
    if (!index_.Read(0, header, sizeof header)) {
      failure_ = headerFault(index_, *indexPath, "the shapefile's index ");
      return;
    }
    const shp::FileHeader indexHeader = shp::ReadFileHeader(header);
    if (indexHeader.fileCode != shp::kFileCode) {
      failure_ = headerFault(index_, *indexPath, "the shapefile's index ");
      index_.Close();
      return;
    }
    if (!main_.Read(0, header, sizeof header)) {
      failure_ = headerFault(main_, *mainPath, "the shapefile ");
      return;
    }
    const shp::FileHeader mainHeader = shp::ReadFileHeader(header);
    box_.SetLeft(mainHeader.box.xmin);
    box_.SetRight(mainHeader.box.xmax);
    box_.SetTop(mainHeader.box.ymax);
    box_.SetBottom(mainHeader.box.ymin);
    if (mainHeader.fileCode != shp::kFileCode) {
      failure_ = headerFault(main_, *mainPath, "the shapefile ");
      main_.Close();
      return;
    }
    indexFileWords_ = indexHeader.fileWords;
    // Lengths are in 16-bit words: 50 for the header and 4 for an entry, so 66 words give (66 -
    // 50) / 4 = 4 records. The number comes from the header's length field, not from the size on
    // disk.
    count_ = static_cast<std::int32_t>(std::nearbyint((static_cast<double>(indexFileWords_) - 50.0) / 4.0));
    fileType_ = mainHeader.shapeType;
    indexOpen_ = mainOpen_ = true;
    failure_.clear();
  } catch (...) {
    // A reader that cannot open its files stays empty; the caller sees Count and FileType 0.
  }
}

// Finds the record's index entry and keeps its offset, in words. The entry of record 3 ends at
// byte 100 + 8 * 3 = 124 and so starts at 116. With 66 words declared the limit is byte 132:
// record 4 just fits, and record 5 gives false.
bool CShapeFile::FindOffset(std::int32_t record) {
  const std::int64_t end = 100 + 8 * static_cast<std::int64_t>(record);
  if (record < 1 || end > 2 * static_cast<std::int64_t>(indexFileWords_)) return false;
  unsigned char entry[shp::kIndexEntryBytes];
  if (!index_.Read(static_cast<std::uint64_t>(end) - sizeof entry, entry, sizeof entry)) {
    throw ConverterError(kInputPastEndOfFile, "C_ShapeFile::FindOffset", "Input past end of file");
  }
  const shp::IndexEntry e = shp::ReadIndexEntry(entry);
  entryOffset_ = e.offsetWords;
  entryContent_ = e.contentWords;
  return true;
}

// The length kept here, not the index entry's, decides how much ReadContent loads.
void CShapeFile::GetRecordHeader(std::uint64_t position) {
  unsigned char header[shp::kRecordHeaderBytes];
  if (!main_.Read(position, header, sizeof header)) {
    throw ConverterError(kInputPastEndOfFile, "C_ShapeFile::GetRecordHeader", "Input past end of file");
  }
  const shp::RecordHeader h = shp::ReadRecordHeader(header);
  recordNumber_ = h.number;
  recordContent_ = h.contentWords;
}

void CShapeFile::RequireContent(std::int32_t record, const char* source, std::uint64_t bytes) const {
  if (bytes > content_.size()) {
    throw ConverterError(kRecordTooShort, source,
                         "Record " + Text(record) + " claims " + Text(static_cast<std::int64_t>(bytes)) +
                             " bytes of content but holds " + Text(static_cast<std::int64_t>(content_.size())));
  }
}

bool CShapeFile::ReadContent(std::int32_t record, const RecordSources& sources, std::size_t minimum) {
  // Cleared first, since a null record read earlier would otherwise mark this one null.
  isNull_ = false;
  if (!FindOffset(record)) throw ConverterError(kOffsetBeyondFile, sources.offset, kOffsetText);
  // Words to bytes: offset 50 is byte 100, the first after the file header. A negative offset
  // would turn into a huge number here, so its sign is tested before position is used.
  const std::uint64_t position = 2 * static_cast<std::uint64_t>(entryOffset_);
  if (entryOffset_ < 0 || position + shp::kRecordHeaderBytes > main_.Size()) {
    throw ConverterError(kOffsetBeyondFile, sources.offset, kOffsetText);
  }
  GetRecordHeader(position);
  if (recordNumber_ != record) {
    throw ConverterError(kRecordMismatch, sources.number, "Index Record does not match main file Record");
  }
  const std::uint64_t start = position + shp::kRecordHeaderBytes;
  const std::uint64_t held = main_.Size() - start;
  const std::int64_t claimed = 2 * static_cast<std::int64_t>(recordContent_);
  // The content needs at least the 4 bytes of its shape type. The upper limit also keeps a false
  // length from causing a huge allocation in the resize.
  if (claimed < 4 || static_cast<std::uint64_t>(claimed) > held) {
    throw ConverterError(kRecordTooShort, sources.offset,
                         "Record " + Text(record) + " claims " + Text(claimed) + " bytes of content; the main file holds " +
                             Text(static_cast<std::int64_t>(held)) + " after its header");
  }
  content_.resize(static_cast<std::size_t>(claimed));
  if (!main_.Read(start, content_.data(), content_.size())) {
    throw ConverterError(kInputPastEndOfFile, sources.offset, "Input past end of file");
  }
  const std::int32_t type = shp::ReadLittle32(content_.data() + shp::kContentShapeType);
  // Tested before the type comparison and the minimum length, because a null record may stand in a
  // file of any type and holds nothing but its type.
  if (type == shp::kNullShape) {
    isNull_ = true;
    return true;
  }
  if (type != fileType_) {
    dialogs_->MsgBox("Error: Shape type does not match header type.");
    return false;
  }
  RequireContent(record, sources.offset, minimum);
  return true;
}

Shape CShapeFile::ReadPoint(std::int32_t record) {
  if (!ReadContent(record, {"CShapeFile::ReadPoint", "CShapeFile::ReadPoint"}, shp::kPointContentBytes)) return {};
  CPoint point;
  if (isNull_) {
    point.SetIsNull(true);
    return point;
  }
  return PointAt(content_.data() + shp::kPointX);
}

// Polylines and polygons share this layout: the counts, the first point index of each part, then
// the points of all parts, x before y. Only the class T differs.
template <class T>
Shape CShapeFile::ReadParts(std::int32_t record, const RecordSources& sources) {
  if (!ReadContent(record, sources, shp::kPartStarts)) return {};
  T shape;
  if (isNull_) {
    shape.SetIsNull(true);
    return shape;
  }
  const unsigned char* c = content_.data();
  SetRecordBox(shape, c);
  const std::int32_t parts = shp::ReadLittle32(c + shp::kPartCount);
  const std::int32_t points = shp::ReadLittle32(c + shp::kPartPointCount);
  // Refused before the casts to unsigned types, which would turn a negative count into a huge one.
  if (parts < 0 || points < 0) {
    throw ConverterError(kRecordTooShort, sources.offset,
                         "Record " + Text(record) + " claims " + Text(parts) + " parts and " + Text(points) + " points");
  }
  const std::uint64_t pointStart = shp::kPartStarts + 4 * static_cast<std::uint64_t>(parts);
  // Proves that the part starts and the points lie within content_ before anything is reserved or
  // read from them. One part and 3 points need 4 + 48 bytes after the counts. The sum is taken in
  // 64 bits, which two 32-bit counts cannot overflow.
  RequireContent(record, sources.offset, pointStart + shp::kPointBytes * static_cast<std::uint64_t>(points));
  shape.Reserve(static_cast<std::size_t>(parts));
  for (std::int32_t k = 0; k < parts; ++k) {
    const std::int32_t first = shp::ReadLittle32(c + shp::kPartStarts + 4 * static_cast<std::size_t>(k));
    // A part ends where the next one starts, the last at the point count: starts 0 and 4 with 9
    // points give parts of 4 and 5 points. Equal starts give an empty part; falling ones are
    // refused below.
    const std::int32_t end =
        k + 1 < parts ? shp::ReadLittle32(c + shp::kPartStarts + 4 * static_cast<std::size_t>(k + 1)) : points;
    if (first < 0 || first > end || end > points) {
      throw ConverterError(kRecordTooShort, sources.offset,
                           "Record " + Text(record) + ": part " + Text(k + 1) + " runs from point " + Text(first) +
                               " to point " + Text(end) + ", outside its " + Text(points) + " points");
    }
    CPart part;
    part.Reserve(static_cast<std::size_t>(end - first));
    for (const unsigned char* p = c + pointStart + shp::kPointBytes * static_cast<std::size_t>(first),
                             *stop = c + pointStart + shp::kPointBytes * static_cast<std::size_t>(end);
         p < stop; p += shp::kPointBytes) {
      part.Add(PointAt(p));
    }
    shape.Add(std::move(part));
  }
  return shape;
}

Shape CShapeFile::ReadMultiPoint(std::int32_t record) {
  const RecordSources sources{"C_ShapeFile::ReadMultiPoint", "CShape_IO::ReadMultiPoint"};
  if (!ReadContent(record, sources, shp::kMultiPoints)) return {};
  CMultiPoint shape;
  if (isNull_) {
    shape.SetIsNull(true);
    return shape;
  }
  const unsigned char* c = content_.data();
  SetRecordBox(shape, c);
  const std::int32_t points = shp::ReadLittle32(c + shp::kMultiPointCount);
  if (points < 0) {
    throw ConverterError(kRecordTooShort, sources.offset, "Record " + Text(record) + " claims " + Text(points) + " points");
  }
  // Multipoints have one count and no parts, so this single check covers each read of the loop.
  RequireContent(record, sources.offset, shp::kMultiPoints + shp::kPointBytes * static_cast<std::uint64_t>(points));
  shape.Reserve(static_cast<std::size_t>(points));
  for (std::int32_t j = 0; j < points; ++j) {
    shape.Add(PointAt(c + shp::kMultiPoints + shp::kPointBytes * static_cast<std::size_t>(j)));
  }
  return shape;
}

Shape CShapeFile::Item(std::int32_t record) {
  try {
    switch (fileType_) {
      case shp::kPoint: return ReadPoint(record);
      case shp::kPolyLine: return ReadParts<CPolyLine>(record, {"CShapeFile::ReadPolyLine", "CShapeFile::ReadPolyLine"});
      case shp::kPolygon: return ReadParts<CPolygon>(record, {"CShapeFile::ReadPolygon", "CShapeFile::ReadPolygon"});
      case shp::kMultiPoint: return ReadMultiPoint(record);
      default: return {};
    }
  } catch (const ConverterError& e) {
    // Number and description stay and only the source changes, so callers do not get the inner
    // readers' names as source. Other exceptions pass as they are.
    throw e.WithSource("CShapeFile::Item");
  }
}

}  // namespace pellock
