/*
 * Turns a finished track history into its text files. WriteTrackFiles opens the files that the
 * switches select and makes one pass over particles and slots that feeds the BNA, text and
 * generate files together; separate helpers write the travel times before that pass and the zero
 * blocks after it. Particles and output times count from 1 while slot 0 is the start, so a
 * particle has ntimes + 1 points.
 */
#include "output/trackfiles.h"

#include <string>

#include "base/index.h"
#include "base/runio.h"
#include "formats/bna.h"
#include "formats/fortio.h"

namespace tovel {

namespace {

// A text file of the run, written beside the earlier one and renamed over it once complete; a
// file that cannot be created is logged and its writes are dropped.
void Create(fio::TextWriter& file, const char* name) {
  if (!file.open(name, fio::Status::Replace)) LogRecord(fio::Record() << "the track file \"" << name << "\" cannot be written");
}

std::string Gen(double x, double y, double t) { return fio::E(x, 20, 8) + fio::E(y, 20, 8) + fio::E(t, 20, 8); }

std::string TextRow(const TrackSlot& s, double time, int particle) {
  return fio::E(s.x, 14, 6) + "," + fio::E(s.y, 14, 6) + "," + fio::E(s.vx, 14, 6) + "," + fio::E(s.vy, 14, 6) + "," +
         fio::E(time, 14, 6) + "," + fio::I(particle, 5);
}

void WriteTravelTimes(const TrackHistory& h) {
  fio::TextWriter file;
  Create(file, "ttime.dat");
  for (int i = 1; i <= h.npart(); ++i) {
    const TrackSlot& start = h.slot(i, 0);
    // With no output times this is slot 0 again, so the final position equals the start.
    const TrackSlot& last = h.slot(i, h.ntimes());
    file.write(fio::I(i, 15) + fio::E(start.x, 14, 6) + fio::E(start.y, 14, 6) + fio::E(last.x, 14, 6) +
               fio::E(last.y, 14, 6) + fio::E(h.elapsed(i), 14, 6));
  }
}

void WriteLagrangeBlocks(const TrackHistory& h) {
  fio::TextWriter file;
  Create(file, "lagrangecovar.dat");
  const std::string four = fio::E(0.0, 13, 4) + fio::E(0.0, 13, 4) + fio::E(0.0, 13, 4) + fio::E(0.0, 13, 4);
  const std::string three = fio::E(0.0, 13, 4) + fio::E(0.0, 13, 4) + fio::E(0.0, 13, 4);
  for (int i = 1; i <= h.npart(); ++i) {
    file.write(fio::Record());
    file.write(fio::Record() << " particle " << i);
    file.write(four);
    file.write(four);
    file.write(fio::Record());
    // Both 0 and 100 are included: 101 rows, which with the five records above make 106 per
    // particle.
    for (int k = 0; k <= 100; ++k) file.write(three);
  }
}

}  // namespace

// Slots lie particle by particle: with ntimes = 4, slot 3 of particle 2 has index 1 * 5 + 3 = 8.
// The extra element of elapsed_ lets it be indexed by particle number from 1.
TrackHistory::TrackHistory(int npart, int ntimes)
    : npart_(npart),
      ntimes_(ntimes),
      slots_(At(npart) * At(ntimes + 1)),
      elapsed_(At(npart) + 1, kNeverCaptured) {}

void WriteTrackFiles(const Store& store, const TrackHistory& h) {
  const ParticleData& d = store.PARTICLEDATA;
  const bool atlas = store.out(kOutAtlasTracks), ascii = store.out(kOutAsciiTracks),
             generate = store.out(kOutGenerateTracks);
  if (store.SOLVERSETTINGS.traveltime) WriteTravelTimes(h);

  fio::TextWriter bnaFile, textFile, genFile;
  if (atlas) Create(bnaFile, "tracks.bna");
  if (ascii) {
    fio::TextWriter sizes;
    Create(sizes, "tracks.tmp");
    sizes.write(fio::I(h.ntimes(), 15) + fio::I(h.npart(), 15));
    Create(textFile, "tracks.txt");
    textFile.write("  x," + std::string(13, ' ') + "y," + std::string(13, ' ') + "vx," + std::string(12, ' ') + "vy," +
                   std::string(12, ' ') + "time," + std::string(9, ' ') + "particle");
  }
  if (generate) Create(genFile, "tracks.gen");

  for (int i = 1; i <= h.npart(); ++i) {
    // The count is written negative and includes the start: 4 output times give -5.
    if (atlas) bnaFile.write(bna::ElementHeader(d.plabel[At(i)], -(h.ntimes() + 1)));
    if (generate) genFile.write(fio::I(i, 10));
    for (int j = 0; j <= h.ntimes(); ++j) {
      const TrackSlot& s = h.slot(i, j);
      // The output times begin at index 1, so the start slot takes time 0 instead of an entry of
      // the table.
      const double time = j == 0 ? 0.0 : d.times[At(j)];
      if (atlas) bnaFile.write(bna::Point(s.x, s.y));
      if (ascii) textFile.write(TextRow(s, time, i));
      if (generate) genFile.write(Gen(s.x, s.y, time));
    }
    if (generate) genFile.write("END");
  }
  if (generate) genFile.write("END");

  WriteLagrangeBlocks(h);
}

}  // namespace tovel
