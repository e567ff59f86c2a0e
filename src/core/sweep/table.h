// The sweep's table as CSV (RFC 4180): a header line, then one row per
// design, each line ending in CR LF on every system. Numbers are the
// shortest texts that read back as the same doubles, so a row holds
// exactly what cpstab's result files would hold for that design.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "calculation/stability.h"
#include "calculation/verdict.h"
#include "sweep/sweep.h"

namespace cpstab {

inline constexpr const char* kTableLineEnd = "\r\n";

// The longest row: two swept values, L and DMAX, and six results of at
// most 24 characters each, the longest class name, separators and the line
// end.
inline constexpr std::size_t kMaxRowSize = 10 * (24 + 1) + 16 + 2;

// A field of a CSV line: as it stands, or between double quotes with each
// quote doubled where it holds a comma, a quote, a CR or an LF.
std::string csv_field(std::string_view text);

// "S,CG,CNF,XF,KFB,CNR,XCP,SM,verdict" and the line end; with followers,
// their columns after the swept fields ("S,L,CNF,...").
std::string table_header(const SweepRange* ranges, std::size_t count,
                         const Followers& follow = {});

// Writes one row and its line end at `out`, which has room for kMaxRowSize
// bytes: the swept values, then the design's followers, then CNF XF KFB
// CNR XCP SM, then the margin's class; returns the bytes written. With
// followers, `design` is the row's design.
std::size_t table_row(char* out, const SweepRange* ranges, const double* values,
                      std::size_t count, const StabilityResults& results,
                      MarginClass verdict, const RocketData* design = nullptr,
                      const Followers& follow = {});

}  // namespace cpstab
