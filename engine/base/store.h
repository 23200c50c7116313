// The engine's model store: one record per block, created once by the main program and
// passed by reference to every phase.
//
// Families of elements are addressed 1-based by their number within the family, as every
// other record refers to them. A family grows as its slots are first written; a slot that
// was never written reads as a freshly preset record. Records never move (references to a
// record stay valid while the family grows). Fixed-size arrays inside a record that the
// engine indexes from 1 are declared one longer and leave index 0 unused; arrays with a
// range 0..N are declared N+1 long and indexed directly.
#pragma once

#include <array>
#include <atomic>
#include <complex>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/capacity.h"
#include "base/constants.h"
#include "base/index.h"

namespace tovel {

using complex = std::complex<double>;

// A blank-padded text field of the input (element labels are the first 100 characters of
// their keyword line).
using Label = std::string;

template <class T, const int& Capacity>
class Family {
 public:
  T& operator()(int i) {
    if (i < 1 || i > Capacity) throw std::out_of_range("record number outside the family's capacity");
    if (i > static_cast<int>(records_.size())) records_.resize(At(i));
    return records_[At(i - 1)];
  }
  const T& operator()(int i) const {
    if (i < 1 || i > Capacity) throw std::out_of_range("record number outside the family's capacity");
    if (i > static_cast<int>(records_.size())) return preset();
    return records_[At(i - 1)];
  }
  // Number of slots written so far (at least the family's count).
  int allocated() const { return static_cast<int>(records_.size()); }
  void clear() { records_.clear(); }

 private:
  static const T& preset() {
    static const T record{};
    return record;
  }
  std::deque<T> records_;
};

// ---------------------------------------------------------------------------------------
// Element families

// Line element kinds (set from the string type).
enum LineKind : int { kLineDoublet = 0, kLineSinkEndTerms = 2, kLineSinkNoEndTerms = 3 };

// What the end terms of a line sink need of its geometry and the reference point alone:
// log |Zr + 1| and log |Zr - 1|, Zr the local coordinate of the reference point (0 for an end
// that lies on it), with the end points and the reference point they belong to. Set where
// geometry or reference point change (SETLINECONSTANTS), only read by the evaluation.
struct LineConstants {
  bool set = false;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  double xref = 0.0, yref = 0.0;
  double log1 = 0.0, log2 = 0.0;
};

// The order and end points of a line element that something kept was made for.
struct LineShape {
  int order = -1;  // -1: nothing made yet
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  bool operator==(const LineShape&) const = default;
};

// The points of the far circle at which GETFAR checks an element's far series, in the
// element's own coordinate, with the logarithm of the near-field series there: they depend on
// the end points and the order alone, and are kept for the geometry they were computed for.
struct FarCheckPoints {
  LineShape shape;
  std::array<complex, ncontfar> Z{}, L{};
};

// What the evaluation of a line element at a point takes of the point and the element's end
// points and order alone (LINEPOINT).
struct LinePoint {
  bool degenerate = false;  // the end points coincide: the element carries nothing
  bool near = false;        // the near-field series applies
  bool ends = false;        // P1 and P2 are set
  complex Z{}, L{};         // the point in the element's coordinate; log((Z-1)/(Z+1)) when near
  complex P1{}, P2{};       // log(Z+1), log(Z-1)
};

// An element's points of that kind, kept with the points and the geometry they were made for.
struct LinePoints {
  LineShape shape;
  std::vector<complex> z;
  std::vector<LinePoint> points;
};

// What the sweeps over every element read (kind, order, end points, far-term count and
// coefficients) comes first, on a few cache lines of one page: a record is kilobytes long.
struct LineRecord {
  int kind = 0;                                     // LineKind
  int edgeon = 1;                                   // 0: edge switched off
  int process = 0;
  int order = 0;                                    // series order N
  int degree = 1;                                   // degree of the specified-value polynomial
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  int nfar = 0;                                     // far-field term count, current set
  int newnfar = 0;                                  // far-field term count, new set
  std::array<double, maxorder + 1> coef{};          // a(0..N)
  std::array<double, maxorder + 1> newcoef{};       // Jacobi set
  std::array<double, maxlinecontrol + 1> prevrhs{}; // previous right-hand sides (1..93)
  double maxerror = 0.0;
  std::array<double, maxlinecontrol + 1> errors{};  // control-point errors (1..93)
  std::array<double, 6> specified{};                     // h(0..5): h(0) = vmean, h(1) = vhalf
  double discharge = 0.0;                           // discharge constraint of a head line
  std::array<double, maxfluxwindow + 1> fluxhistory{};  // (1..50)
  double relax = 1.0;                               // relaxation factor
  std::array<double, maxlinecontrol + 1> headcorr{};    // head-line corrections (1..93)
  std::array<complex, maxfarterms + 1> far{};       // far-field coefficients (1..80)
  std::array<complex, maxfarterms + 1> newfar{};    // (1..80)
  std::array<int, maxlevel + 1> blocks{};           // superblock at level 1..4
  int insidelevel = 0;
  bool incremental = false;                         // belongs to a string of type 2, 5, 10 or 13
  LineConstants constants;                          // end-term constants (SETLINECONSTANTS)
  FarCheckPoints farcheck;                          // kept by GETFAR

  double& vmean() { return specified[0]; }
  double& vhalf() { return specified[1]; }
  double vmean() const { return specified[0]; }
  double vhalf() const { return specified[1]; }
};

// The shape of the line element as something kept for the given order takes it.
inline LineShape ShapeOf(const LineRecord& line, int order) { return {order, line.x1, line.y1, line.x2, line.y2}; }

// String types.
enum StringType : int {
  kInhomogeneity = 1,
  kHead = 2,
  kQNormal = 3,
  kQTangential = 4,
  kExtraction = 5,
  kLeakyWall = 6,  // also PHREATIC
  kDrain = 7,      // also the third boundary of a reservoir
  kRiver = 8,
  kJumpQt = 9,
  kNormalDischarge = 10,
  kAreaOuter = 11,
  kAreaInner = 12,
  kHWell = 13,
};

struct StringRecord {
  Label label;
  int type = 0;                                    // StringType
  int nlines = 0;
  std::vector<int> lines = std::vector<int>(1);    // lines[1..nlines]: numbers in LINEDATA
  int phreatic = 0;
  double conductivity = 0.0;                       // first value of the string
  double thickness = 0.0;                          // second value of the string
  int listpos = 0;

  // Line element number at position k (1-based) within the string; grows the list.
  int& line(int k) {
    if (k >= static_cast<int>(lines.size())) lines.resize(At(k) + 1, 0);
    return lines[At(k)];
  }
  int line(int k) const { return k < static_cast<int>(lines.size()) ? lines[At(k)] : 0; }
};

struct WellRecord {
  Label label;
  double q = 0.0;   // discharge, positive for extraction
  double rw = 0.0;  // radius
  double xw = 0.0, yw = 0.0;
  int listpos = 0;
};

struct CircleRecord {
  Label label;
  int order = 0;
  int process = 0;
  double kc = 0.0;
  double rc = 0.0;
  double maxerror = 0.0;
  std::array<double, maxcircontrol + 1> errors{};  // (1..301)
  std::array<complex, NmaxCircle + 1> A{};         // current series (0..100)
  double xc = 0.0, yc = 0.0;
  std::array<complex, NmaxCircle + 1> B{};         // Jacobi set / previous coefficients
  std::array<int, maxlevel + 1> blocks{};          // superblock at level 1..4
  int insidelevel = 0;
  int listpos = 0;
};

enum EllipseSubtype : int { kEllipseInhomogeneity = 1, kEllipseLake = 2, kEllipseReservoir = 3 };

struct EllipseRecord {
  Label label;
  int order = 0;
  int subtype = 0;
  int process = 0;
  double ke = 0.0;
  double ae = 0.0, be = 0.0;
  double angle = 0.0;   // degrees, counter-clockwise from the x axis
  double he = 0.0;      // lake head (height above the base after the input)
  double qe = 0.0;      // reservoir discharge
  double maxerror = 0.0;
  double fe = 0.0;      // focal distance
  double eta0 = 0.0;    // elliptical radius of the boundary
  double etar = 0.0;    // elliptical radius of the reference point
  std::array<double, maxcircontrol + 1> errors{};   // (1..301)
  std::array<complex, NmaxEllipse + 1> inside{};    // (0..100)
  std::array<complex, NmaxEllipse + 1> outside{};   // (0..100)
  double xe = 0.0, ye = 0.0;
  int listpos = 0;
};

struct AreaSinkRecord {
  int nbasis = 0;
  int nbasis2 = 0;
  double rate = 0.0;                                // constant rate
  std::array<double, 201> gamma{};                  // 1..100 basis coefficients, 101..200 specified leakages
  std::array<double, 201> basisx{}, basisy{};       // 1..100 basis points, 101..200 control points
  double x0 = 0.0, y0 = 0.0;                        // centre
  int outerstring = 0;                              // type-11 boundary string
  int innerstring = 0;                              // type-12 boundary string
  int listpos = 0;
};

// ---------------------------------------------------------------------------------------
// Single records

struct AquiferData {
  double base = 0.0;
  double conductivity = 1.0;
  double thickness = 1.0;
  double porosity = 1.0;
  double averagehead = 0.0;
  int type = 1;  // 2: flow in a vertical plane
};

struct FarFieldData {
  int refflag = 0;           // -1 after REFERENCEPOINT
  int headstring = 0;        // nonzero: balance the constant by the net extraction
  double netextraction = 0.0;
  double constant = 0.0;
  double refhead = 0.0;
  double xref = 0.0, yref = 0.0;
  double Qx0 = 0.0, Qy0 = 0.0;
};

struct GridData {
  int nx = 100, ny = 100;
  double xmin = -10.0, xmax = 10.0, ymin = -10.0, ymax = 10.0;
  // Node values, (nx+1) x (ny+1) each, x fastest; sized by the grid phase. Row 1 holds the
  // nodes at y = ymax, row ny+1 those at y = ymin; column 1 lies at xmin.
  std::vector<double> head, stream, qx, qy, leakage;
  // GRIDSTATS(1..10): minimum and maximum of head, leakage, stream function, Qx and Qy, in
  // that order. A minimum above its maximum: the quantity has no value on the grid.
  std::array<double, 11> GRIDSTATS{0.0, 1e300, -1e300, 1e300, -1e300, 1e300, -1e300, 1e300, -1e300, 1e300, -1e300};

  // Place of the node of column i (1..nx+1) and row (1..ny+1, north first) in a value array.
  std::size_t node(int i, int row) const {
    return At(row - 1) * At(nx + 1) + At(i - 1);
  }
  std::size_t nodes() const { return At(nx + 1) * At(ny + 1); }
};

struct ParticleData {
  int npart = 0;
  int ntimes = 0;
  std::vector<double> xp = std::vector<double>(1), yp = std::vector<double>(1);  // 1..npart
  std::vector<double> times = std::vector<double>(1);                           // 1..ntimes
  double diffusivity = 0.0;
  double direction = 1.0;    // +1 forward, -1 reverse
  std::vector<std::string> plabel = std::vector<std::string>(1);  // 100 characters per particle

  // Grow the per-particle arrays to hold particle i (1-based).
  void reserveParticle(int i);
  void reserveTime(int i);
};

// Run switches (1-based).
enum RunFlag : int {
  kRunSolve = 1, kRunGrid = 2, kRunTrack = 3, kRunAnalyze = 4, kRunHistogram = 5, kRunInverse = 6,
  kRunTranslate = 7, kRunResistance = 8, kRunColdStart = 9, kRunCompareHeads = 10,
  kRunTransects = 11, kRunZoneBudgets = 12, kRunUserStop = 13, kRunWarmSvd = 14,
  kRunTransport = 15, kRunBreakthrough = 16, kRunWriteParams = 18, kRunFwsToSolution = 19,
  kRunSolutionToFws = 20,
};

// Output switches (1-based).
enum OutputFlag : int {
  kOutSurferLayout = 1, kOutSurferGrids = 2, kOutSurferAscii = 3, kOutAtlasContours = 4,
  kOutGenerateContours = 5, kOutGenerateTracks = 6, kOutAtlasTracks = 7, kOutArcBinary = 8,
  kOutArcAscii = 9, kOutAsciiTracks = 10, kOutWriteSolution = 11, kOutFormattedSolution = 12,
  kOutPlotQxQy = 13, kOutOldStyleSolution = 14, kOutNoisy = 15, kOutFwsSolution = 16,
};

// Kinds of the element list.
enum ElementKind : int { kElemAreaSink = 20, kElemEllipseBase = 30, kElemWell = 40, kElemCircle = 51 };

struct OutputControl {
  std::array<bool, 17> flag{};              // switches 1..16
  int nelem = 0;
  std::vector<int> elemindex = std::vector<int>(1);  // 1..nelem: number within the family
  std::vector<int> elemkind = std::vector<int>(1);   // 1..nelem: element kind

  // Append an element to the list; returns its position.
  int append(int kind, int index);
  // Take the last element off the list again (a disabled element).
  void removeLast();
};

struct SolverSettings {
  int fluxwindow = 0;
  int solver = 0;            // 113 GAUSS, 114 PCG, 125 SVD, 0 none given
  int nestlevel = 0;
  int superorder = 0;
  int controlpoints = maxctrpts;
  bool coefrelax = false;
  bool rhsrelax = false;
  bool fluxrelax = false;
  bool constraints = false;
  bool jacobi = false;
  bool allpoints = false;
  bool localpoints = false;
  bool a1s = false, fluxes = false, q1s = false;
  bool superblocks = false;
  bool implicit = false;
  bool aquifertop = true;
  bool traveltime = false;
  std::array<double, 9> relaxpar{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};  // 1..8
  double oversampling = 0.0;
};

struct SolveControl {
  double potentialtolerance = 1e-8;
  int maxsolveiterations = 200;
  int minsolveiterations = 10;
  int localsolveiterations = 1;
  double xmoment = 0.0, ymoment = 0.0;
  int refswitch = 0;
  int seed = 1;
  int status = 1;
  int process = 0;
  int nprocesses = 1;
};

struct InverseParameter {
  int pstring = 0;
  double plow = 0.0, pinit = 0.0, phigh = 0.0;
  int pcontrol = 0;
  int parea = 0;
};

struct InverseData {
  int npar = 0;
  Family<InverseParameter, maxinverse> par;
  int derivativeorder = 1;
  int derivativemode = 0;
  int sidedness = 1;
  int maxiterations = 20;
  double power = 2.0;
  double tolerance = 1e-4;
};

struct TransectRecord {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  std::array<double, maxdivisions + 1> xm{}, ym{};  // division centres 1..ndiv
  int ndiv = 0;
  int faceid = 0;
  double maxnormal = 0.0;                          // largest absolute normal discharge
  std::array<double, maxdivisions + 1> head{}, qnormal{}, qtangential{};
};

struct ZoneBudgetRecord {
  int nsides = 0;
  std::array<double, 4> zbvalues{};                // 1..3
  Family<TransectRecord, maxtransects> sides;
};

// River depth coefficients q(0..5) per line element.
struct RiverRow {
  std::array<double, 6> q{};
  double& dmean() { return q[0]; }
  double& dhalf() { return q[1]; }
};

struct TransportTransect {
  double ttx1 = 0.0, tty1 = 0.0, ttx2 = 0.0, tty2 = 0.0;
  int ttn = 0;
};

struct PointSource {
  int srcspecies = 0;
  double srcx = 0.0, srcy = 0.0, srcconc = 0.0, srcmult = 0.0;
  int srccont = 0;
  double srcstart = 0.0, srcend = 0.0;
};

struct Species {
  Label spname;
  double spdiff = 0.0, spcoef2 = 0.0, spcoef3 = 0.0;
};

struct TransportSettings {
  int tnx = 0, tny = 0;
  double tx0 = 0.0, ty0 = 0.0, tlx = 0.0, tly = 0.0;
  double tduration = 0.0, tstep = 0.0;
  bool plot = false;
  int nplots = 0;
  std::vector<double> plotx = std::vector<double>(1), ploty = std::vector<double>(1);  // 1..nplots
  bool transect = false;
  int ntt = 0;
  Family<TransportTransect, maxtransporttransects> tt;
  // Concentration per transport cell (1..maxcells) and species (1..maxspecies): the initial
  // table (all zero) and the table after the latest transport step.
  using ConcentrationTable = std::array<std::array<double, maxspecies + 1>, maxcells + 1>;
  ConcentrationTable initialconc{}, conc{};
};

struct TransportData {
  TransportSettings settings;
  int nsources = 0;
  Family<PointSource, maxpointsources> sources;
  int nspecies = 0;
  Family<Species, maxspecies> species;
};

// The Fourier sums of one line element's potential on a block's circle, those a block's fit
// takes of its values at the collocation points, as a linear map of the element's
// coefficients a(0..N) and the real parts of its far-field terms 1..nfar: input c has the
// 1 + 2 M numbers (M the expansion order) sum0, Re sums(1), Im sums(1), ..., Im sums(M) of its
// potential alone at [c (1 + 2 M)]. The potential is linear in both, and which collocation
// points take the far field depends on the shape alone, so the map serves while the
// element's shape and kind, the reference point, the block's circle and the tables stay as
// they were it was made for, for every far-term count up to nfar.
struct LineFit {
  LineShape shape;
  int kind = -1;
  int nfar = 0;
  complex zref{}, centre{};
  double radius = 0.0;
  int M2 = 0, M = -1;
  std::vector<double> map;
  // Made ahead of a refit on a worker (PremakeSuperblockMaps): it serves nothing until a fit
  // from the members finds it made for the element's far-term count as it is then.
  bool ahead = false;
};

// One superblock of the quadtree.
struct SuperBlockRecord {
  int code = 0;
  int level = 0;
  std::array<int, maxlevel + 1> digits{};  // 1..level
  complex centre{};
  double side = 0.0;
  double radius = 0.0;
  double fartest = 0.0;
  std::vector<int> insidelines, straddlinglines, insidecircles, straddlingcircles;
  std::vector<int> leftoverlines, leftovercircles;
  std::array<complex, maxsupercoeff + 1> a{};  // expansion coefficients (0..100)
  double Q = 0.0;                              // total discharge
  std::array<complex, maxsupercoeff + 1> s{};  // parent-frame expansion (0..100)
  int updates = 0;
  // Deepest-level blocks: the inside circles as the expansion last took them, packed in list
  // order for the evaluation of near blocks: (xc, yc), (rc, order), a(0..order).
  std::vector<complex> packedcircles;
  // The maps of the inside and leftover lines, entry for entry, kept by the fits and updates
  // that take this block's members.
  std::vector<LineFit> insidefits, leftoverfits;
};

// Collocation points and Fourier tables of one expansion order N and oversampling factor f:
// M2 = trunc((2N + 1) f) points at the angles theta_j = 2 pi j / M2.
struct FitTables {
  int N = 0;
  int M2 = 0;
  double factor = -1.0;            // the oversampling factor they were built for
  std::vector<complex> unit;       // e^(i theta_j), j = 0..M2-1
  std::vector<double> cosk, sink;  // cos and sin of k theta_j at [k * M2 + j], k = 0..N
  // The same by runs of four orders k = 4g + 1 .. 4g + 4 (those past N zero): for run g and
  // point j, the four cosines then the four sines at [8 (g M2 + j)].
  std::vector<double> runs;
};

// One coefficient set of a line element as the block expansions take it.
struct LineSet {
  int nfar = 0;
  std::array<double, maxorder + 1> coef{};
  std::array<complex, maxfarterms + 1> far{};
};

// The changes the block expansions have not taken yet (elements/superblocksupkeep.h): the
// solves of line elements record their sets before and after, or a refit of every block is
// due. `due` is set while either waits; readers on any thread test it, and the first to
// find it set brings the expansions up to date. Every read sets `read`, which the next
// change clears.
struct SuperBlockBacklog {
  struct LineChange {
    int line = 0;
    LineSet before, after;
  };
  bool refit = false;
  std::vector<LineChange> lines;  // in the order of the solves
  mutable std::atomic<bool> due{false};
  mutable std::atomic<bool> read{false};
  // The maps made ahead of a due refit on the workers: the batch that may still write them
  // (a newer one voids the older), the tasks of a batch not yet ended, those writing now.
  mutable std::atomic<unsigned> mapsBatch{0};
  mutable std::atomic<int> mapsOpen{0};
  mutable std::atomic<int> mapsWriting{0};
  // The looks for maps to make ahead since the expansions last took a refit.
  mutable std::atomic<int> mapsLooks{0};

  SuperBlockBacklog() = default;
  SuperBlockBacklog(const SuperBlockBacklog& o)
      : refit(o.refit), lines(o.lines), due(o.due.load()), read(o.read.load()) {}
  SuperBlockBacklog& operator=(const SuperBlockBacklog& o) {
    refit = o.refit;
    lines = o.lines;
    due.store(o.due.load());
    read.store(o.read.load());
    return *this;
  }
};

struct SuperBlockData {
  Family<SuperBlockRecord, maxblocks> block;
  std::vector<int> lookup;     // lookup[code] for codes 1..maxlookup once built
  int nblocks = 0;
  // LOGSHIFT(m, d) and POWERSHIFT(m, k, d), m, k = 0..100, d = 1..4; sized when the tree is built.
  std::vector<complex> logshift, powershift;
  complex& LOGSHIFT(int m, int d) { return logshift[At(m + (maxsupercoeff + 1) * (d - 1))]; }
  complex& POWERSHIFT(int m, int k, int d) {
    return powershift[At(m + (maxsupercoeff + 1) * (k + (maxsupercoeff + 1) * (d - 1)))];
  }
  complex LOGSHIFT(int m, int d) const { return logshift[At(m + (maxsupercoeff + 1) * (d - 1))]; }
  complex POWERSHIFT(int m, int k, int d) const {
    return powershift[At(m + (maxsupercoeff + 1) * (k + (maxsupercoeff + 1) * (d - 1)))];
  }
  std::array<int, maxprocessors + 1> processcount{};        // 1..64
  std::array<std::vector<int>, maxprocessors + 1> processlist;  // 1..64, each 1..processcount (index 0 unused)
  FitTables fit;  // of the expansion order and oversampling last fitted (FitTablesFor)
  SuperBlockBacklog backlog;
};

struct NestingData {
  std::vector<int> kOrder = std::vector<int>(1), nestOrder = std::vector<int>(1);  // 1..ninh
  std::vector<int> circleorder = std::vector<int>(1), ellipseorder = std::vector<int>(1);
  std::vector<int> circleposition = std::vector<int>(1);  // per circle: its place in circleorder
};

struct FGTables {
  // F(i, j) and G(i, j), i, j = 0..30.
  std::array<std::array<double, maxorder + 1>, maxorder + 1> F{}, G{};
};

struct BreakthroughLocation {
  double x = 0.0, y = 0.0;
  double traveltime = 0.0;   // set when the location's particle is captured
  bool captured = false;
  double pathlength = 0.0;
  double dt = -1.0;          // step length (time); negative: not yet set
};

struct BreakthroughLocations {
  std::array<BreakthroughLocation, maxbtcpart + 1> loc{};  // loc[1..count]
  int count = 0;
  double parameter = 0.0;   // the time span T followed from each location
};

// ---------------------------------------------------------------------------------------
// The whole store.

struct Store {
  int nlines = 0;
  Family<LineRecord, maxlines> LINEDATA;
  int nstrings = 0;
  Family<StringRecord, maxstings> STRINGDATA;
  int nwells = 0;
  Family<WellRecord, maxwells> WELLDATA;
  int ncircles = 0;
  Family<CircleRecord, maxcircles> CIRCLEDATA;
  int nellipses = 0;
  Family<EllipseRecord, maxellipses> ELLIPSEDATA;
  int nareas = 0;
  Family<AreaSinkRecord, maxareas> AREASINKDATA;
  AquiferData AQUIFERDATA;
  FarFieldData FARFIELDDATA;
  GridData GRIDDATA;
  ParticleData PARTICLEDATA;
  std::array<bool, 21> RUNFLAGS{};  // 1..20
  OutputControl OUTPUTCONTROL;
  SolverSettings SOLVERSETTINGS;
  SolveControl SOLVECONTROL;
  InverseData INVERSEDATA;
  int ntransects = 0;
  Family<TransectRecord, maxtransects> TRANSECTDATA;
  int nzones = 0;
  Family<ZoneBudgetRecord, maxzonebudgets> ZONEBUDGETDATA;
  Family<RiverRow, maxlines> RIVERDATA;
  TransportData TRANSPORTDATA;
  SuperBlockData SUPERBLOCKDATA;
  NestingData NESTINGDATA;
  FGTables FGTABLES;
  BreakthroughLocations BREAKTHROUGH;
  // This run's plume analysis wrote analyze.tmp, the velocity scale of the field statistics.
  bool plumevelocitywritten = false;

  bool run(int k) const { return RUNFLAGS[At(k)]; }
  bool out(int k) const { return OUTPUTCONTROL.flag[At(k)]; }
};

// The clearing of the coefficient storage that the main program does before the input is
// read: a fresh store with every family empty (new slots come preset).
void ClearStore(Store& store);

}  // namespace tovel
