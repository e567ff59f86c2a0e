// The rocket's description: the twelve values of "dadoscp.txt", the table
// that names them, and the table of the nose shapes that the shape code
// names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "basics/catalog_marker.h"

namespace cpstab {

// The twelve values of the data file, in file order. Lengths are in one unit
// of the user's choosing; positions are measured from the nose tip.
struct RocketData {
  double LL = 0;       // nose cone length
  std::int32_t T = 0;  // nose shape code, one of kNoseShapes
  std::int32_t N = 0;  // number of fins
  double A = 0;        // fin root chord
  double B = 0;        // fin tip chord
  double S = 0;        // fin semi-span, square to the body axis
  double M = 0;        // sweep: root to tip leading edge, along the axis
  double L = 0;        // length of the fin's mid-chord line
  double YFO = 0;      // nose tip to the leading edge of the root chord
  double D = 0;        // body diameter
  double CG = 0;       // centre of gravity
  double DMAX = 0;     // ninth value of the fin line; used nowhere
};

inline constexpr const char* kDataFileName = "dadoscp.txt";

inline constexpr std::size_t kFieldCount = 12;

// The part of the rocket that a field describes, which the page groups its
// fields by. The centre of gravity is the whole rocket's, with the body; so
// is DMAX, the diameter written again.
enum class RocketPart { nose, fins, body };

// A field of the record, as diagnostics and advice name it: its name, the
// same in every language, its meaning, a template of the catalogs, and the
// part of the rocket it describes.
struct Field {
  const char* name;
  const char* meaning;
  RocketPart part;
  double RocketData::*real;         // null for a whole-number field
  std::int32_t RocketData::*whole;  // null for a real field
};

// The fields in file order.
inline constexpr Field kFields[kFieldCount] = {
    {"LL", N_("nose cone length"), RocketPart::nose, &RocketData::LL, nullptr},
    {"T", N_("nose shape code"), RocketPart::nose, nullptr, &RocketData::T},
    {"N", N_("number of fins"), RocketPart::fins, nullptr, &RocketData::N},
    {"A", N_("fin root chord"), RocketPart::fins, &RocketData::A, nullptr},
    {"B", N_("fin tip chord"), RocketPart::fins, &RocketData::B, nullptr},
    {"S", N_("fin semi-span"), RocketPart::fins, &RocketData::S, nullptr},
    {"M", N_("fin sweep distance"), RocketPart::fins, &RocketData::M, nullptr},
    {"L", N_("fin mid-chord line length"), RocketPart::fins, &RocketData::L,
     nullptr},
    {"YFO", N_("nose tip to fin root leading edge"), RocketPart::fins,
     &RocketData::YFO, nullptr},
    {"D", N_("body diameter"), RocketPart::body, &RocketData::D, nullptr},
    {"CG", N_("centre of gravity position"), RocketPart::body, &RocketData::CG,
     nullptr},
    {"DMAX", N_("ninth value of the fin line, not used"), RocketPart::body,
     &RocketData::DMAX, nullptr},
};

// A field index for an error or a value that concerns no field.
inline constexpr int kNoField = -1;

// The index in file order of the field of that name, or kNoField.
constexpr int field_index(std::string_view name) {
  for (std::size_t i = 0; i < kFieldCount; ++i)
    if (name == kFields[i].name) return static_cast<int>(i);
  return kNoField;
}

// The indices of the fields, by their names in the table, for the code that
// names a field of its own.
namespace field {
inline constexpr int LL = field_index("LL");
inline constexpr int T = field_index("T");
inline constexpr int N = field_index("N");
inline constexpr int A = field_index("A");
inline constexpr int B = field_index("B");
inline constexpr int S = field_index("S");
inline constexpr int M = field_index("M");
inline constexpr int L = field_index("L");
inline constexpr int YFO = field_index("YFO");
inline constexpr int D = field_index("D");
inline constexpr int CG = field_index("CG");
inline constexpr int DMAX = field_index("DMAX");
}  // namespace field

// T and N hold whole numbers; every other field a real.
constexpr bool is_whole_field(int field) {
  return field >= 0 && kFields[static_cast<std::size_t>(field)].whole;
}

// The file is read in three groups of fields, each starting on the line
// after the one where the previous group's last value stood: LL; T N; the
// nine others.
struct FieldGroup {
  std::size_t first;
  std::size_t count;
};

inline constexpr FieldGroup kFieldGroups[] = {{0, 1}, {1, 2}, {3, 9}};

// The index in kFieldGroups of the group that takes the field; every field
// has one, and a field outside the table gets the count of groups.
constexpr std::size_t group_index(int field) {
  const auto index = static_cast<std::size_t>(field);
  std::size_t k = 0;
  for (const FieldGroup& group : kFieldGroups) {
    if (index >= group.first && index < group.first + group.count) return k;
    ++k;
  }
  return k;
}

enum class NoseKind { conical, ogive, parabolic };

// A nose shape: the shape code T that names it, its name (a template of
// the catalogs, which the drawing's caption puts before "nose cone") and
// XN, the nose's own centre of pressure from its tip, as a share of its
// length: the rounded factors of the Barrowman tables, not 2/3 or 0.466.
struct NoseShape {
  std::int32_t code;
  NoseKind kind;
  const char* name;
  double centre_of_pressure;
};

inline constexpr NoseShape kNoseShapes[] = {
    // TRANSLATORS: a nose cone's shape, as the shape code's diagnostic
    // names it, "1 (conical)", and the drawing's caption, "conical nose
    // cone" (the template "{shape} nose cone").
    {1, NoseKind::conical, N_("conical"), 0.67},
    // TRANSLATORS: a nose cone's shape, as "conical".
    {2, NoseKind::ogive, N_("ogive"), 0.47},
    // TRANSLATORS: a nose cone's shape, as "conical".
    {3, NoseKind::parabolic, N_("parabolic"), 0.5},
};

// The shape that the code names, or null for a code of none.
constexpr const NoseShape* nose_shape(std::int32_t code) {
  for (const NoseShape& shape : kNoseShapes)
    if (shape.code == code) return &shape;
  return nullptr;
}

}  // namespace cpstab
