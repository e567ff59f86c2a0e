/*
 * Compares the markup built by svg::Element and svg::Writer with exact strings, so spacing,
 * attribute order and number format all count.
 */
#include "svg/svg.h"

#include <string>

#include "test_support.h"

namespace cpstab::test {
namespace {

TEST(SvgElement, WritesItsAttributesInOrderAndItsTextSafeForXml) {
  // with_text escapes what it is given, but around puts its argument in as markup, so text inside
  // that has to be escaped beforehand.
  const struct {
    std::string written;
    std::string expected;
  } cases[] = {
      {svg::Element("circle").set("cx", 0.1).set("r", 3.0).empty(),
       "<circle cx=\"0.1\" r=\"3\"/>"},
      {svg::Element("g").set("id", "a&b").set("fill", "\"<x>\"").open(),
       "<g id=\"a&amp;b\" fill=\"&quot;&lt;x&gt;&quot;\">"},
      {svg::Element("g").close(), "</g>"},
      {svg::Element("title").with_text("SM < 1 & \"D\""),
       "<title>SM &lt; 1 &amp; &quot;D&quot;</title>"},
      {svg::Element("circle").set("r", 0.5).around("<title>t</title>"),
       "<circle r=\"0.5\"><title>t</title></circle>"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.written, c.expected);
}

TEST(SvgWriter, IndentsAGroupsElementsWithinIt) {
  svg::Writer writer;
  writer.group(svg::Element("g").set("id", "notes"), {"<a/>", "<b/>"});
  // A group without elements still gets both its tags, each on its own line.
  writer.group(svg::Element("g").set("id", "none"), {});
  EXPECT_EQ(writer.text,
            "  <g id=\"notes\">\n    <a/>\n    <b/>\n  </g>\n"
            "  <g id=\"none\">\n  </g>\n");
}

}  // namespace
}  // namespace cpstab::test
