// cpstab-field-table prints the core's table of the data file's fields as
// one JSON object, for the build of the page, whose scripts take their
// fields from it, and for the tests' checks, whose one list of the fields is
// checked against it. Not installed.
//
// {"fields": [{"name": "LL", "part": "nose", "whole": false, "line": 1}, ...,
//             {"name": "T", ..., "shapes": [{"code": 1, "name": "conical"},
//             ...]}, ...],
//  "explored": ["CG", ...]}
//
// In file order; "line" is the group of kFieldGroups a field is read in,
// from 1, as the example file lays them out a line each; T, the shape code,
// holds the codes of kNoseShapes; the fields that Explore offers in the
// order it offers them.
#include <cstddef>
#include <string>
#include <vector>

#include "io/text_io.h"
#include "page/explore.h"
#include "page/json_writer.h"
#include "rocket/rocket_data.h"

namespace cpstab {
namespace {

const char* part_name(RocketPart part) {
  switch (part) {
    case RocketPart::nose:
      return "nose";
    case RocketPart::fins:
      return "fins";
    case RocketPart::body:
      return "body";
  }
  return "";
}

std::string nose_shapes_json() {
  std::vector<std::string> shapes;
  for (const NoseShape& shape : kNoseShapes)
    shapes.push_back(JsonObject()
                         .add("code", json_int(shape.code))
                         .add("name", json_text(shape.name))
                         .done());
  return json_list(shapes);
}

std::string field_json(int index) {
  const Field& field = kFields[static_cast<std::size_t>(index)];
  JsonObject object;
  object.add("name", json_text(field.name))
      .add("part", json_text(part_name(field.part)))
      .add("whole", json_bool(is_whole_field(index)))
      .add("line", json_int(static_cast<int>(group_index(index)) + 1));
  if (index == field::T) object.add("shapes", nose_shapes_json());
  return object.done();
}

std::string field_table_json() {
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < kFieldCount; ++i)
    fields.push_back(field_json(static_cast<int>(i)));
  std::vector<std::string> explored;
  for (const int field : kExploredFields)
    explored.push_back(
        json_text(kFields[static_cast<std::size_t>(field)].name));
  return JsonObject()
      .add("fields", json_list(fields))
      .add("explored", json_list(explored))
      .done();
}

}  // namespace
}  // namespace cpstab

int main() {
  return cpstab::write_console_line(cpstab::field_table_json()) ? 1 : 0;
}
