/*
 * Reads and writes the six-line world file that places a picture on the map, and imports such a
 * picture into the model. ImportGeorefImage drives the rest: it asks for the picture, finds or
 * writes a world file, reads both into a local record, compares the extents with the model's data,
 * copies the files and only then stores the record in the model. Reader and writer are inverses:
 * the file holds the centre of the top-left pixel, the record its outer corner, and the fourth
 * line is the record's y scale negated.
 */
#include "gis/modGeoreference.h"

#include <array>
#include <fstream>
#include <vector>

#include "common/frm_ProgressBarInterface.h"
#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "drawing/modGeoreferenceDraw.h"
#include "formats/bytemark.h"
#include "geometry/modGeometryExtents.h"
#include "gis/frmBasemap.h"
#include "mapwindow/frm_GraphicsWindow.h"
#include "mapwindow/modZoom.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElementsExtents.h"
#include "platform/vbruntime.h"
#include "platform/wholefile.h"

namespace korvane::modGeoreference {

namespace fs = std::filesystem;
namespace mb = platform::mb;

namespace {

constexpr const char* kImageFilter =
    "All Image Files |*.bmp;*.jpg;*.jpeg;*.gif;*.png|Bitmap File (*.bmp)|*.bmp|JPEG files (*.jpg)|*.jpg,*.jpeg|"
    "GIF files (*.GIF)|*.gif|PNG files (*.png)|*.png|All files (*.*)|*.*|";

std::string FormatError(const fs::path& world) { return world.string() + " not in correct format"; }

// The lines of a world file in their order, as the reader, the writer and the instructions
// for a missing file all take them: the word the instructions show for each line. The last two
// are the centre of the top-left pixel, half a pixel inside the image's corner.
enum WorldLine : std::size_t { kXScale, kRotation1, kRotation2, kNegativeYScale, kXCentre, kYCentre, kWorldLines };
// The order must match WorldLine, as the instructions show the words by position while the values
// are read and written by index.
constexpr std::array<const char*, kWorldLines> kWorldLineWords = {"x_scale", "0",        "0",
                                                                  "-y_scale", "x_centre", "y_centre"};

// The six values of a world file in their order; false (after the format message) when a line
// of the six holds other than one word or the file has fewer than six lines, and (after the
// message naming the line and its word) when a word is not a finite number.
bool ReadWorldFile(ModelState& st, const fs::path& world, std::array<double, kWorldLines>& values) {
  std::ifstream in(modFileManagement::ResolveFileName(world), std::ios::binary);
  tovel::SkipByteOrderMark(in);
  std::string line;
  std::size_t k = 0;
  // A line with other than one word and the end of the file both leave k below 6 and share the
  // message after the loop. Lines after the sixth are not read.
  for (; k < kWorldLines && std::getline(in, line); ++k) {
    std::vector<std::string> words;
    if (modFileManagement::TokenizeLine(line, ' ', words) != 1) break;
    const std::string& word = words[0];
    if (!modCreateInput::IsNumeric(word)) {
      MsgBox(st, FormatError(world) + ": line " + std::to_string(k + 1) + " holds \"" + word + "\", which is not " +
                     (modCreateInput::NonFiniteNumber(word) ? "a finite number" : "a number") + ".");
      return false;
    }
    values[k] = modCreateInput::TextToNum(word);
  }
  if (k < kWorldLines) {
    MsgBox(st, FormatError(world));
    return false;
  }
  return true;
}

ExtentsRecord DemExtents(const ModelState& st) {
  const ModelRecord* model = st.workspace.ActiveModel();
  return model != nullptr && model->HasDEM ? model->DEMExtents : ExtentsRecord{};
}

// The checks of a new picture against what the model already has, each failure with its
// warning; true when every one passed. A basemap not drawn yet is read first, and one without
// geometry takes no part.
bool ExtentsAgree(ModelState& st, const ExtentsRecord& image) {
  bool agree = true;
  // Empty extents count as agreeing, so a part of the model without geometry cannot refuse a
  // picture.
  const auto apart = [&](const ExtentsRecord& other) {
    return !modGeometry::IsEmptyExtents(other) && !modGeometry::ExtentsOverlap(other, image, 0.5);
  };
  // The loop does not stop at the first mismatch: each basemap that lies apart gives its own
  // warning, and the DEM and the elements are still checked afterwards.
  for (int k = 0; k < st.model.Basemaps.Count(); ++k) {
    // EnsureLoaded must come before the extents are looked at; where it gives false the basemap is
    // passed over and agree stays as it was.
    if (frmBasemap::EnsureLoaded(st, k) && apart(st.model.Basemaps[k].MapData.Extents)) {
      MsgBox(st,
             "Georeferenced Image not in agreement with vector basemap extents. This may be due to a difference in "
             "coordinate systems. Will not import image. Import new vector basemap or start new model.",
             mb::OKOnly | mb::Exclamation);
      agree = false;
    }
  }
  const ModelRecord* model = st.workspace.ActiveModel();
  if (model != nullptr && model->HasDEM && apart(DemExtents(st))) {
    MsgBox(st,
           "Georeferenced Image not in agreement with DEM extents. This may be due to a difference in coordinate "
           "systems. Will not import image. Import new DEM or start new model.",
           mb::OKOnly | mb::Exclamation);
    agree = false;
  }
  if (st.model.ElementCounter >= 1) {
    ExtentsRecord elements;
    modEditElements::ModelExtent(st, elements);
    if (apart(elements)) {
      MsgBox(st,
             "Georeferenced Image not in agreement with current model extents. This may be due to a difference in "
             "coordinate systems. Will not import image. Delete all elements or start new model.",
             mb::OKOnly | mb::Exclamation);
      agree = false;
    }
  }
  return agree;
}

std::string MissingWorldFileText(const fs::path& world) {
  const std::string crlf = "\r\n";
  std::string text = "A Georeferencing (*.tfw) file does not exist for this image." + crlf +
                     "Please create a file named " + world.string() + " in the following format:" + crlf;
  for (const char* word : kWorldLineWords) {
    std::string shown = word;
    // The longest word has 8 characters, so resize only pads here; a word of more than 10 would be
    // cut.
    shown.resize(10, ' ');
    text += "   " + shown + crlf;
  }
  return text + "x_scale and y_scale are the size of a pixel in map units along x and y (the fourth line is " +
         "negative for an image with north up); x_centre and y_centre are the map coordinates of the centre of the " +
         "top-left pixel, not of its corner." + crlf + "Please see the Korvane manual for details." + crlf +
         "In the meantime, native image coordinates will be used";
}

std::string WorldNumber(double value) { return modCreateInput::NumToOutsideText(value); }

void Show(const CommonState& st, const std::string& caption) {
  // Without a progress window the work simply goes on unshown.
  if (st.windows.progressBar != nullptr) st.windows.progressBar->QuickShow(caption, 0, 100);
}
void Hide(const CommonState& st) {
  if (st.windows.progressBar != nullptr) st.windows.progressBar->QuickHide();
}

}  // namespace

fs::path WorldFileOf(const fs::path& image) {
  fs::path world = image;
  world.replace_extension("tfw");
  return world;
}

std::vector<fs::path> WorldFileNamesOf(const fs::path& image) {
  std::vector<fs::path> names = {WorldFileOf(image)};
  std::string ext = image.extension().string();
  // A name ending in a dot has "." as its extension; front() and back() below need at least one
  // letter after it.
  if (ext.size() > 1) {
    ext.erase(0, 1);
    for (const std::string& own : {std::string{ext.front(), ext.back(), 'w'}, ext + "w"}) {
      fs::path world = image;
      world.replace_extension(own);
      // Names already listed are left out: tif gives tfw, which is the first name, and a
      // two-letter extension such as ab gives abw twice.
      if (world != names.front() && (names.size() < 2 || world != names.back())) names.push_back(world);
    }
  }
  return names;
}

fs::path FindWorldFile(const fs::path& image) {
  for (const fs::path& world : WorldFileNamesOf(image)) {
    if (modFileManagement::FileExists(world)) return world;
  }
  return {};
}

bool ReadImageAndWorldFile(ModelState& st, GeorefImageRecord& record, const fs::path& image, const fs::path& world) {
  record.Valid = false;
  if (!modFileManagement::FileExists(image) || !modFileManagement::FileExists(world)) {
    MsgBox(st, world.string() + " or " + image.string() + " does not exist");
    return false;
  }
  try {
    std::array<double, kWorldLines> values = {};
    if (!ReadWorldFile(st, world, values)) return false;
    const double xScale = values[kXScale];
    // A fourth line of -0.5 gives a scale of 0.5, while a positive one gives a negative scale and
    // is refused below. A scale of 0 passes this test.
    const double yScale = -values[kNegativeYScale];
    if (xScale < 0.0 || yScale < 0.0) {
      MsgBox(st, FormatError(world));
      return false;
    }
    // Only a warning: the terms are kept in the record and the picture is still accepted.
    if (values[kRotation1] != 0.0 || values[kRotation2] != 0.0) {
      MsgBox(st,
             "Korvane Cannot currently rotate georeferenced images. Only translation and scaling will be applied",
             mb::OKOnly | mb::Exclamation);
    }
    record.ImagePath = image.string();
    record.XScale = xScale;
    record.Rotation1 = values[kRotation1];
    record.Rotation2 = values[kRotation2];
    record.YScale = yScale;
    // The world file names the centre of the upper-left pixel; the record keeps its outer corner.
    record.XTopLeft = values[kXCentre] - xScale / 2.0;
    // With scales of 0.5, a centre of (100.25, 199.75) gives the corner (100, 200): half a pixel
    // to the left in x and half a pixel up in y.
    record.YTopLeft = values[kYCentre] + yScale / 2.0;
    record.Extension = modFileManagement::FileExtension(image.filename().string());
    ComputeGeorefExtents(st, record);
    // Set last, so a record whose filling or extents threw is not left marked valid.
    record.Valid = true;
    return true;
  } catch (const std::exception&) {
    MsgBox(st, "An undefined error occured in module ReadGeorefImageFiles.");
    record.Valid = false;
    return false;
  }
}

bool ReadGeorefImageFiles(ModelState& st, GeorefImageRecord& record, const std::string& basePath,
                          const std::string& ext) {
  // The world file's extension is fixed to tfw here; the other names of WorldFileNamesOf are not
  // tried.
  return ReadImageAndWorldFile(st, record, basePath + "." + ext, basePath + ".tfw");
}

bool WriteTFWFile(const CommonState& st, const fs::path& path, double xScale, double yScale, double xTopLeft,
                  double yTopLeft, double rotation1, double rotation2) {
  std::array<double, kWorldLines> values = {};
  values[kXScale] = xScale;
  values[kRotation1] = rotation1;
  values[kRotation2] = rotation2;
  // Subtracting from 0 gives 0 for a scale of 0, where a unary minus would give -0.
  values[kNegativeYScale] = 0.0 - yScale;
  // The reverse of the reader: the corner (100, 200) with scales of 0.5 is written as the centre
  // (100.25, 199.75).
  values[kXCentre] = xTopLeft + xScale / 2.0;
  values[kYCentre] = yTopLeft - yScale / 2.0;
  std::string text;
  for (double value : values) text += WorldNumber(value) + "\n";
  platform::FileWriteError error;
  if (!platform::ReplaceFile(path, text, error)) {
    MsgBox(st, "An error has occured in module WriteTFWFile");
    return false;
  }
  return true;
}

std::string GeorefImagePropertiesText(const GeorefImageRecord& record) {
  using modCreateInput::NumToText;
  const ExtentsRecord& e = record.Extents;
  return "Filename: " + record.ImagePath + "\n" + "Extension: " + record.Extension + "\n" +
         "Georeferenced Image Extents:\n" + "     N: " + NumToText(e.north) + "\n" + "     S: " + NumToText(e.south) +
         "\n" + "     E: " + NumToText(e.east) + "\n" + "     W: " + NumToText(e.west) + "\n" +
         "X scale factor: " + NumToText(record.XScale) + "\n" + "Y-scale factor: " + NumToText(record.YScale) + "\n";
}

void ShowGeorefImageProperties(const CommonState& st, const GeorefImageRecord& record) {
  MsgBox(st, GeorefImagePropertiesText(record), mb::OKOnly | mb::Information, "Georferenced Image Properties");
}

void ImportGeorefImage(ModelState& st) {
  try {
    ModelRecord* model = st.workspace.ActiveModel();
    // Asked only when the active model has a raster; an answer other than Yes ends the import with
    // nothing touched.
    if (model != nullptr && model->HasRaster &&
        MsgBox(st, "This model is already associated with a georeferenced image. Do you wish to replace?",
               mb::YesNo | mb::DefaultButton2) != platform::Answer::Yes)
      return;
    platform::OpenFileRequest request;
    request.title = "Open georeferenced image file";
    request.filter = kImageFilter;
    request.initialFolder = st.workspace.DefaultModelDirectory.string();
    const std::string chosen = OpenFileDialog(st, request);
    if (chosen.empty()) return;
    const fs::path image = chosen;
    const std::string ext = modFileManagement::FileExtension(image.filename().string());
    fs::path world = FindWorldFile(image);
    if (world.empty()) {
      world = WorldFileOf(image);
      MsgBox(st, MissingWorldFileText(world));
      // The default file holds 1, 0, 0, -1, 0.5 and -0.5: one unit a pixel with the outer corner
      // at (0, 0). It is written beside the picture before the checks, so it stays there even if
      // the picture is refused.
      if (!WriteTFWFile(st, world, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0)) return;
    }
    // The chosen files are read and checked first; only an accepted picture replaces the copies.
    Show(st, "Reading Image file");
    // A local record, so that a failed read or a mismatch leaves st.model.GeorefImage alone.
    GeorefImageRecord read;
    const bool ok = ReadImageAndWorldFile(st, read, image, world);
    Hide(st);
    if (!ok) return;
    if (!ExtentsAgree(st, read.Extents)) return;

    const fs::path folder = st.workspace.ModelDirectory;
    const fs::path imageCopy = folder / ("rastermap." + ext);
    const fs::path worldCopy = folder / "rastermap.tfw";
    // Choosing the model's own copy skips the copying, since source and target would be the same
    // file.
    if (image.string() != imageCopy.string()) {
      Show(st, "Copying Image files");
      const bool copied =
          modFileManagement::CopyFile(st, image, imageCopy) && modFileManagement::CopyFile(st, world, worldCopy);
      Hide(st);
      if (!copied) return;
    }
    // The record points to the model's own copy, while RasterFile below keeps the path the user
    // chose.
    read.ImagePath = imageCopy.string();
    st.model.GeorefImage = read;
    // Without an active model the image still enters st.model; only these fields are left out.
    if (model != nullptr) {
      model->HasRaster = true;
      model->RasterFile = chosen;
      model->RasterExtents = read.Extents;
    }
    ShowGeorefImageProperties(st, read);
    modZoom::ZoomToRectangle(st, read.Extents, false);
    // The check box is reached through GraphicsWindow, not through the interface. The cast gives
    // null when there is no window or it is of another kind, and the step is then skipped.
    if (auto* map = dynamic_cast<GraphicsWindow*>(st.windows.graphicsWindow); map != nullptr) {
      map->control("chkRasterMap").value = 1;
      map->ApplyControls();
    }
    if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->Redraw("ImportRasterMap", 2);
    // Copied after the zoom and the redraw, so it takes the view window as they leave it.
    st.model.Solution.GridWindow = st.view.ViewWindow;
    if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ResetButtons();
  } catch (const vb::VbError& error) {
    MsgBox(st, "An Error (Error " + std::to_string(error.number()) + ") occured in ImportRasterMap Module");
  }
}

}  // namespace korvane::modGeoreference
