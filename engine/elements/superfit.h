// Fitting superblock expansions: the collocation points on a block's circle, the potential of
// one member there, the Fourier fit of the values, the net discharge of a line element and the
// move of an expansion into the parent's frame. Shared by SUPERCOEFFICIENTS and the
// incremental updates.
//
// A block of centre c and radius R carries, for |zeta| > 1 with zeta = (z - c)/R,
//   Omega_B = sum a_k zeta^(-k), k = 0..N, plus (Q/2pi) log zeta.
// On the block circle log zeta is imaginary, so the real parts of a_0..a_N are fitted to the
// members' discharge potential there, and Q is their net discharge.
#pragma once

#include <array>
#include <vector>

#include "base/store.h"

namespace tovel {

// The fit tables of the settings' order and factor (FitTables, kept in the superblock data):
// built on first use and kept while the order and factor stay the same.
const FitTables& FitTablesFor(SuperBlockData& sb, const SolverSettings& settings);

using BlockSeries = std::array<complex, maxsupercoeff + 1>;

// phi[j] += Re Omega at collocation point j of the block: of one line element with its current
// coefficient set (OW_LINE, W not wanted, near field not forced), or of one circle (its
// outside series there, the inside series at a point inside it).
void AddLinePhi(const LineRecord& line, const FGTables& fg, complex zref, const SuperBlockRecord& block,
                const FitTables& t, std::vector<double>& phi);
void AddCirclePhi(const CircleRecord& circle, const SuperBlockRecord& block, const FitTables& t,
                  std::vector<double>& phi);

// sum0 = sum phi_j; sums[k] = sum phi_j (cos k theta_j + i sin k theta_j), k = 1..N.
void FourierSums(const FitTables& t, const std::vector<double>& phi, double& sum0, BlockSeries& sums);

// Adds to sum0 and sums those (as FourierSums gives them) of the potential of one line element
// with its current coefficient set at the block's collocation points, through the map fit
// (LineFit), made anew when it does not serve the element and block as they are. Between
// passes only the coefficients change: a fit then costs no evaluation of the element. The
// sums are those of AddLinePhi's values but for the rounding of their order. Without make, a
// map that does not serve is left as it is and the sums are taken from the values: making one
// costs the evaluations of a few passes, which the refits of every block make on the threads,
// while the updates after each element's solve run on the calling thread alone.
void AddLineSums(const LineRecord& line, const FGTables& fg, complex zref, const SuperBlockRecord& block,
                 const FitTables& t, LineFit& fit, bool make, double& sum0, BlockSeries& sums);

// Whether a fit from the members (AddLineSums with make) would make the element's map for
// the block now: the element carries coefficients, its map is not too large, and the fit
// neither serves nor was made ahead for its far-term count.
bool MapWanted(const LineRecord& line, complex zref, const SuperBlockRecord& block, const FitTables& t,
               const LineFit& fit);

// Makes the map that MapWanted asks for ahead of the fit, marked as made ahead, from an
// element that carries the geometry, order, kind, end-term constants and far-term count alone
// (what the map depends on): the fit takes it in place of making its own where the far-term
// count is still the same, and makes its own otherwise.
void MakeLineFitAhead(const LineRecord& shape, const FGTables& fg, complex zref, const SuperBlockRecord& block,
                      const FitTables& t, LineFit& fit);

// Net discharge of a line element from one coefficient set c_0..c_n: s1 - s2, its strengths
// at the start point (sum (-1)^i c_i) and at the end point (sum c_i).
double LineDischarge(const double* coef, int order);

// Line elements whose net discharge is the coefficient of a logarithm: those with end terms
// (line sinks of HEAD, EXTRACTION, RIVER, NORMALDISCHARGE and HWELL strings). Other kinds
// leave no logarithm in the far field.
bool CarriesDischarge(const LineRecord& line);

// The block's expansion re-expanded about its parent's centre:
// s(m) = Q LOGSHIFT(m, d) + sum over k of POWERSHIFT(m, k, d) a(k), m = 0..N, d its digit.
void ParentFrame(const SuperBlockData& data, const SuperBlockRecord& block, int N, BlockSeries& s);

// The Fourier sums (FourierSums) of the potential of the block's leftover members at its
// collocation points: the leftover circles' values, then the leftover lines with their current
// set through the block's leftover maps (made where they do not serve when make is set, as
// AddLineSums has it); and the net discharge of its leftover lines.
void LeftoverSums(const Store& store, SuperBlockRecord& block, const FitTables& t, bool make, std::vector<double>& phi,
                  double& sum0, BlockSeries& sums);
double LeftoverDischarge(const Store& store, const SuperBlockRecord& block);

// Packs the inside circles of a deepest-level block with their current coefficients, as the
// evaluation of near blocks reads them; called wherever the block's expansion takes them.
void PackInsideCircles(const Store& store, SuperBlockRecord& block);

}  // namespace tovel
