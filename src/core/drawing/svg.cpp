/*
 * Turns numbers and words into SVG markup held in strings. start and text_at pass their numbers
 * through number, and text_at its content through xml_text, so callers hand over plain, unescaped
 * values.
 */
#include "drawing/svg.h"

#include <cmath>

#include "basics/numbers.h"

namespace cpstab::svg {

std::string number(double value) {
  return std::isfinite(value) ? std::string(shortest_text(value).view()) : "0";
}

// Text must be escaped only once, or "&amp;" becomes "&amp;amp;". Other bytes pass unchanged,
// which keeps UTF-8 whole.
std::string xml_text(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The width counts bytes, and the lines are added to those already there. At width 10, "centre of
// gravity" gives "centre of" and "gravity", since 9 + 1 + 7 passes 10. A word longer than the
// width is not split but gets a line of its own.
void wrap(const std::string& text, std::size_t width,
          std::vector<std::string>& lines) {
  std::string line;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line = word;
    } else {
      line += (line.empty() ? "" : " ") + word;
    }
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
}

void Writer::start(double pixel_width, double pixel_height,
                   const ViewBox& box) {
  // This assigns rather than appends, so start must come before anything else is written.
  text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      number(pixel_width) + "\" height=\"" + number(pixel_height) +
      "\" viewBox=\"" + number(box.left) + " " + number(box.top) + " " +
      number(box.width) + " " + number(box.height) +
      "\" font-family=\"sans-serif\">\n";
}

std::string text_at(Point at, double size, const char* anchor,
                    const std::string& content, const char* fill) {
  return "<text x=\"" + number(at.x) + "\" y=\"" + number(at.y) +
         "\" font-size=\"" + number(size) + "\" text-anchor=\"" + anchor +
         "\" fill=\"" + fill + "\">" + xml_text(content) + "</text>";
}

}  // namespace cpstab::svg
