// Disabled elements, labels, the precision class and the edges of the particle keywords.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "formats/fortio.h"
#include "driver/process.h"
#include "input_support.h"

namespace tovel {
namespace {

using testing::ElementsAre;
using testing_input::ReadRun;

// Everything the element keywords store, one record per item, for comparing two models.
std::vector<std::string> summary(const Store& s) {
  std::vector<std::string> out;
  const auto add = [&out](const fio::Record& r) { out.push_back(r.str()); };
  add(fio::Record() << "counts" << s.nlines << s.nstrings << s.nwells << s.ncircles << s.nellipses << s.nareas
                    << s.nzones << s.ntransects << s.INVERSEDATA.npar << s.OUTPUTCONTROL.nelem
                    << s.PARTICLEDATA.npart);
  for (int i = 1; i <= s.OUTPUTCONTROL.nelem; ++i)
    add(fio::Record() << "entry" << s.OUTPUTCONTROL.elemkind[static_cast<std::size_t>(i)]
                      << s.OUTPUTCONTROL.elemindex[static_cast<std::size_t>(i)]);
  for (int i = 1; i <= s.nstrings; ++i) {
    const StringRecord& r = s.STRINGDATA(i);
    fio::Record rec;
    rec << "string" << r.label << r.type << r.nlines << r.phreatic << r.conductivity << r.thickness << r.listpos;
    for (int k = 1; k <= r.nlines; ++k) rec << r.line(k);
    add(rec);
  }
  for (int i = 1; i <= s.nlines; ++i) {
    const LineRecord& l = s.LINEDATA(i);
    add(fio::Record() << "line" << l.x1 << l.y1 << l.x2 << l.y2 << l.order << l.edgeon << l.vmean() << l.vhalf()
                      << s.RIVERDATA(i).q[0] << s.RIVERDATA(i).q[1]);
  }
  for (int i = 1; i <= s.nwells; ++i) {
    const WellRecord& w = s.WELLDATA(i);
    add(fio::Record() << "well" << w.label << w.xw << w.yw << w.q << w.rw << w.listpos);
  }
  for (int i = 1; i <= s.ncircles; ++i) {
    const CircleRecord& c = s.CIRCLEDATA(i);
    add(fio::Record() << "circle" << c.label << c.xc << c.yc << c.kc << c.rc << c.order << c.listpos);
  }
  for (int i = 1; i <= s.nellipses; ++i) {
    const EllipseRecord& e = s.ELLIPSEDATA(i);
    add(fio::Record() << "ellipse" << e.label << e.subtype << e.xe << e.ke << e.he << e.qe << e.ae << e.be
                      << e.eta0 << e.order << e.listpos);
  }
  for (int i = 1; i <= s.nareas; ++i) {
    const AreaSinkRecord& a = s.AREASINKDATA(i);
    add(fio::Record() << "area" << a.nbasis << a.outerstring << a.innerstring << a.listpos << a.gamma[101]
                      << a.basisx[1]);
  }
  for (int i = 1; i <= s.INVERSEDATA.npar; ++i) {
    const InverseParameter& p = s.INVERSEDATA.par(i);
    add(fio::Record() << "parameter" << p.pstring << p.plow << p.pinit << p.phigh << p.pcontrol << p.parea);
  }
  for (int i = 1; i <= s.nzones; ++i) {
    const ZoneBudgetRecord& z = s.ZONEBUDGETDATA(i);
    add(fio::Record() << "zone" << z.nsides << z.sides(1).x1 << z.sides(z.nsides).x2);
  }
  return out;
}

// One block of every element family; `word` goes on the keyword line.
std::string blocks(const std::string& word) {
  return "INHOMOGENEITY " + word + "\n 2 1 5\n 0 0\n 1 0\n 0 1\n& 2\n" +
         "HEAD " + word + "\n 0 0 1\n 1 0 2\n&\n" +
         "LEAKYWALL " + word + "\n 1\n 2 1 3\n 0 0\n 1 0\n&\n" +
         "RIVER " + word + "\n 1 1\n 2 1 3\n 0 0 1 1\n 1 0 1 1\n&\n" +
         "HWELL " + word + "\n 1\n 0 0\n 1 0\n&\n" +
         "WELL " + word + "\n 0 0 1 1\n&\n" +
         "CIRCULARINHOMOGENEITY " + word + "\n 0 0 1 1\n&\n" +
         "ELLIPTICALLAKE " + word + "\n 0 0 1 5 3 0\n&\n" +
         "AREASINK " + word + "\n 0 0\n 1 0\n 0 1\n&\n 0.1 0.1 1 0 2\n&\n" +
         "RESERVOIR " + word + "\n 1 0 2\n 0 0\n 1 0\n 0 1\n&\n" +
         "ZONEBUDGET " + word + "\n 0 0\n 1 0\n 0 1\n&\n";
}

// Elements of every family between disabled copies of them: the model is the one without
// the disabled blocks, with no trace of them in counts, element list, positions or
// inverse parameters.
TEST(DisabledElements, LeaveNoTrace) {
  ReadRun plain(blocks("first") + blocks("second"));
  ASSERT_EQ(plain.status, kSuccess) << testing::PrintToString(plain.log);
  ReadRun mixed(blocks("Disabled") + blocks("first") + blocks("pond dis") + blocks("second") + blocks("DISABLE"));
  ASSERT_EQ(mixed.status, kSuccess) << testing::PrintToString(mixed.log);
  // The labels differ only where the disabled blocks were; compare the stores without them.
  std::vector<std::string> a = summary(plain.store), b = summary(mixed.store);
  EXPECT_EQ(a, b);
  EXPECT_EQ(mixed.store.INVERSEDATA.npar, 10);  // two copies of five ranges
  EXPECT_EQ(mixed.store.OUTPUTCONTROL.nelem, 2 * 10);

  // The slots that a disabled element took hold nothing and are not listed.
  const Store& s = mixed.store;
  EXPECT_EQ(s.STRINGDATA(s.nstrings + 1).listpos, -1);
  EXPECT_EQ(s.STRINGDATA(s.nstrings + 1).nlines, 0);
  EXPECT_EQ(s.WELLDATA(s.nwells + 1).listpos, -1);
  EXPECT_EQ(s.LINEDATA(s.nlines + 1).x2, 0.0);
  EXPECT_EQ(s.AREASINKDATA(s.nareas + 1).nbasis, 0);
  // A disabled zone still switches the zone budgets on.
  ReadRun zone("ZONEBUDGET Disabled\n 0 0\n 1 0\n 0 1\n&\n");
  EXPECT_EQ(zone.store.nzones, 0);
  EXPECT_TRUE(zone.store.run(kRunZoneBudgets));
}

// The conductivity range of a disabled string is no parameter of the string after it.
TEST(DisabledElements, RangeOfADisabledStringIsDropped) {
  ReadRun r("INHOMOGENEITY Disabled\n 2 1 5\n 0 0\n 1 0\n 0 1\n&\nLEAKYWALL\n 1\n 2\n 0 0\n 1 0\n&\n");
  ASSERT_EQ(r.status, kSuccess);
  EXPECT_EQ(r.store.nstrings, 1);
  EXPECT_EQ(r.store.INVERSEDATA.npar, 0);
}

TEST(DisabledElements, OnlyAnAbbreviationOfDisabledDisables) {
  struct Case {
    const char* keywordline;
    int nwells;
  };
  for (const Case& c : {Case{"WELL Pumping Dirt", 1}, Case{"WELL Pumping Dis", 0}, Case{"well d pumping", 1},
                        Case{"WELL disabledness", 1}, Case{"Wel Disa", 0}}) {
    ReadRun r(std::string(c.keywordline) + "\n 0 0 1 1\n&\n");
    EXPECT_EQ(r.status, kSuccess) << c.keywordline;
    EXPECT_EQ(r.store.nwells, c.nwells) << c.keywordline;
  }
}

TEST(ElementBlocks, LabelIsTheFirstHundredCharactersOfTheKeywordLine) {
  const std::string line = "  CIRCULARINHOMOGENEITY " + std::string(90, 'x') + " tail";
  ReadRun r(line + "\n 0 0 1 1\n&\n");
  ASSERT_EQ(r.status, kSuccess);
  EXPECT_EQ(r.store.CIRCLEDATA(1).label, line.substr(0, 100));
}

TEST(ElementBlocks, PrecisionClassOfTheClosingLine) {
  struct Case {
    const char* closing;
    int order;  // circle order (class 0 takes the default class 5 at the end of the input)
  };
  for (const Case& c : {Case{"&", 100}, Case{"&1", 2}, Case{"& 2", 10}, Case{"&  3 more", 20}, Case{"&4", 50},
                        Case{"&x", 100}, Case{"&,5", 100}}) {
    ReadRun r(std::string("CIRCULARINHOMOGENEITY\n 0 0 1 1\n") + c.closing + "\n");
    ASSERT_EQ(r.status, kSuccess) << c.closing;
    EXPECT_EQ(r.store.CIRCLEDATA(1).order, c.order) << c.closing;
  }
}

// HDWATER x y h [label words] [disabling word]: only the headwater count of the reader grows.
TEST(Headwater, WellFormedLinesLoad) {
  testing_support::ScratchFolder folder;
  Streams().log.open("debug.out");
  Store store;
  InputContext in;
  for (const char* line : {"HDWATER 1 2 3", "hdwater 1.5 -2 0.25 spring", "HDWATER 1 2 3 upper Disabled"}) {
    in.line = fio::Chars(line, kLineLength);
    EXPECT_TRUE(PROCESSCOMMANDLINE(store, in)) << line;
  }
  Streams().log.close();
  EXPECT_EQ(in.nhead, 2);
  EXPECT_EQ(in.linecounter, 3);
  EXPECT_EQ(summary(store), summary(Store{}));
}

TEST(Particles, LabelTextStaysWithinTheLine) {
  // y ends in column 250; the label takes the characters from column 252 to the end of the
  // 256-column line, and the reader has cut what lay beyond.
  std::string line = "PARTICLE 1";
  line += std::string(250 - 1 - line.size(), ' ') + "2 abcdefghij";
  ASSERT_EQ(line.find('2', 11), 249u);
  ReadRun r(line + "\n");
  ASSERT_EQ(r.status, kSuccess);
  EXPECT_EQ(r.store.PARTICLEDATA.plabel[1], "Particle     1 abcde" + std::string(80, ' '));
  // The character right after y is skipped whatever it is.
  ReadRun comma("PARTICLE 1 2,north\n");
  EXPECT_EQ(comma.store.PARTICLEDATA.plabel[1], "Particle     1 north" + std::string(80, ' '));
}

TEST(Times, RefusedLinesLeaveTheTimes) {
  ReadRun r("TIME 10 2\nTIME 20 -1\n");
  EXPECT_EQ(r.status, kInconsistentInput);
  EXPECT_EQ(r.store.PARTICLEDATA.ntimes, 2);
  ReadRun zero("TIME 10 2\nTIME 20 0\nTIME 30 1\n");
  ASSERT_EQ(zero.status, kSuccess);
  EXPECT_EQ(zero.store.PARTICLEDATA.ntimes, 3);
  EXPECT_EQ(zero.store.PARTICLEDATA.times[3], 30.0);
}

TEST(CaptureZone, ReservesParticlesAndTurnsTheTracingAround) {
  ReadRun r("FORWARDTRACING\nPARTICLE 0 0\nCAPTUREZONE 5 5 4\nPARTICLE 1 1\n");
  ASSERT_EQ(r.status, kSuccess);
  const ParticleData& p = r.store.PARTICLEDATA;
  EXPECT_EQ(p.npart, 6);
  EXPECT_EQ(p.direction, -1.0);
  // No pumping well: the zone's particles 2..5 start at the window centre.
  EXPECT_EQ(testing_support::rtrim(p.plabel[2]), "Particle     2 not assigned");
  EXPECT_EQ(p.xp[6], 1.0);
}

}  // namespace
}  // namespace tovel
