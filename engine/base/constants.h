// Numerical constants of the engine, equal in both builds. Constants that the engine holds
// in single precision keep their widened single-precision value.
#pragma once

namespace tovel {

// Widening keeps the rounding of the float, so Single(1.1f) differs from the double 1.1; replacing
// it by the plain literal would change results.
inline constexpr double Single(float v) { return static_cast<double>(v); }

inline constexpr int fast = 0;
inline constexpr double factormult = 5.0;
inline constexpr double move1_partial = 1e-5;
inline constexpr double move2_partial = 1e-5;
// The start value must lie between minlambda and maxlambda. From 0.001, eight increases by
// lam_increase reach 1e5 and two decreases by lam_decrease reach 1e-5.
inline constexpr double lambda01 = 0.001;
inline constexpr double minfact = 1e-5;
inline constexpr double maxfact = 1e5;
// A parameter or local of the same name, such as mode or power in OBJECTIVE, hides the constant
// within its scope.
inline constexpr int mode = 1;
inline constexpr int mintries = 2;
inline constexpr int mininviter = 5;
inline constexpr double maxlambda = 1e5;
inline constexpr double minlambda = 1e-5;
inline constexpr double lam_increase = 10.0;
// The reciprocal of lam_increase, so one increase and one decrease cancel apart from rounding.
inline constexpr double lam_decrease = 0.1;
inline constexpr double min_par = 1e-10;
inline constexpr int dermode = 1;
inline constexpr int size_div = 100;
inline constexpr int ave_dist = 10;
inline constexpr double min_mult = 100.0;
inline constexpr double max_mult = 1.0;
inline constexpr double min_change = 0.02;
inline constexpr double bad_change = 0.03;
inline constexpr double step_increase = 1.2;
// Not the reciprocal of step_increase: one increase followed by one decrease leaves 1.2 * 0.8 =
// 0.96 of the step.
inline constexpr double step_decrease = 0.8;
inline constexpr double delta0 = 100.0;
inline constexpr double deltamin = 1000.0;
inline constexpr double minrelax = 0.1;
inline constexpr double upprelax = Single(1.1f);    // 1.100000023841858
inline constexpr double relaxC = Single(0.4f);      // 0.4000000059604645
inline constexpr double downrelax = Single(0.8f);   // 0.800000011920929
inline constexpr double M_fold = 3.0;
inline constexpr double Cir_fold = 1.5;
inline constexpr double dist_ref = 100.0;
// Element 0 is a filler that lets the class number serve directly as the index; the values fall as
// the class rises.
inline constexpr double IamFar[6] = {0.0, 12.0, 6.0, 3.0, 1.5, 1.1};  // classes 1..5
inline constexpr int truncate = 1;
inline constexpr double power = 0.0;
inline constexpr int min_far = 2;
inline constexpr int ncontfar = 10;
inline constexpr double accuracy = 1e-8;
// Indexed by class like IamFar, but with values that rise with the class.
inline constexpr double Neta[6] = {0.0, 2.0, 3.0, 5.0, 10.0, 100.0};  // classes 1..5
inline constexpr double move_log = 1e-5;
inline constexpr double move_control = 0.025;
inline constexpr double zero_move_control = 0.0;
inline constexpr double zero_dist = 1e-10;
inline constexpr double minratio = 0.001;
inline constexpr double maxratio = 0.9;
// LEVENBERG gives up with status -1 when the first objective exceeds this.
inline constexpr double obj_diver = 1e100;
inline constexpr double eps_k = 1e-10;
inline constexpr double eps_time = 1e-10;
inline constexpr double move_part = 1e-4;
// Smaller than the least normal single-precision number, about 1.2e-38, so it must stay in double.
inline constexpr double eps = 1e-40;
inline constexpr double eps_coef = 1e-20;
inline constexpr double eps_cir = 0.01;
inline constexpr double maxexp = 500.0;
inline constexpr double minpot = 1e-10;
inline constexpr double blank = Single(1.70141e38f);
inline constexpr double movelive = 1e-5;
inline constexpr double moveclose = 0.01;
inline constexpr double pi = 3.141592653589793;
inline constexpr double pi_inv = 0.3183098861837907;

}  // namespace tovel
