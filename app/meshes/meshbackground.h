// The transport mesh as a layer of the map's background: while the mesh is the transport
// domain, ConcMesh.ftm of the model folder is drawn, read again only when its size or time
// changed. The other background layers go on to the layer that was there before.
#pragma once

#include <cstdint>
#include <filesystem>

#include "mapwindow/mapbackground.h"

namespace korvane {

class MeshBackground : public MapBackground {
 public:
  explicit MeshBackground(MapBackground* next = nullptr) : next_(next) {}
  void DrawGeoreferencedImage(ModelState& st) override {
    if (next_ != nullptr) next_->DrawGeoreferencedImage(st);
  }
  void PlotTopography(ModelState& st, bool flood) override {
    if (next_ != nullptr) next_->PlotTopography(st, flood);
  }
  void SetBackgroundImageToDC(ModelState& st) override {
    if (next_ != nullptr) next_->SetBackgroundImageToDC(st);
  }
  void DrawBackgroundImage(ModelState& st) override {
    if (next_ != nullptr) next_->DrawBackgroundImage(st);
  }
  void DrawTransportMesh(ModelState& st) override;
  // How often the mesh file was read.
  int Reads() const { return reads_; }

 private:
  MapBackground* next_;
  std::filesystem::path file_;
  std::uintmax_t size_ = 0;
  std::filesystem::file_time_type time_{};
  int reads_ = 0;
  bool failed_ = false;
};

}  // namespace korvane
