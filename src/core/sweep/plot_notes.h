// The words of the sweep's plot, in a language: its title, the axes' labels
// and ticks, the crossings' values, the own value's label and the notes,
// which say what the shading, the lines, the circles and the dot mean.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sweep/plot_frame.h"
#include "wording/wording.h"

namespace cpstab::plot {

struct Words {
  std::string title;                      // "SM against S (fin semi-span)"
  std::string field_axis;                 // "S, in the data file's unit"
  std::string margin_axis;                // "SM, calibers"
  std::string own_label;                  // of the file's own value
  std::vector<std::string> margin_ticks;  // one for each of the geometry's
  std::vector<std::string> field_ticks;   // likewise
  std::vector<std::string> crossings;     // "S = 3.38: SM 1", likewise
  std::vector<std::string> notes;         // one sentence each
};

Words plot_words(int field, const Geometry& geometry, const Language& language);

// The notes' sentences in lines of at most columns characters.
std::vector<std::string> note_lines(const std::vector<std::string>& notes,
                                    std::size_t columns);

}  // namespace cpstab::plot
