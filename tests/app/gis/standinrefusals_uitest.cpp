// What the stand-in for Surfer keeps from GDAL: a damaged DXF drawing, on which GDAL's DXF
// reader would loop for ever, is refused with its line before the reader sees it, while the
// drawings that real writers make still import; and a DEM or drawing that is really the
// description of a web service or of other datasets (WMS, WFS, VRT) is refused without any
// connection being tried.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "drawing/modGraphicsOutputBasemap.h"
#include "gis/ui/ogrdrawing.h"
#include "standinfixture.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using standin_tests::CommunicationError;
using standin_tests::SortedVertices;
using standin_tests::StandIn;
using pellock::testing::Quoted;
using testing_support::readFile;
using testing_support::writeFile;

const std::string kLine = "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n5.0\n21\n5.0\n";  // 12 lines

// Each of these drawings keeps GDAL's DXF reader (ogrinfo) busy for ever.
TEST_F(StandIn, ADamagedDrawingIsRefusedWithItsLineBeforeGdalReadsIt) {
  const std::string open = "0\nSECTION\n2\nENTITIES\n";  // lines 1 to 4
  const struct {
    const char* name;
    std::string bytes;
    const char* fault;
  } cases[] = {
      {"a carriage return and a NUL in a value", open + "0\nLINE\n8\n0\r\0\n10\n0.0\n0\nENDSEC\n0\nEOF\n"s,
       "it is damaged at line 8: a carriage return without a line feed after it"},
      {"cut short after a carriage return", open + kLine.substr(0, kLine.size() - 1) + "\r",
       "it is damaged at line 16: a carriage return without a line feed after it ends the file"},
      {"a section that ENDSEC with a blank leaves open", open + kLine + "0\nENDSEC \n0\nEOF\r",
       "it is damaged at line 20: a carriage return without a line feed after it ends the file"},
      {"a header alone", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nEOF\r",
       "it is damaged at line 12: a carriage return without a line feed after it ends the file"},
      // The reader of the table, never closed, reads on after EOF.
      {"bytes after EOF", "0\nSECTION\n2\nTABLES\n0\nTABLE\n0\nENDSEC\n0\nEOF\n30\n0.0\r\0\0"s,
       "it is damaged at line 12: a carriage return without a line feed after it"},
      {"found by fuzzing",
       "0\nSECTION\n2\nENTITIES\n0\nTEXT\n4\n0\x81\xc5\r\x00\x90\x61\x00\x00\n1\n0.00\n3\n0\n10\n10.0ld\n0\nARC\n8\n0\n0\n"
       "E\xf5\xcf\xf5\xce\xcf\n20.0\n40\n1SECTION\n2\nENTITI.0\n0\nLINE\n8\n0\n10\n0\nEN\n90.0\n\nEOF\n"s,
       "it is damaged at line 8: a carriage return without a line feed after it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test.dialogs.shown.clear();
    const fs::path file = Source("plan.dxf", c.bytes);
    ImportBasemap(file, "");
    EXPECT_EQ(Messages(), std::vector<std::string>{CommunicationError(file, c.fault)});
    EXPECT_EQ(st().model.Basemaps.Count(), 0);
    EXPECT_FALSE(fs::exists(frmBasemap::BasemapFile(st(), 0)));
  }
  // Nor is a binary DXF, which GDAL does not read, given to it.
  const fs::path binary = Source("binary.dxf", "AutoCAD Binary DXF\r\n\x1a\0\0SECTION\0\2ENTITIES\0"s);
  try {
    standin::ReadDrawing(binary);
    ADD_FAILURE() << "read";
  } catch (const platform::AutomationError& error) {
    EXPECT_EQ(std::string(error.what()),
              binary.string() + ": it is a binary DXF, which cannot be read here: save the drawing as an ASCII DXF");
  }
}

std::string WithCrLf(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// Drawings as ogr2ogr and a CAD program write them (a header, blocks and their inserts, the
// common entities), with LF or CR LF line ends and with a byte-order mark, import whole.
TEST_F(StandIn, TheDrawingsOfRealWritersStillImport) {
  // A well symbol (a circle of radius 1) inserted at (50, 50); a line, a closed light-weight
  // polyline, an old-style polyline, an arc and a circle of radius 4 around (20, 20); a text.
  const std::string cad =
      "999\nwritten by a CAD program\n"
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$INSUNITS\n70\n6\n0\nENDSEC\n"
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nROADS\n70\n0\n62\n7\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nWELL\n70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n"
      "0\nCIRCLE\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n40\n1.0\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n"
      "  0\nLINE\n  8\nROADS\n 10\n0.0\n 20\n0.0\n 11\n100.0\n 21\n0.0\n"
      "0\nLWPOLYLINE\n8\nROADS\n90\n4\n70\n1\n10\n10\n20\n10\n10\n30\n20\n10\n10\n30\n20\n30\n10\n10\n20\n30\n"
      "0\nPOLYLINE\n8\nROADS\n66\n1\n70\n0\n10\n0\n20\n0\n30\n0\n"
      "0\nVERTEX\n8\nROADS\n10\n60\n20\n60\n0\nVERTEX\n8\nROADS\n10\n70\n20\n65\n0\nVERTEX\n8\nROADS\n10\n80\n20\n60\n"
      "0\nSEQEND\n8\nROADS\n"
      "0\nARC\n8\n0\n10\n20.0\n20\n20.0\n30\n0.0\n40\n4.0\n50\n0.0\n51\n180.0\n"
      "0\nCIRCLE\n8\n0\n10\n20.0\n20\n20.0\n30\n0.0\n40\n4.0\n"
      "0\nTEXT\n8\n0\n10\n40.0\n20\n40.0\n30\n0.0\n40\n2.5\n1\nWell field\n"
      "0\nINSERT\n8\n0\n2\nWELL\n10\n50.0\n20\n50.0\n30\n0.0\n"
      "0\nENDSEC\n0\nEOF\n";
  const fs::path geojson = Source("plan.geojson", R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[512000.5,4100250.25],[512100,4100300.75]]}},
{"type":"Feature","properties":{},"geometry":{"type":"Polygon","coordinates":[[[512050,4100260],[512180,4100260],[512180,4100380],[512050,4100260]]]}},
{"type":"Feature","properties":{},"geometry":{"type":"Point","coordinates":[512060.5,4100270]}}]})");
  const fs::path ogr = source.path() / "ogr.dxf";
  Tool("ogr2ogr -f DXF " + Quoted(ogr.string()) + " " + Quoted(geojson.string()));
  const struct {
    const char* name;
    std::string text;
  } drawings[] = {{"CAD", cad}, {"ogr2ogr", readFile(ogr)}};
  const auto records = [](const MapDataRecord& m) { return m.PolylineCount + m.PolygonCount + m.PointCount; };
  for (const auto& d : drawings) {
    SCOPED_TRACE(d.name);
    const MapDataRecord written = standin::ReadDrawing(Source("lf.dxf", d.text)).geometry;
    EXPECT_GE(records(written), 3);
    for (const std::string& text : {WithCrLf(d.text), "\xEF\xBB\xBF" + WithCrLf(d.text)}) {
      test.dialogs.shown.clear();
      const int before = st().model.Basemaps.Count();
      const fs::path file = Source("plan.dxf", text);
      EXPECT_EQ(SortedVertices(standin::ReadDrawing(file).geometry), SortedVertices(written));
      ImportBasemap(file, "Plan");
      EXPECT_EQ(Messages(), std::vector<std::string>{});
      ASSERT_EQ(st().model.Basemaps.Count(), before + 1);
      MapDataRecord read;
      ASSERT_TRUE(modGraphicsOutput::ReadBNAFile(st(), frmBasemap::BasemapFile(st(), before), read, "Plan"));
      EXPECT_EQ(records(read), records(written));
    }
    // The next drawing lies elsewhere: a model of its own.
    while (st().model.Basemaps.Count() > 0) frmBasemap::DeleteBasemap(st(), 0);
  }
  // Of the CAD drawing: every entity but the text, the circles stroked on their radius, the
  // inserted well symbol around its insertion point.
  const standin::Drawing drawing = standin::ReadDrawing(Source("cad.dxf", cad));
  EXPECT_EQ(drawing.leftOut.texts, 1);
  const MapDataRecord& m = drawing.geometry;
  ASSERT_EQ(m.PolylineCount + m.PolygonCount, 6);
  int circles = 0, wells = 0;
  const auto onCircle = [](const auto& record, double xc, double yc, double r) {
    for (int i = 0; i < record.nNodes; ++i)
      if (std::abs(std::hypot(record.x[static_cast<std::size_t>(i)] - xc, record.y[static_cast<std::size_t>(i)] - yc) - r) > 1e-9)
        return false;
    return record.nNodes >= 8;
  };
  for (int k = 0; k < m.PolylineCount; ++k) {
    circles += onCircle(m.Polylines[static_cast<std::size_t>(k)], 20, 20, 4);
    wells += onCircle(m.Polylines[static_cast<std::size_t>(k)], 50, 50, 1);
  }
  for (int k = 0; k < m.PolygonCount; ++k) {
    circles += onCircle(m.Polygons[static_cast<std::size_t>(k)], 20, 20, 4);
    wells += onCircle(m.Polygons[static_cast<std::size_t>(k)], 50, 50, 1);
  }
  EXPECT_EQ(circles, 2);  // the arc and the circle
  EXPECT_EQ(wells, 1);
}

// A listening socket on this machine: whether anything connected to it.
class Listener {
 public:
  Listener() {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(socket_, 8) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
  }
  ~Listener() {
    if (socket_ >= 0) ::close(socket_);
  }
  int Port() const { return port_; }
  // A connection that came (and waits in the queue) is taken.
  bool Connected() const {
    const int connection = ::accept(socket_, nullptr, nullptr);
    if (connection < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
    ::close(connection);
    return true;
  }

 private:
  int socket_ = -1;
  int port_ = 0;
};

// The descriptions of a WMS and a WFS on this machine and of virtual datasets over files
// outside the model folder: each would read that data in GDAL's defaults. The import refuses
// each as a file that is no elevation model or drawing, and nothing is fetched.
TEST_F(StandIn, ADemOrDrawingThatNamesAServiceOrOtherDataIsRefusedWithoutAConnection) {
  const Listener server;
  ASSERT_GT(server.Port(), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(server.Port());
  testing_support::ScratchFolder elsewhere{false};
  const fs::path asc = elsewhere.path() / "valley.asc";
  writeFile(asc, "ncols 3\nnrows 3\nxllcorner 500000\nyllcorner 4100000\ncellsize 30\n1 2 3\n4 5 6\n7 8 9\n");
  const fs::path roads = elsewhere.path() / "roads.geojson";
  writeFile(roads, R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[10,20],[30,45]]}}]})");
  const struct {
    const char* name;
    std::string text;
    bool dem;
  } cases[] = {
      {"valley.dem",
       "<GDAL_WMS><Service name=\"WMS\"><Version>1.1.1</Version><ServerUrl>" + url +
           "/wms?</ServerUrl><SRS>EPSG:32615</SRS><ImageFormat>image/tiff</ImageFormat><Layers>dem</Layers></Service>"
           "<DataWindow><UpperLeftX>500000</UpperLeftX><UpperLeftY>4100240</UpperLeftY><LowerRightX>500240</LowerRightX>"
           "<LowerRightY>4100000</LowerRightY><SizeX>8</SizeX><SizeY>8</SizeY></DataWindow><BandsCount>1</BandsCount>"
           "<DataType>Float32</DataType><BlockSizeX>8</BlockSizeX><BlockSizeY>8</BlockSizeY><Timeout>1</Timeout></GDAL_WMS>\n",
       true},
      {"valley.dem",
       "<VRTDataset rasterXSize=\"3\" rasterYSize=\"3\"><GeoTransform>500000, 30, 0, 4100090, 0, -30</GeoTransform>"
       "<VRTRasterBand dataType=\"Float32\" band=\"1\"><SimpleSource><SourceFilename relativeToVRT=\"0\">" +
           asc.string() + "</SourceFilename><SourceBand>1</SourceBand></SimpleSource></VRTRasterBand></VRTDataset>\n",
       true},
      {"roads.dlg", "<OGRWFSDataSource><URL>" + url + "/wfs?SERVICE=WFS</URL></OGRWFSDataSource>\n", false},
      {"roads.dlg",
       "<OGRVRTDataSource><OGRVRTLayer name=\"roads\"><SrcDataSource>" + roads.string() +
           "</SrcDataSource></OGRVRTLayer></OGRVRTDataSource>\n",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    const fs::path file = Source(c.name, c.text);
    const std::string message = RefusedImport(file, c.dem);
    const std::string reason = c.dem ? "it is no elevation model that can be read" : "it is no drawing that can be read";
    EXPECT_EQ(message.rfind(CommunicationError(file, reason), 0), 0u) << message;
    EXPECT_FALSE(server.Connected());
  }
}

}  // namespace
}  // namespace korvane
