#include "output/move.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/constants.h"
#include "base/random.h"
#include "base/status.h"
#include "elements/complexmath.h"
#include "elements/ellipsecoords.h"
#include "elements/nesting.h"
#include "output/distance.h"

namespace tovel {

namespace {

constexpr double kLengthenBelow = 0.01;  // stage spread below which the next step grows
constexpr double kHalving = 0.5;         // a rejected sub-step is repeated at half length
constexpr double kZeroTolerance = 1e-10;
constexpr double kSinkDistance = 0.01;   // capture distance, in element lengths
constexpr double kSideOffset = 1e-5;     // side points of the weak-sink rule, in half-lengths
constexpr double kPushOut = 1.0001;      // radius (or elliptical radius) after a push-out
constexpr double kLeastSlide = 1e-4;     // least slide along a polygon edge, in half-lengths
constexpr double kSqrt3 = 1.7320508075688772;

complex LineStart(const LineRecord& l) { return {l.x1, l.y1}; }
complex LineEnd(const LineRecord& l) { return {l.x2, l.y2}; }

// Local coordinate of z on the element z1-z2: -1 and 1 at its ends, positive imaginary part
// on its left.
complex Local(complex z, complex z1, complex z2) { return cx::Quotient(2.0 * z - z1 - z2, z2 - z1); }
complex Global(complex Z, complex z1, complex z2) { return 0.5 * (z1 + z2) + cx::Times(Z, z2 - z1) * 0.5; }

Stage StageOf(const ParticleField::Discharge& q, double direction, double porosity) {
  return {direction * complex(q.qx, q.qy) / porosity, q.inWell};
}

// The evaluation at z of the given families alone, for what contains z (neither potential nor
// discharge is summed).
enum EvaluatedFamily { kLines, kCircles, kEllipses };
const PointEval& ContainmentAt(ParticleField& field, complex z, EvaluatedFamily family) {
  EVALMASK& mask = field.mask;
  ALLACTIVE(mask);
  mask.wantOmega = mask.wantW = 0;
  mask.linesOn = family == kLines ? -1 : 0;
  mask.circlesOn = family == kCircles ? -1 : 0;
  mask.ellipsesOn = family == kEllipses ? -1 : 0;
  return field.Evaluate(z, mask);
}

// Out of a polygonal inhomogeneity without conductivity that the sub-step z0 -> z entered:
// back to the start point's distance from the nearest edge, slid along it by the sub-step's
// own movement along the edge (at least 1e-4 half-lengths).
void PushOutOfPolygon(ParticleField& field, complex z0, complex& z) {
  if (field.noFlowPolygonLines.empty()) return;
  if (!(ContainmentAt(field, z, kLines).K < kNoFlowConductivity)) return;
  const complex middle = 0.5 * (z0 + z);
  const LineRecord* nearest = nullptr;
  double best = 0.0;
  for (const int l : field.noFlowPolygonLines) {
    const LineRecord& line = field.store.LINEDATA(l);
    int endflag = 0;
    complex foot;
    double distance = 0.0;
    DISTANCE(middle, LineStart(line), LineEnd(line), endflag, foot, distance);
    if (nearest == nullptr || distance < best) {
      nearest = &line;
      best = distance;
    }
  }
  if (nearest == nullptr) return;
  const complex z1 = LineStart(*nearest), z2 = LineEnd(*nearest);
  if (z1 == z2) return;
  const complex Z0 = Local(z0, z1, z2), Z = Local(z, z1, z2);
  if (Z0.imag() > 0.0) return;
  double slide = Z.real() - Z0.real();
  if (std::abs(slide) < kLeastSlide) slide = slide < 0.0 ? -kLeastSlide : kLeastSlide;
  z = Global(complex(Z0.real() + slide, Z0.imag()), z1, z2);
}

// Out of a circular inhomogeneity without conductivity that the sub-step entered from
// outside: onto the circle of 1.0001 times its radius, along the ray from its centre.
void PushOutOfCircle(ParticleField& field, complex z0, complex& z) {
  if (!field.noFlowCircles) return;
  const int c = ContainmentAt(field, z, kCircles).circle;
  if (c == 0) return;
  const CircleRecord& circle = field.store.CIRCLEDATA(c);
  if (!(circle.kc < kNoFlowConductivity)) return;
  const complex centre(circle.xc, circle.yc);
  if (cx::Modulus2(z0 - centre) < circle.rc * circle.rc) return;
  complex ray = z - centre;
  if (ray == complex(0.0, 0.0)) ray = z0 - centre;  // at the centre: back the way it came
  z = centre + ray * (kPushOut * circle.rc / std::abs(ray));
}

// Out of an elliptical inhomogeneity without conductivity that the sub-step entered from
// outside: onto the confocal ellipse of 1.0001 times its elliptical radius, at the same
// elliptical angle.
void PushOutOfEllipse(ParticleField& field, complex z0, complex& z) {
  if (!field.noFlowEllipses) return;
  const int e = ContainmentAt(field, z, kEllipses).ellipse;
  if (e == 0) return;
  const EllipseRecord& ellipse = field.store.ELLIPSEDATA(e);
  if (!(ellipse.ke < kNoFlowConductivity)) return;
  const double theta = ellipse.angle * pi / 180.0;
  const complex toFrame(std::cos(theta), -std::sin(theta));
  const complex centre(ellipse.xe, ellipse.ye);
  const double f = ellipse.fe;
  double psi = 0.0, eta0 = 0.0, etaStart = 0.0, eta = 0.0;
  GETPSIANDETA(f, psi, eta0, ellipse.ae, 0.0);
  const complex start = cx::Times(z0 - centre, toFrame);
  GETPSIANDETA(f, psi, etaStart, start.real(), start.imag());
  if (etaStart < eta0) return;
  const complex here = cx::Times(z - centre, toFrame);
  GETPSIANDETA(f, psi, eta, here.real(), here.imag());
  double x = 0.0, y = 0.0;
  GETXANDY(f, psi, kPushOut * eta0, x, y);
  z = centre + cx::Times(complex(x, y), std::conj(toFrame));
}

}  // namespace

bool SinkLineCaptures(ParticleField& field, complex z, double direction) {
  return SinkLineCaptures(field, z, direction, field.store.SOLVERSETTINGS.aquifertop);
}

bool SinkLineCaptures(ParticleField& field, complex z, double direction, bool weakSinkRule) {
  for (const int l : field.sinkLines) {
    const LineRecord& line = field.store.LINEDATA(l);
    const complex z1 = LineStart(line), z2 = LineEnd(line);
    // A point level with an element and within 0.01 of its length lies within 1.0001 lengths
    // of its start: the far elements are passed over without their arc cosines.
    if (cx::Modulus2(z - z1) > 1.0002 * cx::Modulus2(z2 - z1)) continue;
    int endflag = 0;
    complex foot;
    double distance = 0.0;
    DISTANCE(z, z1, z2, endflag, foot, distance);
    const double length = std::abs(z2 - z1);
    if (endflag != 0 || !(distance < kSinkDistance * length)) continue;
    if (!weakSinkRule) return true;
    // The particle must move towards the element on both sides: in forward tracking water
    // flows into it from both sides, in reverse tracking out of it to both sides.
    const complex Z = Local(foot, z1, z2);
    const ParticleField::Discharge left = field.DischargeAt(Global(Z + complex(0.0, kSideOffset), z1, z2));
    const ParticleField::Discharge right = field.DischargeAt(Global(Z - complex(0.0, kSideOffset), z1, z2));
    const auto normal = [&](const ParticleField::Discharge& q) {
      return direction * cx::Quotient(length * complex(q.qx, q.qy), z2 - z1).imag();
    };
    if (normal(left) < 0.0 && normal(right) > 0.0) return true;
  }
  return false;
}

bool InsideClosedString(const ParticleField& field, complex z) {
  for (const int s : field.closedStrings) {
    const StringRecord& string = field.store.STRINGDATA(s);
    double sum = 0.0;
    for (int k = 1; k <= string.nlines; ++k) sum += WINDINGANGLE(z, field.store.LINEDATA(string.line(k)));
    if (std::abs(sum) > kInsideAngle) return true;
  }
  return false;
}

Stage STAGE(ParticleField& field, complex z, double direction) {
  return StageOf(field.DischargeAt(z), direction, field.store.AQUIFERDATA.porosity);
}

SubStep RUNGEKUTTA(ParticleField& field, const MoveSettings& settings, double T, double t, complex z0, const Stage& k1,
                   MovingParticle& p) {
  const double d = settings.direction;
  // The step length from the speed at the current point, as before a particle's first step.
  const auto setStep = [&](double span) {
    const double V0 = std::abs(k1.v);
    p.atMinimum = true;
    p.dt = V0 == 0.0 ? span : settings.Lmin / V0;
  };
  if (p.dt < 0.0) setStep(T - t);
  // A step of zero length (left by a span of zero) would never finish a span.
  if (!(p.dt > 0.0) && T - t > kZeroTolerance) setStep(T - t);
  SubStep step;
  for (;;) {
    double h = t + p.dt > T ? T - t : p.dt;
    if (h > 0.0 && t + h == t) h = T - t;  // below the resolution of t: finish the span
    const Stage k2 = STAGE(field, z0 + h * k1.v / 2.0, d);
    const Stage k3 = STAGE(field, z0 + h * k2.v / 2.0, d);
    const Stage k4 = STAGE(field, z0 + h * k3.v, d);
    step.h = h;
    step.v = k1.v / 6.0 + k2.v / 3.0 + k3.v / 3.0 + k4.v / 6.0;
    step.inWell = k1.inWell || k2.inWell || k3.inWell || k4.inWell;
    const double V = std::abs(step.v);
    if (V == 0.0) {
      p.atMinimum = false;
      p.dt = T;
      return step;
    }
    const double spread = (std::abs(k1.v.real() - k3.v.real()) + std::abs(k1.v.real() - k2.v.real()) +
                           std::abs(k1.v.real() - k4.v.real()) + std::abs(k1.v.imag() - k2.v.imag()) +
                           std::abs(k1.v.imag() - k3.v.imag()) + std::abs(k1.v.imag() - k4.v.imag())) /
                          V / 6.0;
    const double least = settings.Lmin / V;
    if (spread > bad_change && !p.atMinimum) {
      p.dt = std::max(kHalving * p.dt, least);
      p.atMinimum = std::abs(p.dt - least) < kZeroTolerance;
      continue;
    }
    if (spread < kLengthenBelow) p.dt = std::min(step_increase * p.dt, settings.Lmax / V);
    if (spread > min_change) p.dt = std::max(step_decrease * p.dt, least);
    p.atMinimum = std::abs(p.dt - least) < kZeroTolerance;
    return step;
  }
}

bool RandomWalk::displace(double s, complex& z, int& status) {
  status = kSuccess;
  double u1 = 0.75, u2 = 0.75;  // counted: any draw gives the same zero displacement
  if (random_ != nullptr) {
    u1 = RAN1(*random_, *seed_, status);
    u2 = status == kSuccess ? RAN1(*random_, *seed_, status) : 0.0;
    if (status != kSuccess) return false;
  } else {
    if (s != 0.0 && !std::isnan(s)) throw std::logic_error("random-walk draws counted with a diffusivity");
    ++counted_;
    // A zero displacement takes the sign of u - 0.5; only a coordinate of -0 shows it.
    const auto negativeZero = [](double v) { return v == 0.0 && std::signbit(v); };
    if (s == 0.0 && (negativeZero(z.real()) || negativeZero(z.imag()))) drawDependent_ = true;
  }
  z += complex((u1 - 0.5) * 2.0 * kSqrt3 * s, (u2 - 0.5) * 2.0 * kSqrt3 * s);
  return true;
}

bool DrawCounted(RANDOMSTATE& random, int& seed, long long substeps, int& status) {
  status = kSuccess;
  for (long long k = 0; k < 2 * substeps; ++k) {
    RAN1(random, seed, status);
    if (status != kSuccess) return false;
  }
  return true;
}

void MOVE(ParticleField& field, const MoveSettings& settings, double T, MovingParticle& p, RANDOMSTATE& random,
          int& seed, int& captured, int& status) {
  RandomWalk walk(random, seed);
  MOVE(field, settings, T, p, walk, captured, status);
}

void MOVE(ParticleField& field, const MoveSettings& settings, double T, MovingParticle& p, RandomWalk& walk,
          int& captured, int& status) {
  status = kSuccess;
  captured = 0;
  const double n = field.store.AQUIFERDATA.porosity;
  const double d = settings.direction;
  const bool traveltime = field.store.SOLVERSETTINGS.traveltime;

  complex z(p.x, p.y);
  // k1 of a sub-step is the velocity at its start point: the end point of the sub-step
  // before, whose velocity is known.
  Stage k1 = STAGE(field, z, d);
  double t = 0.0;
  for (;;) {
    const complex z0 = z;
    const SubStep step = RUNGEKUTTA(field, settings, T, t, z0, k1, p);
    const double h = step.h;
    p.elapsed += h;
    if (step.inWell) {
      captured = 1;
      p.x = z0.real();
      p.y = z0.imag();
      return;
    }
    z = z0 + h * step.v;

    // Random walk: uniform displacements of variance 2 D h in x and in y.
    const double s = std::sqrt(2.0 * settings.diffusivity * h);
    if (!walk.displace(s, z, status)) {
      z = z0;  // a random-number error: the sub-step is not taken
      break;
    }

    if (traveltime && (SinkLineCaptures(field, z, d) || InsideClosedString(field, z))) {
      captured = 1;
      p.x = z.real();
      p.y = z.imag();
      return;
    }
    PushOutOfPolygon(field, z0, z);
    PushOutOfCircle(field, z0, z);
    PushOutOfEllipse(field, z0, z);

    t += h;
    const ParticleField::Discharge end = field.DischargeAt(z);
    p.vx = end.qx / n;
    p.vy = end.qy / n;
    k1 = StageOf(end, d, n);
    if (std::abs(t - T) < kZeroTolerance) break;
  }
  p.x = z.real();
  p.y = z.imag();
}

}  // namespace tovel
