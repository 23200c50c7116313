// Engine status codes: one status for the whole run, 1 for success, negative for failures.
#pragma once

namespace tovel {

inline constexpr int kSuccess = 1;
inline constexpr int kComputationFailed = -1;     // diverged, singular, objective too large
inline constexpr int kCapacityExceeded = -2;
inline constexpr int kMaxIterations = -3;         // accepted as success by the main program
inline constexpr int kInconsistentInput = -4;
inline constexpr int kAnalysisFileMissing = -5;
inline constexpr int kSolutionFileUnreadable = -6;
inline constexpr int kHeadFileUnusable = -7;
inline constexpr int kNoInverseParameters = -8;
inline constexpr int kInverseFirstIteration = -9;
inline constexpr int kInitialGuessUnusable = -10;
inline constexpr int kContourTooLong = -11;
inline constexpr int kParseError = -12;
inline constexpr int kFileNotOpened = -13;
inline constexpr int kSolverFailed = -14;         // PCG did not converge, SVD failed
inline constexpr int kSuperblockLimit = -15;
inline constexpr int kTransportInput = -16;

// Status of a local solve (dense solvers, line-element and area-sink solves).
inline constexpr int kSolved = 1;
inline constexpr int kSingular = 0;

}  // namespace tovel
