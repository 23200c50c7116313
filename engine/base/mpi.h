// Message passing between the processes of one run. The serial build is one process, number
// 0 of 1, in which every exchange does nothing; the tovel-mpi build runs the same routines
// over MPI. Every process holds the whole model; the partitioned phases deal their work out
// and exchange the results, and only process 0 writes files, the console and the log.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tovel {

// Data types of MPI_BCAST: count items of this size each.
enum MpiType : int { kMpiByte = 1, kMpiInteger = 2, kMpiDouble = 3, kMpiComplex = 4 };
inline constexpr int kMpiCommWorld = 0;

// The main program's message-passing routines. MPI_INIT starts message passing (once per
// program; later calls do nothing), MPI_FINALIZE ends it; rank and size are those of the run.
void MPI_INIT(int& err);
void MPI_FINALIZE(int& err);
void MPI_COMM_RANK(int comm, int& rank, int& err);
void MPI_COMM_SIZE(int comm, int& size, int& err);
void MPI_BCAST(void* buffer, int count, int datatype, int root, int comm, int& err);

// The number and count of this process (0 and 1 before MPI_INIT and in the serial build).
int ProcessNumber();
int ProcessCount();

// Every process contributes its bytes; every process receives all contributions, indexed by
// process number.
std::vector<std::string> GATHERALL(std::string_view mine);
// The bytes of process root replace those of every other process.
void BROADCASTBYTES(void* data, std::size_t bytes, int root);
// Waits until every process has arrived.
void BARRIER();
// Ends every process of the run at once (after a failure only some processes saw).
[[noreturn]] void ABORTALL(int code);

// The work dealt out in contiguous runs: process p of P gets count / P items, the first
// count mod P processes one more, in order. first..last (1-based) is empty when first > last.
struct WorkRange {
  int first = 1, last = 0;
};
WorkRange DEALRANGE(int count, int process, int processes);

// Exchanges the columns of a column-major table: process p computed columns ranges[p]
// (1-based, each `length` values long, column j starting at base + (j - 1) * length); after
// the call every process holds every column. Nothing happens with one process.
void SHARECOLUMNS(std::vector<double>& values, std::size_t base, std::size_t length,
                  const std::vector<WorkRange>& ranges);
// The ranges of DEALRANGE for every process.
std::vector<WorkRange> DEALRANGES(int count, int processes);

// A flag of process 0 shared with every process.
bool SHAREFLAG(bool flag);

}  // namespace tovel
