// The converter's throughput: 10^6 vertices as one polyline record and as 10^4 records of 100,
// from shapefiles written here, against writing the same BNA text from the coordinates with
// plain streams. Targets: each conversion under 2 s and at most 3 times the plain writing.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "formats/shapefile.h"
#include "pellock.h"

namespace {

namespace fs = std::filesystem;
namespace shp = tovel::shapefile;

// Stands in for the user: the open dialog returns an empty name, and messages are collected
// instead of shown. main reads them to tell whether a conversion succeeded.
struct Silent : pellock::PellockDialogs {
  std::vector<std::string> messages;
  std::string ShowOpen(const std::string&, const std::string&) override { return {}; }
  void MsgBox(const std::string& text) override { messages.push_back(text); }
};

using Records = std::vector<std::vector<double>>;  // x0, y0, x1, y1, ... of each record

// Writes a PolyLine shapefile of one part per record.
void WriteShapefile(const fs::path& base, const Records& records) {
  // Both buffers begin with room for the file header, which is filled in last because it holds the
  // file's length.
  std::vector<unsigned char> main(shp::kHeaderBytes), index(shp::kHeaderBytes);
  for (std::size_t r = 0; r < records.size(); ++r) {
    const std::vector<double>& xy = records[r];
    const std::size_t n = xy.size() / 2;
    // The 4 bytes are the single part's start index. A record of 100 points has 44 + 4 + 1600 =
    // 1648 bytes of content.
    const std::size_t bytes = shp::kPartStarts + 4 + shp::kPointBytes * n;
    // Shapefiles give lengths and offsets in 16-bit words, and a record's length leaves out its
    // own header: 1648 bytes become 824.
    const auto words = static_cast<std::int32_t>(bytes / 2);
    index.resize(index.size() + shp::kIndexEntryBytes);
    // The offset is the size of the main buffer before this record is added, so this must come
    // before the resize below. The first record starts right after the 100-byte header, at word
    // 50.
    shp::WriteIndexEntry(index.data() + index.size() - shp::kIndexEntryBytes,
                         {static_cast<std::int32_t>(main.size() / 2), words});
    const std::size_t at = main.size();
    main.resize(at + shp::kRecordHeaderBytes + bytes);
    // Taken only after the resize, which may move the buffer; a pointer from an earlier record
    // would no longer be valid.
    unsigned char* p = main.data() + at;
    shp::WriteRecordHeader(p, {static_cast<std::int32_t>(r + 1), words});
    unsigned char* c = p + shp::kRecordHeaderBytes;
    shp::WriteLittle32(c, shp::kPolyLine);
    // Starts from the first vertex, so every record needs at least one.
    shp::Box box{xy[0], xy[1], xy[0], xy[1]};
    for (std::size_t i = 0; i < n; ++i) {
      box.xmin = std::min(box.xmin, xy[2 * i]);
      box.xmax = std::max(box.xmax, xy[2 * i]);
      box.ymin = std::min(box.ymin, xy[2 * i + 1]);
      box.ymax = std::max(box.ymax, xy[2 * i + 1]);
    }
    shp::WriteBox(c + shp::kContentBox, box);
    shp::WriteLittle32(c + shp::kPartCount, 1);
    shp::WriteLittle32(c + shp::kPartPointCount, static_cast<std::int32_t>(n));
    shp::WriteLittle32(c + shp::kPartStarts, 0);
    // The records hold x and y in turn, just as the file does, so the values are copied in order,
    // 8 bytes each.
    for (std::size_t i = 0; i < 2 * n; ++i) shp::WriteLittleDouble(c + shp::kPartStarts + 4 + 8 * i, xy[i]);
  }
  shp::FileHeader header;
  header.shapeType = shp::kPolyLine;
  header.fileWords = static_cast<std::int32_t>(main.size() / 2);
  // Both files carry the same header except for the length, so it is reused with fileWords changed
  // in between.
  shp::WriteFileHeader(main.data(), header);
  header.fileWords = static_cast<std::int32_t>(index.size() / 2);
  shp::WriteFileHeader(index.data(), header);
  // The path is copied because replace_extension changes the object it is called on. The temporary
  // stream closes at the end of the statement, so the file is complete when the function returns.
  std::ofstream(fs::path(base).replace_extension("shp"), std::ios::binary)
      .write(reinterpret_cast<const char*>(main.data()), static_cast<std::streamsize>(main.size()));
  std::ofstream(fs::path(base).replace_extension("shx"), std::ios::binary)
      .write(reinterpret_cast<const char*>(index.data()), static_cast<std::streamsize>(index.size()));
}

// The BNA text of the records written with plain streams.
void WritePlain(const fs::path& path, const Records& records) {
  std::ofstream out(path, std::ios::binary);
  out << std::setprecision(15);
  for (std::size_t r = 0; r < records.size(); ++r) {
    const std::vector<double>& xy = records[r];
    // The minus sign before the vertex count marks an open line in BNA. The first record of 100
    // vertices is headed "poly" ," 1" ,-100.
    out << "\"poly\" ,\" " << r + 1 << "\" ,-" << xy.size() / 2 << "\r\n";
    for (std::size_t i = 0; i < xy.size(); i += 2) {
      // A space takes the place of the sign in front of numbers that are not negative, as in "
      // 450000.5,-5150000.25".
      out << (xy[i] < 0 ? "" : " ") << xy[i] << ',' << (xy[i + 1] < 0 ? "" : " ") << xy[i + 1] << "\r\n";
    }
  }
}

// The fastest round is the one least disturbed by other work on the machine. With no rounds the
// result stays at 1e300.
template <class F>
double BestSeconds(int rounds, F&& f) {
  double best = 1e300;
  for (int i = 0; i < rounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main() {
  constexpr std::size_t kVertices = 1'000'000;
  // The random number in the name keeps runs at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("bench-converter-" + std::to_string(std::random_device()()));
  fs::create_directories(folder);
  // Map coordinates to the millimetre, as a surveyed basemap holds them.
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> easting(400000.0, 500000.0), northing(-5200000.0, -5100000.0);
  std::vector<double> xy(2 * kVertices);
  for (std::size_t i = 0; i < kVertices; ++i) {
    // Rounding to three decimals leaves at most ten significant digits, well within the 15 that
    // WritePlain prints.
    xy[2 * i] = std::round(easting(random) * 1000.0) / 1000.0;
    xy[2 * i + 1] = std::round(northing(random) * 1000.0) / 1000.0;
  }
  const struct {
    const char* name;
    std::size_t records;
  } cases[] = {{"one record of 10^6 vertices", 1}, {"10^4 records of 100 vertices", 10'000}};

  bool met = true;
  for (const auto& c : cases) {
    Records records(c.records);
    const std::size_t per = kVertices / c.records;
    for (std::size_t r = 0; r < c.records; ++r) {
      // Both cases cut the same coordinates into equal runs, so only the number of records
      // differs. With 100 vertices a record, r = 2 takes entries 400 up to 600. The number of
      // records must divide kVertices, or the remainder is left out.
      records[r].assign(xy.begin() + static_cast<std::ptrdiff_t>(2 * r * per),
                        xy.begin() + static_cast<std::ptrdiff_t>(2 * (r + 1) * per));
    }
    const fs::path base = folder / "lines";
    WriteShapefile(base, records);
    Silent dialogs;
    const std::string output = (folder / "converted basemap.bna").string();
    const double convert = BestSeconds(3, [&] {
      // Cleared in every round, so that the check below sees the messages of the last round alone.
      dialogs.messages.clear();
      pellock::Pellock::ConvertShapefile((folder / "lines.shp").string(), output, dialogs);
    });
    // Success means exactly one message with this text; anything else, even an extra message, ends
    // the run with exit code 1. A change to the converter's wording must be made here too.
    if (dialogs.messages != std::vector<std::string>{"Shapefile " + output + " created"}) {
      std::cerr << "conversion failed: " << (dialogs.messages.empty() ? "" : dialogs.messages.back()) << "\n";
      return 1;
    }
    // Writes from coordinates already in memory, whereas the conversion also has to read the
    // shapefile.
    const double plain = BestSeconds(3, [&] { WritePlain(folder / "plain.bna", records); });
    const double ratio = convert / plain;
    std::cout << std::fixed << std::setprecision(3) << c.name << ": conversion " << convert << " s ("
              << fs::file_size(output) / 1e6 << " MB), plain streams " << plain << " s, ratio " << std::setprecision(2)
              << ratio << "\n";
    // One missed limit in either case makes the final verdict a miss, but the exit code stays 0.
    met = met && convert < 2.0 && ratio <= 3.0;
  }
  std::cout << (met ? "targets met" : "targets missed") << " (under 2 s, at most 3 times plain streams)\n";
  fs::remove_all(folder);
  return 0;
}
