// The shapefile writer keeps the main file's header and the extents of what it wrote, and
// writes the headers again when it closes; the table is one buffer written at once.
#include "gis/modShapefile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace korvane::modShapefile {

namespace sf = tovel::shapefile;

namespace {

std::array<unsigned char, sf::kHeaderBytes> HeaderBytes(const sf::FileHeader& header) {
  std::array<unsigned char, sf::kHeaderBytes> bytes{};
  sf::WriteFileHeader(bytes.data(), header);
  return bytes;
}

template <std::size_t N>
void Put(std::ofstream& out, const std::array<unsigned char, N>& bytes) {
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

bool Shapefile::OpenShapefile(const std::filesystem::path& basePath, std::int32_t shapeType) {
  CloseShapefile();
  shpPath_ = std::filesystem::path(basePath).concat(".shp");
  const std::filesystem::path shx = std::filesystem::path(basePath).concat(".shx");
  shp_.open(shpPath_, std::ios::binary | std::ios::trunc);
  shx_.open(shx, std::ios::binary | std::ios::trunc);
  header_ = sf::FileHeader{};
  header_.shapeType = shapeType;
  anyPoint_ = false;
  failed_ = false;
  words_ = sf::kEmptyFileWords;
  records_ = 0;
  if (!shp_ || !shx_) {
    shp_.close();
    shx_.close();
    return false;
  }
  Put(shp_, HeaderBytes(header_));
  Put(shx_, HeaderBytes(header_));
  return static_cast<bool>(shp_) && static_cast<bool>(shx_);
}

void Shapefile::PutPolyLine(const std::vector<double>& x, const std::vector<double>& y) {
  if (!IsOpen()) return;
  const std::size_t n = std::min(x.size(), y.size());
  sf::Box box{0.0, 0.0, 0.0, 0.0};
  if (n > 0) {
    box = {x[0], y[0], x[0], y[0]};
    for (std::size_t i = 1; i < n; ++i) {
      box.xmin = std::min(box.xmin, x[i]);
      box.xmax = std::max(box.xmax, x[i]);
      box.ymin = std::min(box.ymin, y[i]);
      box.ymax = std::max(box.ymax, y[i]);
    }
    sf::Box& all = header_.box;
    if (!anyPoint_) {
      all = box;
      anyPoint_ = true;
    } else {
      all = {std::min(all.xmin, box.xmin), std::min(all.ymin, box.ymin), std::max(all.xmax, box.xmax),
             std::max(all.ymax, box.ymax)};
    }
  }
  // Shape type, box, one part, the point count, the part's start, the points.
  const std::size_t contentBytes = sf::kPartStarts + 4 + n * sf::kPointBytes;
  std::vector<unsigned char>& record = record_;
  record.assign(sf::kRecordHeaderBytes + contentBytes, 0);
  const auto contentWords = static_cast<std::int32_t>(contentBytes / 2);
  ++records_;
  sf::WriteRecordHeader(record.data(), {records_, contentWords});
  unsigned char* content = record.data() + sf::kRecordHeaderBytes;
  sf::WriteLittle32(content + sf::kContentShapeType, sf::kPolyLine);
  sf::WriteBox(content + sf::kContentBox, box);
  sf::WriteLittle32(content + sf::kPartCount, 1);
  sf::WriteLittle32(content + sf::kPartPointCount, static_cast<std::int32_t>(n));
  sf::WriteLittle32(content + sf::kPartStarts, 0);
  unsigned char* points = content + sf::kPartStarts + 4;
  for (std::size_t i = 0; i < n; ++i) {
    sf::WriteLittleDouble(points + i * sf::kPointBytes, x[i]);
    sf::WriteLittleDouble(points + i * sf::kPointBytes + 8, y[i]);
  }
  std::array<unsigned char, sf::kIndexEntryBytes> entry{};
  sf::WriteIndexEntry(entry.data(), {words_, contentWords});
  words_ += static_cast<std::int32_t>(sf::kRecordHeaderBytes / 2) + contentWords;
  shp_.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  Put(shx_, entry);
  if (!shp_ || !shx_) failed_ = true;
}

bool Shapefile::CloseShapefile() {
  if (!IsOpen()) return true;
  sf::FileHeader header = header_;
  header.fileWords = words_;
  shp_.seekp(0);
  Put(shp_, HeaderBytes(header));
  header.fileWords = sf::kEmptyFileWords + static_cast<std::int32_t>(records_ * sf::kIndexEntryBytes / 2);
  shx_.seekp(0);
  Put(shx_, HeaderBytes(header));
  shp_.close();
  shx_.close();
  const bool written = !failed_ && !shp_.fail() && !shx_.fail();
  failed_ = false;
  return written;
}

bool WriteDBFFile(const std::filesystem::path& path, int recordCount, const std::vector<std::string>& names,
                  const std::vector<int>& types, const std::vector<std::vector<double>>& values, int year, int month,
                  int day) {
  constexpr int kWidth = 8;
  const int fields = static_cast<int>(std::min(names.size(), types.size()));
  const int headerBytes = 32 + 32 * fields + 1;
  const int recordBytes = 1 + kWidth * fields;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(headerBytes), 0);
  bytes[0] = 0x03;  // dBASE III without memo
  bytes[1] = static_cast<unsigned char>(std::clamp(year - 1900, 0, 255));
  bytes[2] = static_cast<unsigned char>(month);
  bytes[3] = static_cast<unsigned char>(day);
  sf::WriteLittle32(bytes.data() + 4, recordCount);
  bytes[8] = static_cast<unsigned char>(headerBytes & 0xFF);
  bytes[9] = static_cast<unsigned char>(headerBytes >> 8);
  bytes[10] = static_cast<unsigned char>(recordBytes & 0xFF);
  bytes[11] = static_cast<unsigned char>(recordBytes >> 8);
  for (int f = 0; f < fields; ++f) {
    unsigned char* field = bytes.data() + 32 + 32 * f;
    const std::string& name = names[static_cast<std::size_t>(f)];
    std::memcpy(field, name.data(), std::min<std::size_t>(name.size(), 10));
    field[11] = 'N';
    field[16] = kWidth;
    field[17] = 0;
  }
  bytes[static_cast<std::size_t>(headerBytes - 1)] = 0x0D;
  bytes.reserve(bytes.size() + static_cast<std::size_t>(recordCount) * static_cast<std::size_t>(recordBytes) + 1);
  for (int r = 0; r < recordCount; ++r) {
    bytes.push_back(' ');  // not deleted
    for (int f = 0; f < fields; ++f) {
      const std::vector<double>& column = values[static_cast<std::size_t>(f)];
      const double value = static_cast<std::size_t>(r) < column.size() ? column[static_cast<std::size_t>(r)] : 0.0;
      char text[32];
      const auto [end, error] = std::to_chars(text, text + sizeof text, static_cast<long long>(value));
      const auto length = error == std::errc() ? static_cast<int>(end - text) : kWidth + 1;
      // A number wider than its field is written as asterisks, as dBASE does.
      if (length > kWidth) {
        bytes.insert(bytes.end(), kWidth, '*');
      } else {
        bytes.insert(bytes.end(), static_cast<std::size_t>(kWidth - length), ' ');
        bytes.insert(bytes.end(), text, text + length);
      }
    }
  }
  bytes.push_back(0x1A);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

}  // namespace korvane::modShapefile
