// Fortran-compatible text and binary I/O: the one place where the engine formats and reads
// numbers in its files. Every file writer of the engine builds its records here.
//
// Text records come in two forms:
//  - free-format records: a leading blank, then the items in order; text as it is, a 32-bit
//    integer as I12, a 64-bit real as 1PG24.15E3, a complex as "(" re "," im ")";
//  - fixed-format records: no leading blank, laid out by edit descriptors (A, I, F, E, ES, G).
// Number conversion is locale-independent.
#pragma once

#include "formats/fortio_files.h"
#include "formats/fortio_format.h"
#include "formats/fortio_list.h"
