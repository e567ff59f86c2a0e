// What the SVG documents of the core share: numbers as they are written in
// them, text made safe for XML, elements written attribute by attribute,
// the writer of one element a line, and how wide text stands. Every number
// passes through one function, so the documents are the same byte for byte on
// every build.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cpstab::svg {

struct Point {
  double x;
  double y;
};

// A sans-serif character is about this wide, in font sizes.
inline constexpr double kCharacterWidth = 0.56;

// The shortest text that reads back as the same double; a value that is not
// finite, which no coordinate should be, is written 0.
std::string number(double value);

// The text with &, <, > and " written as entities.
std::string xml_text(const std::string& text);

// Splits a line of text at blanks into lines of at most width characters.
void wrap(const std::string& text, std::size_t width,
          std::vector<std::string>& lines);

// The part of the user's space that a document shows.
struct ViewBox {
  double left;
  double top;
  double width;
  double height;
};

// An element's text, its attributes in the order they are set: numbers as
// number() writes them, texts made safe for XML.
class Element {
 public:
  explicit Element(const char* name);
  Element& set(const char* attribute, double value);
  Element& set(const char* attribute, const std::string& value);
  Element& set(const char* attribute, const char* value);
  // <name .../>
  std::string empty() const;
  // <name ...>, for elements within it; close() is its end.
  std::string open() const;
  std::string close() const;
  // <name ...>text</name>, the text made safe for XML.
  std::string with_text(const std::string& text) const;
  // <name ...>elements</name>, of elements already written.
  std::string around(const std::string& elements) const;

 private:
  std::string name_;
  std::string start_;
};

// The document's text, one indented element a line.
class Writer {
 public:
  std::string text;
  // The XML declaration and the root element: a picture of the pixel size
  // given that shows the view box, its text in a sans-serif font.
  void start(double pixel_width, double pixel_height, const ViewBox& box);
  void line(const std::string& element) { text += "  " + element + "\n"; }
  // The group's start, its elements a line each, indented within it, and
  // its end.
  void group(const Element& start, const std::vector<std::string>& elements);
  void finish() { text += "</svg>\n"; }
};

// <text> at the point, its content made safe for XML.
std::string text_at(Point at, double size, const char* anchor,
                    const std::string& content, const char* fill);

}  // namespace cpstab::svg
