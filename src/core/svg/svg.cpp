/*
 * Builds SVG documents as strings. An Element collects its start tag attribute by attribute, then
 * gives it out closed, open or around content, and a Writer joins such finished elements into a
 * document. Escaping happens once, where a value or text enters an Element; finished elements pass
 * through unchanged. A Writer needs start first, then its lines and groups, then finish.
 */
#include "svg/svg.h"

#include <cmath>

#include "basics/numbers.h"

namespace cpstab::svg {

std::string number(double value) {
  return std::isfinite(value) ? std::string(shortest_text(value).view()) : "0";
}

// One pass over the input, so the & of an entity just written is not escaped again. Apostrophes
// can stay, since Element puts attribute values in double quotes.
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

// Fills each line greedily. A word longer than width is not split but gets a line of its own, and
// empty text adds no line. Lengths are std::string sizes, so bytes are counted.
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
    // After the last word this is text.size() + 1, which ends the loop.
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
}

void Writer::start(double pixel_width, double pixel_height,
                   const ViewBox& box) {
  // Assigns rather than appends, so anything written to text before is dropped.
  text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      number(pixel_width) + "\" height=\"" + number(pixel_height) +
      "\" viewBox=\"" + number(box.left) + " " + number(box.top) + " " +
      number(box.width) + " " + number(box.height) +
      "\" font-family=\"sans-serif\">\n";
}

Element::Element(const char* name)
    : name_(name), start_(std::string("<") + name) {}

Element& Element::set(const char* attribute, double value) {
  return set(attribute, number(value));
}

Element& Element::set(const char* attribute, const std::string& value) {
  start_ += std::string(" ") + attribute + "=\"" + xml_text(value) + "\"";
  return *this;
}

Element& Element::set(const char* attribute, const char* value) {
  return set(attribute, std::string(value));
}

std::string Element::empty() const { return start_ + "/>"; }

std::string Element::open() const { return start_ + ">"; }

std::string Element::close() const { return "</" + name_ + ">"; }

std::string Element::with_text(const std::string& text) const {
  return around(xml_text(text));
}

// Takes elements as they are; plain text must go through with_text, or its < and & would be read
// as markup.
std::string Element::around(const std::string& elements) const {
  return open() + elements + close();
}

void Writer::group(const Element& start,
                   const std::vector<std::string>& elements) {
  line(start.open());
  // These two blanks add to the two that line() writes, so members stand four blanks in.
  for (const std::string& element : elements) line("  " + element);
  line(start.close());
}

std::string text_at(Point at, double size, const char* anchor,
                    const std::string& content, const char* fill) {
  return Element("text")
      .set("x", at.x)
      .set("y", at.y)
      .set("font-size", size)
      .set("text-anchor", anchor)
      .set("fill", fill)
      .with_text(content);
}

}  // namespace cpstab::svg
