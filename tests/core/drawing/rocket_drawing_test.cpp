#include "drawing/rocket_drawing.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "calculation/advice.h"
#include "test_support.h"

namespace cpstab::test {
namespace {

// The start tag of the element with the id, or empty.
std::string tag_with_id(const std::string& svg, const std::string& id) {
  const std::size_t at = svg.find("id=\"" + id + "\"");
  if (at == std::string::npos) return {};
  const std::size_t start = svg.rfind('<', at);
  return svg.substr(start, svg.find('>', at) - start + 1);
}

// The first circle inside the group with the id, or empty.
std::string circle_in_group(const std::string& svg, const std::string& id) {
  const std::size_t group = svg.find("<g id=\"" + id + "\"");
  if (group == std::string::npos) return {};
  const std::size_t start = svg.find("<circle", group);
  return svg.substr(start, svg.find('>', start) - start + 1);
}

std::string attribute(const std::string& tag, const std::string& name) {
  const std::size_t at = tag.find(" " + name + "=\"");
  if (at == std::string::npos) return {};
  const std::size_t start = at + name.size() + 3;
  return tag.substr(start, tag.find('"', start) - start);
}

double number_of(const std::string& text) {
  double value = kNaN;
  EXPECT_EQ(parse_real(text, value), ValueError::none) << text;
  return value;
}

std::vector<double> numbers_of(const std::string& text) {
  std::vector<double> numbers;
  std::string item;
  for (const char c : text + " ") {
    if (c == ' ' || c == ',') {
      if (!item.empty()) numbers.push_back(number_of(item));
      item.clear();
    } else {
      item += c;
    }
  }
  return numbers;
}

// The caption's lines joined again where they were wrapped.
std::string caption_text(const std::string& svg) {
  std::string text;
  const std::size_t start = svg.find("<g id=\"caption\">");
  const std::size_t end = svg.find("</g>", start);
  for (std::size_t at = svg.find("<text", start); at < end;
       at = svg.find("<text", at + 1)) {
    const std::size_t open = svg.find('>', at) + 1;
    text += (text.empty() ? "" : " ") +
            svg.substr(open, svg.find("</text>", open) - open);
  }
  return text;
}

std::string xml_escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '"')
      out += "&quot;";
    else if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// Every attribute value, which must never hold NaN or an infinity.
std::vector<std::string> attribute_values(const std::string& svg) {
  std::vector<std::string> values;
  for (std::size_t at = svg.find("=\""); at != std::string::npos;
       at = svg.find("=\"", at + 1)) {
    const std::size_t end = svg.find('"', at + 2);
    values.push_back(svg.substr(at + 2, end - at - 2));
  }
  return values;
}

bool holds_non_finite_word(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(c));
  return text.find("nan") != std::string::npos ||
         text.find("inf") != std::string::npos;
}

struct DrawingCase {
  const char* name;
  RocketData rocket;
  char nose_curve;  // the path command of the nose's outline, or 0 for none
  std::vector<double> fin;  // x, y of the four corners, or none
  std::optional<double> cg;
  std::optional<double> cp;
  bool body;                         // a <rect id="body"> is drawn
  std::vector<const char*> caption;  // texts the caption must hold
};

// Positions from the data and, for XCP, tests/checks/barrowman_reference.py.
// The fin's corners: root leading edge (YFO, -D/2), root trailing edge, tip
// trailing edge (YFO + M + B, -(D/2 + S)), tip leading edge.
const DrawingCase kDrawings[] = {
    {"worked example, ogive",
     {10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     'A',
     {50, -2, 58, -2, 59, -8, 55, -8},
     35,
     0x1.7aeaac88916cdp+5,
     true,
     {"3 fins, ogive nose cone",
      "CNF XF KFB CNR XCP SM: 10.6442082057438 53.7777777777778 1.25 "
      "15.3052602571798 47.3645868939762 3.09114672349406"}},
    {"conical, four fins",
     {10, 1, 4, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     'L',
     {50, -2, 58, -2, 59, -8, 55, -8},
     35,
     0x1.88108a7c842f7p+5,
     true,
     {"4 fins, conical nose cone"}},
    {"parabolic",
     {10, 3, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     'Q',
     {50, -2, 58, -2, 59, -8, 55, -8},
     35,
     0x1.7b3af5c7e4846p+5,
     true,
     {"parabolic nose cone"}},
    {"forward-swept fin",
     {10, 2, 3, 8, 4, 6, -2, 7, 50, 4, 35, 4},
     'A',
     {50, -2, 58, -2, 52, -8, 48, -8},
     35,
     0x1.6547b71944742p+5,
     true,
     {}},
    {"pointed, delta-shaped tip",
     {10, 2, 3, 8, 0, 6, 5, 7, 50, 4, 35, 4},
     'A',
     {50, -2, 58, -2, 55, -8, 55, -8},
     35,
     0x1.6d6b334c08fbbp+5,
     true,
     {}},
    {"no fins: the centre of pressure is the nose's",
     {10, 2, 0, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     'A',
     {},
     35,
     0x1.2ccccccccccccp+2,
     true,
     {"no fins, ogive nose cone"}},
    {"two fins",
     {10, 2, 2, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     'A',
     {50, -2, 58, -2, 59, -8, 55, -8},
     35,
     0x1.65fbd8bdfef0bp+5,
     true,
     {"2 fins, ogive nose cone"}},
    // The count is told as the file gives it, without a verdict.
    {"negative fin count",
     {10, 2, -1, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     'A',
     {},
     35,
     0x1.7858b5e97bfa2p+6,
     true,
     {"-1 fins, ogive nose cone"}},
    {"negative tip chord",
     {10, 2, 3, 8, -1, 6, 5, 7, 50, 4, 35, 4},
     'A',
     {},
     35,
     0x1.6862d1ade9b2bp+5,
     true,
     {"Not drawn: the fins: B is -1, not a length greater than 0."}},
    {"unstable",
     {10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 60, 4},
     'A',
     {50, -2, 58, -2, 59, -8, 55, -8},
     60,
     0x1.7aeaac88916cdp+5,
     true,
     {}},
    // The caption says what the advice says: no nose weight reaches a
    // target in the nose cone.
    {"tiny fins: the target inside the nose cone",
     {10, 1, 3, 7, 3, 0.6, 4, 2.09, 50, 3.3, 45, 3.3},
     'L',
     {50, -1.65, 57, -1.65, 57, -2.25, 54, -2.25},
     45,
     0x1.a873195d58565p+3,
     true,
     {"Warning: CG is 45: for a margin of one diameter the centre of gravity "
      "would have to lie at 9.964 (XCP - D), inside the nose cone, "
      "which ends at LL = 10; nose weight alone cannot bring it there, so the "
      "fins must grow or move back"}},
    {"zero diameter: no body, no centre of pressure",
     {10, 2, 3, 8, 4, 6, 5, 7, 50, 0, 35, 4},
     0,
     {50, 0, 58, 0, 59, -6, 55, -6},
     35,
     std::nullopt,
     false,
     {"No centre-of-pressure mark: XCP cannot be worked out from these values.",
      "Not drawn: the body tube and the nose cone: D is 0, not a length "
      "greater than 0."}},
    {"negative semi-span",
     {10, 2, 3, 8, 4, -6, 5, 7, 50, 4, 35, 4},
     'A',
     {},
     35,
     0x1.42faae00822ebp+5,
     true,
     {"Not drawn: the fins: S is -6, not a length greater than 0."}},
    // Found by the fuzzer: a rocket that spans the whole range of doubles.
    {"centre of gravity at the largest double",
     {12, 3, -8, 0.5, 5, -kInf, kNaN, 0, 1e200, 4.9e-324,
      0x1.fffffffffffffp+1023, 0},
     0,
     {},
     std::nullopt,
     std::nullopt,
     false,
     {"No centre-of-gravity mark: CG is 1.79769313486232e+308, too far from "
      "the nose tip to draw.",
      "No centre-of-pressure mark: XCP cannot be worked out from these values.",
      "Not drawn: the body tube and the nose cone: D is "
      "4.94065645841247e-324, too small to draw."}},
    {"infinite centre of gravity",
     {10, 2, 3, 8, 4, 6, 5, 7, 50, 4, kInf, 4},
     'A',
     {50, -2, 58, -2, 59, -8, 55, -8},
     std::nullopt,
     0x1.7aeaac88916cdp+5,
     true,
     {"No centre-of-gravity mark: CG is Infinity, not a place on the rocket."}},
    {"zero root chord: no fins",
     {10, 2, 3, 0, 4, 6, 5, 7, 50, 4, 35, 4},
     'A',
     {},
     35,
     0x1.5af10810c9d91p+5,
     true,
     {"Not drawn: the fins: A is 0, not a length greater than 0."}},
    // The fins and both centres lie on the nose cone, 100 long: the body
    // would have no length, and is not drawn at all.
    {"a nose cone longer than the rest",
     {100, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4},
     'A',
     {50, -2, 58, -2, 59, -8, 55, -8},
     35,
     0x1.a72304695566fp+5,
     false,
     {}},
};

TEST(Drawing, DrawsTheRocketToScaleWithItsMarksAndCaption) {
  for (const auto& c : kDrawings) {
    SCOPED_TRACE(c.name);
    const StabilityResults results = compute_stability(c.rocket);
    const std::vector<Advice> lines = advice(c.rocket, results, {});
    const std::string svg = rocket_drawing(c.rocket, results, lines);

    const std::string nose = attribute(tag_with_id(svg, "nose"), "d");
    if (c.nose_curve == 0) {
      EXPECT_EQ(nose, "");
    } else {
      // From the lower corner of its base.
      const std::string base =
          "M" + std::string(shortest_text(c.rocket.LL).view()) + "," +
          std::string(shortest_text(c.rocket.D / 2).view()) + " ";
      EXPECT_EQ(nose.rfind(base, 0), 0u) << nose;
      EXPECT_NE(nose.find(c.nose_curve), std::string::npos) << nose;
    }
    EXPECT_EQ(tag_with_id(svg, "body").empty(), !c.body);
    const std::string fin = tag_with_id(svg, "fin");
    if (c.fin.empty())
      EXPECT_EQ(fin, "");
    else
      EXPECT_EQ(numbers_of(attribute(fin, "points")), c.fin) << fin;

    const std::string cg = circle_in_group(svg, "cg");
    const std::string cp = circle_in_group(svg, "cp");
    EXPECT_EQ(cg.empty(), !c.cg.has_value()) << cg;
    EXPECT_EQ(cp.empty(), !c.cp.has_value()) << cp;
    if (c.cg) {
      EXPECT_SAME_BITS(number_of(attribute(cg, "cx")), *c.cg);
      EXPECT_SAME_BITS(number_of(attribute(cg, "cy")), 0.0);
    }
    if (c.cp) {
      EXPECT_SAME_BITS(number_of(attribute(cp, "cx")), *c.cp);
      EXPECT_SAME_BITS(number_of(attribute(cp, "cy")), 0.0);
    }

    const std::string caption = caption_text(svg);
    for (const char* text : c.caption)
      EXPECT_NE(caption.find(xml_escaped(text)), std::string::npos)
          << text << "\nin: " << caption;
    for (const Advice& line : lines)
      EXPECT_NE(caption.find(xml_escaped("Warning: " + line.text)),
                std::string::npos)
          << line.text << "\nin: " << caption;
    for (const std::string& value : attribute_values(svg))
      EXPECT_FALSE(holds_non_finite_word(value)) << value;
  }
}

// Green from a margin of one caliber up to four, orange below it and above
// it, red for an unstable rocket and wherever the diameter leaves the sign
// meaningless.
TEST(Drawing, ColoursTheMarginByWhatItMeans) {
  const RocketData example{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4};
  const auto with_cg = [&](double cg) {
    RocketData rocket = example;
    rocket.CG = cg;
    return rocket;
  };
  struct Case {
    const char* name;
    RocketData rocket;
    const char* colour;
    const char* label;
  };
  const Case cases[] = {
      // The share of the length is (XCP - CG) / 59, the fins' tips ending
      // at YFO + M + B.
      {"stable", example, "#2e7d32",
       ">SM = 3.09 calibers, 21 % of the length</text>"},
      // XCP - 4 exactly: SM is 1.
      {"one caliber", with_cg(43.36458689397623), "#2e7d32",
       ">SM = 1 caliber, 6.78 % of the length</text>"},
      // SM 0.9996 (XCP - 3.9984): to as many digits as keep it marginal.
      {"just under one caliber", with_cg(43.36618689397623), "#d35400",
       ">SM = 0.9996 calibers, 6.78 % of the length</text>"},
      {"marginal", with_cg(45), "#d35400",
       ">SM = 0.591 calibers, 4.01 % of the length</text>"},
      // XCP - 16 exactly: SM is 4, the last of the usual margins.
      {"four calibers", with_cg(31.36458689397623), "#2e7d32",
       ">SM = 4 calibers, 27.1 % of the length</text>"},
      {"just over four calibers", with_cg(31.364586893976227), "#d35400",
       ">SM = 4.000000000000001 calibers, 27.1 % of the length: "
       "overstable</text>"},
      {"unstable", with_cg(60), "#c62828",
       ">SM = -3.16 calibers, -21.4 % of the length: unstable</text>"},
      // No fins and fins of no span alike: XCP = XN = 4.7, the rocket ends
      // with its root chord at 58, and nothing holds it straight even with
      // the centre of gravity ahead of XN.
      {"no fins",
       {10, 2, 0, 8, 4, 6, 5, 7, 50, 4, 35, 4},
       "#c62828",
       ">SM = -7.58 calibers, -52.2 % of the length: unstable</text>"},
      {"no span",
       {10, 2, 3, 8, 4, 0, 5, 7, 50, 4, 35, 4},
       "#c62828",
       ">SM = -7.58 calibers, -52.2 % of the length: unstable</text>"},
      {"no fins, CG ahead of XN",
       {10, 2, 0, 8, 4, 6, 5, 7, 50, 4, 2, 4},
       "#c62828",
       ">SM = 0.675 calibers, 4.66 % of the length: unstable</text>"},
      {"no span, CG ahead of XN",
       {10, 2, 3, 8, 4, 0, 5, 7, 50, 4, 2, 4},
       "#c62828",
       ">SM = 0.675 calibers, 4.66 % of the length: unstable</text>"},
      // SM = (4.7 - 0.699) / 4 = 1.00025, shown as 1: still unstable.
      {"no fins, a margin shown as 1",
       {10, 2, 0, 8, 4, 6, 5, 7, 50, 4, 0.699, 4},
       "#c62828",
       ">SM = 1 caliber, 6.9 % of the length: unstable</text>"},
      // CG 10^310 lengths behind a rocket 3e-300 long: the share of the
      // length is beyond any double, and the label gives calibers alone.
      {"share beyond a double",
       {1e-300, 2, 3, 1e-300, 1e-300, 1e-300, 1e-300, 1e-300, 1e-300, 1, 1e10,
        1},
       "#c62828",
       ">SM = -10000000000 calibers: unstable</text>"},
      // No verdict: drawn in the outline's colour, and named by no label,
      // as the verdict names no margin.
      {"negative diameter",
       {10, 1, 3, 8, 4, 6, 5, 7, 50, -4, 43, 4},
       "#222222",
       nullptr},
      {"zero root chord",
       {10, 2, 3, 0, 4, 6, 5, 7, 50, 4, 35, 4},
       "#222222",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StabilityResults results = compute_stability(c.rocket);
    const std::string svg = rocket_drawing(c.rocket, results, {});
    EXPECT_EQ(attribute(tag_with_id(svg, "margin"), "stroke"), c.colour);
    if (c.label)
      EXPECT_NE(svg.find(c.label), std::string::npos);
    else
      EXPECT_EQ(svg.find(">SM = "), std::string::npos);
  }
  // CG at XCP, a margin of 0: the names stand either side of the point,
  // CG before it and CP after, as where CG lies ahead.
  const RocketData level = with_cg(47.36458689397623);
  const std::string svg = rocket_drawing(level, compute_stability(level), {});
  const std::size_t cg = svg.find(">CG</text>");
  const std::size_t cp = svg.find(">CP</text>");
  ASSERT_NE(cg, std::string::npos);
  ASSERT_NE(cp, std::string::npos);
  const std::string cg_name = svg.substr(svg.rfind("<text", cg), cg);
  const std::string cp_name = svg.substr(svg.rfind("<text", cp), cp);
  EXPECT_EQ(attribute(cg_name, "text-anchor"), "end");
  EXPECT_LT(number_of(attribute(cg_name, "x")), level.CG);
  EXPECT_EQ(attribute(cp_name, "text-anchor"), "start");
  EXPECT_GT(number_of(attribute(cp_name, "x")), level.CG);
}

// The caption's lines of the text it wraps, at blanks, each as long as
// the drawing's width allows (99 characters for the worked example).
TEST(Drawing, WrapsTheCaptionToTheWidthOfTheDrawing) {
  const RocketData rocket{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4};
  const std::string svg = rocket_drawing(rocket, compute_stability(rocket), {});
  std::vector<std::string> lines;
  const std::size_t start = svg.find("<g id=\"caption\">");
  const std::size_t end = svg.find("</g>", start);
  for (std::size_t at = svg.find("<text", start); at < end;
       at = svg.find("<text", at + 1)) {
    const std::size_t open = svg.find('>', at) + 1;
    lines.push_back(svg.substr(open, svg.find("</text>", open) - open));
  }
  ASSERT_GT(lines.size(), 3u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_LE(lines[i].size(), 99u);
    EXPECT_NE(lines[i].front(), ' ');
    EXPECT_NE(lines[i].back(), ' ');
    if (i + 1 < lines.size() && lines[i + 1].rfind("CNF", 0) != 0 &&
        lines[i + 1].rfind("The margin", 0) != 0 &&
        lines[i + 1].rfind("Quartered", 0) != 0) {
      const std::string next_word =
          lines[i + 1].substr(0, lines[i + 1].find(' '));
      EXPECT_GT(lines[i].size() + 1 + next_word.size(), 99u) << next_word;
    }
  }
}

// Whatever the rocket's size, the frame and the picture's size are
// positive, finite numbers.
TEST(Drawing, FramesRocketsOfEverySize) {
  const RocketData example{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4};
  for (const double scale :
       {1e-320, 1e-300, 1e-10, 1.0, 1e10, 1e290, 1e300, 1e308, 0.0}) {
    SCOPED_TRACE(scale);
    RocketData rocket = example;
    for (double RocketData::*length :
         {&RocketData::LL, &RocketData::A, &RocketData::B, &RocketData::S,
          &RocketData::M, &RocketData::L, &RocketData::YFO, &RocketData::D,
          &RocketData::CG, &RocketData::DMAX})
      rocket.*length *= scale;
    const std::string svg =
        rocket_drawing(rocket, compute_stability(rocket), {});
    const std::string root = svg.substr(svg.find("<svg"));
    const std::vector<double> frame = numbers_of(attribute(root, "viewBox"));
    ASSERT_EQ(frame.size(), 4u);
    for (const double value : frame) EXPECT_TRUE(std::isfinite(value));
    EXPECT_GT(frame[2], 0);
    EXPECT_GT(frame[3], 0);
    // Renderers draw in single precision and fixed point: the frame stays
    // within sizes they draw, in a unit a power of two times the rocket's.
    EXPECT_GE(frame[2], 1.0 / 16);
    EXPECT_LE(frame[2], 70000);
    const double width = number_of(attribute(root, "width"));
    const double height = number_of(attribute(root, "height"));
    EXPECT_EQ(width, 1200);
    EXPECT_TRUE(std::isfinite(height));
    EXPECT_GT(height, 0);
  }
}

std::vector<std::string> text_elements(const std::string& svg) {
  std::vector<std::string> texts;
  for (std::size_t at = svg.find("<text"); at != std::string::npos;
       at = svg.find("<text", at + 1))
    texts.push_back(svg.substr(at, svg.find("</text>", at) - at));
  return texts;
}

// The width of a text in the drawing's units, for a sans-serif font's
// characters of about 0.56 of its size.
double text_width(const std::string& element) {
  std::string content = element.substr(element.find('>') + 1);
  std::size_t characters = 0;
  for (std::size_t i = 0; i < content.size(); ++i, ++characters)
    if (content[i] == '&') i = content.find(';', i);
  return static_cast<double>(characters) * 0.56 *
         number_of(attribute(element, "font-size"));
}

// The margin's dimension and its words: the label below the ends of its
// extension lines with a gap of the share of its font's size given, each
// of its lines a line below the one before, and the names CG and CP at the
// height of the dimension line. A margin without a verdict has the names
// alone.
void expect_margin_label_clear(const std::string& svg, double gap) {
  const std::size_t margin = svg.find("<g id=\"margin\"");
  ASSERT_NE(margin, std::string::npos);
  const std::size_t label = svg.find("<text", margin);
  double lowest_end = -kInf;
  double line_y = kNaN;
  for (std::size_t at = svg.find("<line", margin); at < label;
       at = svg.find("<line", at + 1)) {
    const std::string line = svg.substr(at, svg.find('>', at) - at);
    lowest_end = std::fmax(lowest_end, number_of(attribute(line, "y2")));
    line_y = number_of(attribute(line, "y1"));  // the last: the dimension
  }
  // The label's lines, then the names CG and CP, before the next group.
  const std::vector<std::string> texts =
      text_elements(svg.substr(label, svg.find("<g ", label) - label));
  ASSERT_GE(texts.size(), 2u);
  if (texts.size() > 2) {
    // Digits stand 0.73 of the font's size high.
    const double size = number_of(attribute(texts[0], "font-size"));
    EXPECT_GE(number_of(attribute(texts[0], "y")) - 0.73 * size - lowest_end,
              gap * size);
    for (std::size_t i = 1; i + 2 < texts.size(); ++i)
      EXPECT_GE(number_of(attribute(texts[i], "y")) -
                    number_of(attribute(texts[i - 1], "y")),
                size)
          << texts[i];
  }
  // A capital stands 0.72 of the font's size high: its middle on the line.
  for (std::size_t i = texts.size() - 2; i < texts.size(); ++i) {
    const double name_size = number_of(attribute(texts[i], "font-size"));
    EXPECT_NEAR(number_of(attribute(texts[i], "y")) - 0.72 * name_size / 2,
                line_y, 0.1 * name_size)
        << texts[i];
  }
}

// Tall, flat and ordinary rockets: every text within the picture, the
// picture no taller than a few times its width, the margin's label below
// its extension lines with a gap, and the nose's tick name clear of the
// outline.
TEST(Drawing, FitsEveryShapeAndKeepsLabelsClear) {
  const struct {
    const char* name;
    RocketData rocket;
  } cases[] = {
      {"decimal comma: taller than long",
       {10, 2, 3, 8, 4, 6, 5, 5, 7, 50, 4, 35}},
      {"flat: 125 diameters long", {10, 2, 3, 8, 4, 6, 5, 7, 500, 4, 35, 4}},
      {"margin at the tail", {10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 59, 4}},
      {"examples/unstable", {10, 1, 3, 7, 3, 2.5, 4, 3.2, 50, 3.3, 45, 3.3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const StabilityResults results = compute_stability(c.rocket);
    const std::string svg =
        rocket_drawing(c.rocket, results, advice(c.rocket, results, {}));
    const std::string root = svg.substr(svg.find("<svg"));
    const std::vector<double> frame = numbers_of(attribute(root, "viewBox"));
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_LE(number_of(attribute(root, "height")), 2.5 * 1200);
    for (const std::string& text : text_elements(svg)) {
      SCOPED_TRACE(text);
      const double x = number_of(attribute(text, "x"));
      const double width = text_width(text);
      const std::string anchor = attribute(text, "text-anchor");
      const double start = anchor == "start"    ? x
                           : anchor == "middle" ? x - width / 2
                                                : x - width;
      EXPECT_GE(start, frame[0]);
      EXPECT_LE(start + width, frame[0] + frame[2]);
    }
    // The gap below the lines' dashes: at least 0.3 of the label's size.
    expect_margin_label_clear(svg, 0.3);
  }
  // Fins 60 long span 124 across a rocket 59 long (0 to YFO + M + B): the
  // picture is as wide as that, with the rocket in its middle.
  const RocketData tall{10, 2, 3, 8, 4, 60, 5, 7, 50, 4, 35, 4};
  const std::vector<double> frame = numbers_of(
      attribute(rocket_drawing(tall, compute_stability(tall), {}), "viewBox"));
  ASSERT_EQ(frame.size(), 4u);
  EXPECT_NEAR(frame[0] + frame[2] / 2, 29.5, 1e-12);
  EXPECT_GT(frame[2], 124);
  // The cone's side at the right edge of the name "XN" above its tick.
  const RocketData cone{10, 1, 3, 7, 3, 2.5, 4, 3.2, 50, 3.3, 45, 3.3};
  const std::string svg = rocket_drawing(cone, compute_stability(cone), {});
  const std::size_t xn = svg.find("<g id=\"xn\"");
  ASSERT_NE(xn, std::string::npos);
  const std::size_t tick_name = svg.find("<text", xn);
  const std::string name =
      svg.substr(tick_name, svg.find("</text>", tick_name) - tick_name);
  const double right = number_of(attribute(name, "x")) + text_width(name) / 2;
  EXPECT_LE(number_of(attribute(name, "y")), -(cone.D / 2) * right / cone.LL);
}

// A drawing made for a screen's width: every text at least 13 CSS pixels
// high at that width, within the picture, and no caption, for the long and
// thin rockets whose text a sheet's drawing makes tiny on a phone.
TEST(Drawing, FitsItsTextToTheWidthItIsShownAt) {
  const struct {
    const char* name;
    RocketData rocket;
  } cases[] = {
      {"the worked example", {10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4}},
      {"long and thin: 100 diameters",
       {30, 2, 4, 6, 3, 3, 2, 3.2, 194, 2, 120, 2}},
      {"taller than long", {10, 2, 3, 8, 4, 6, 5, 5, 7, 50, 4, 35}},
      {"examples/unstable", {10, 1, 3, 7, 3, 2.5, 4, 3.2, 50, 3.3, 45, 3.3}},
      {"no verdict", {10, 2, 3, 0, 4, 6, 5, 7, 50, 4, 35, 4}},
  };
  for (const double pixels : {288.0, 358.0, 600.0}) {
    const DrawingOptions options = fit_for_width(pixels);
    EXPECT_FALSE(options.caption);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(pixels));
      const StabilityResults results = compute_stability(c.rocket);
      const std::string svg = rocket_drawing(
          c.rocket, results, advice(c.rocket, results, {}), kEnglish, options);
      EXPECT_EQ(svg.find("id=\"caption\""), std::string::npos);
      const std::vector<double> frame =
          numbers_of(attribute(svg.substr(svg.find("<svg")), "viewBox"));
      ASSERT_EQ(frame.size(), 4u);
      const double pixels_per_unit = pixels / frame[2];
      const std::vector<std::string> texts = text_elements(svg);
      EXPECT_GE(texts.size(), 3u);
      for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_GE(number_of(attribute(text, "font-size")) * pixels_per_unit,
                  13 * (1 - 1e-12));
        const double x = number_of(attribute(text, "x"));
        const double width = text_width(text);
        const std::string anchor = attribute(text, "text-anchor");
        const double start = anchor == "start"    ? x
                             : anchor == "middle" ? x - width / 2
                                                  : x - width;
        if (text.find(">C") == std::string::npos) {  // CG and CP stand out
          EXPECT_GE(start, frame[0]);
          EXPECT_LE(start + width, frame[0] + frame[2]);
        }
        const double y = number_of(attribute(text, "y"));
        EXPECT_GE(y, frame[1]);
        EXPECT_LE(y, frame[1] + frame[3]);
      }
      // The text grows, the dashes do not: a quarter of its size.
      expect_margin_label_clear(svg, 0.25);
    }
  }
  // A sheet's drawing is the default's, and a width too large to need
  // larger text changes only the caption.
  const RocketData example{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4};
  const StabilityResults results = compute_stability(example);
  EXPECT_EQ(rocket_drawing(example, results, {}, kEnglish, DrawingOptions{}),
            rocket_drawing(example, results, {}));
  EXPECT_EQ(fit_for_width(5000).text_scale, 1);
  EXPECT_EQ(fit_for_width(0).text_scale, 1);
  // The margin's label wraps at the whole characters that fit the extent,
  // 100 / (0.56 * 1.8 * s), s = 13 * 108 / (1.2 * pixels) the text's
  // growth; the example's label is 38 characters, its words ending at 2,
  // 4, 9, 19, 22, 24, 27, 31 and 38.
  const struct {
    double pixels;
    std::vector<std::string> label;
  } labels[] = {
      // s = 4.0625: 24.42 characters, 24 of them.
      {288, {"SM = 3.09 calibers, 21 %", "of the length"}},
      // s = 3.268: 30.36, 30 and not 31, so "the" goes down.
      {358, {"SM = 3.09 calibers, 21 % of", "the length"}},
      // s = 2.659: 37.31, 37 and not 38, so "length" goes down.
      {440, {"SM = 3.09 calibers, 21 % of the", "length"}},
      // s = 2.6: 38.16, all 38 on one line.
      {450, {"SM = 3.09 calibers, 21 % of the length"}},
  };
  for (const auto& c : labels) {
    SCOPED_TRACE(c.pixels);
    const std::string svg =
        rocket_drawing(example, results, {}, kEnglish, fit_for_width(c.pixels));
    const std::size_t margin = svg.find("<g id=\"margin\"");
    ASSERT_NE(margin, std::string::npos);
    const std::size_t label = svg.find("<text", margin);
    // The label's lines, then the names CG and CP.
    std::vector<std::string> lines;
    for (const std::string& text :
         text_elements(svg.substr(label, svg.find("<g ", label) - label)))
      lines.push_back(text.substr(text.find('>') + 1));
    ASSERT_GE(lines.size(), 2u);
    lines.resize(lines.size() - 2);
    EXPECT_EQ(lines, c.label);
  }
}

// The caption as the page shows it beside the drawing: the sentences of the
// drawing's own, unwrapped, and with a unit, the unit after each length.
TEST(Drawing, GivesItsCaptionWithTheUnitOfTheLengths) {
  const RocketData example{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4};
  const StabilityResults results = compute_stability(example);
  std::string joined;
  for (const std::string& line : drawing_caption(example, results, {}))
    joined += (joined.empty() ? "" : " ") + line;
  EXPECT_EQ(joined, caption_text(rocket_drawing(example, results, {})));
  EXPECT_EQ(
      drawing_caption(example, results, {}, kEnglish, "cm"),
      (std::vector<std::string>{
          "The rocket of dadoscp.txt to scale, in cm: 3 fins, ogive nose cone.",
          "CNF XF KFB CNR XCP SM: 10.6442082057438 53.7777777777778 1.25 "
          "15.3052602571798 47.3645868939762 3.09114672349406",
          "The margin, 3.09 calibers, is 21 % of the length from the nose tip "
          "to the end of the body, 59 cm.",
          "Quartered circle: the centre of gravity, CG = 35 cm. Circle with a "
          "dot: the centre of pressure, XCP = 47.36 cm. Ticks: the "
          "nose's own centre of pressure XN and the fins' XF."}));
}

// The frame holds what is drawn: with fins that cannot be drawn, their own
// centre of pressure (here 69.33, behind the body's end at 58) is not marked
// and does not stretch the drawing (XF and XCP from
// tests/checks/barrowman_reference.py).
TEST(Drawing, FramesOnlyWhatIsDrawn) {
  const RocketData rocket{10, 2, 3, 8, 4, -6, 40, 7, 50, 4, 35, 4};
  const StabilityResults results = compute_stability(rocket);
  const std::string svg = rocket_drawing(rocket, results, {});
  EXPECT_EQ(tag_with_id(svg, "xf"), "");
  const std::vector<double> frame =
      numbers_of(attribute(svg.substr(svg.find("<svg")), "viewBox"));
  ASSERT_EQ(frame.size(), 4u);
  EXPECT_LT(frame[0] + frame[2], results.XF);
  // A corner beyond the drawing's reach (YFO + M is 1.2e300, past 1e300)
  // leaves the fins out, and their XF of 8.7e299 with them, though it alone
  // would fit, beyond the centre of pressure at 7.5e299.
  const RocketData far_fins{10, 2, 3, 8, 4, 6, 6e299, 7, 6e299, 4, 35, 4};
  const std::string far_svg =
      rocket_drawing(far_fins, compute_stability(far_fins), {});
  EXPECT_EQ(tag_with_id(far_svg, "xf"), "");
  const std::vector<double> far_frame =
      numbers_of(attribute(far_svg.substr(far_svg.find("<svg")), "viewBox"));
  ASSERT_EQ(far_frame.size(), 4u);
  // In the picture's unit, XF lies 1.15 times as far as the centre of
  // pressure.
  const double cp_x =
      number_of(attribute(circle_in_group(far_svg, "cp"), "cx"));
  EXPECT_LT(far_frame[0] + far_frame[2], 1.1 * cp_x);
}

// A tick's name beside a centre's mark stands above the mark's circle:
// the fins' XF (53.78, from Python's floats) at the centre of gravity, and
// the nose's XN at the centre of pressure of a rocket without fins, which
// is the nose's own.
TEST(Drawing, KeepsTheTickNamesClearOfTheMarks) {
  const struct {
    const char* name;
    RocketData rocket;
    const char* tick;
    const char* mark;
  } cases[] = {
      {"XF at CG", {10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 53.78, 4}, "xf", "cg"},
      {"no fins: XN at CP",
       {10, 2, 0, 8, 4, 6, 5, 7, 50, 4, 35, 4},
       "xn",
       "cp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string svg =
        rocket_drawing(c.rocket, compute_stability(c.rocket), {});
    const std::size_t tick = svg.find(std::string("<g id=\"") + c.tick);
    ASSERT_NE(tick, std::string::npos);
    const std::string name = text_elements(svg.substr(tick)).front();
    const std::string mark = circle_in_group(svg, c.mark);
    const double r = number_of(attribute(mark, "r"));
    // The name stands over the mark.
    ASSERT_LT(std::fabs(number_of(attribute(name, "x")) -
                        number_of(attribute(mark, "cx"))),
              r);
    EXPECT_LE(number_of(attribute(name, "y")),
              number_of(attribute(mark, "cy")) - r)
        << name;
  }
  // Beside the mark, not over its centre, yet over its circle: CG 0.9
  // behind XF, the mark's radius 0.708 and the name 0.85 wide at this
  // scale (a hundredth of 59).
  const RocketData beside{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 54.68, 4};
  const std::string svg = rocket_drawing(beside, compute_stability(beside), {});
  const std::size_t tick = svg.find("<g id=\"xf");
  ASSERT_NE(tick, std::string::npos);
  const std::string name = text_elements(svg.substr(tick)).front();
  const std::string mark = circle_in_group(svg, "cg");
  EXPECT_LE(number_of(attribute(name, "y")),
            number_of(attribute(mark, "cy")) - number_of(attribute(mark, "r")))
      << name;
}

// The body tube from the nose cone's base, or from the tip where a nose
// cone of no finite length greater than 0 is not drawn, to the end of the fins'
// root or tip (59 here), one diameter high about the axis.
TEST(Drawing, DrawsTheBodyFromTheNoseConesBase) {
  const struct {
    const char* name;
    RocketData rocket;
    std::vector<double> box;  // x, y, width, height
    bool nose;
  } cases[] = {
      {"worked example",
       {10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4},
       {10, -2, 49, 4},
       true},
      {"negative nose length",
       {-5, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4},
       {0, -2, 59, 4},
       false},
      {"infinite nose length",
       {kInf, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4},
       {0, -2, 59, 4},
       false},
      {"infinite centre of gravity",
       {10, 2, 3, 8, 4, 6, 5, 7, 50, 4, kInf, 4},
       {10, -2, 49, 4},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string svg =
        rocket_drawing(c.rocket, compute_stability(c.rocket), {});
    EXPECT_EQ(tag_with_id(svg, "nose").empty(), !c.nose);
    const std::string body = tag_with_id(svg, "body");
    std::vector<double> box;
    for (const char* name : {"x", "y", "width", "height"})
      box.push_back(number_of(attribute(body, name)));
    EXPECT_EQ(box, c.box) << body;
  }
}

// Without a verdict neither the caption nor the margin's dimension names a
// margin, and without a finite margin there is no dimension to draw. The
// results are tests/checks/barrowman_reference.py's, to 15 digits.
TEST(Drawing, CaptionsADesignWithoutAVerdictWholly) {
  const char* const rocket_line =
      "The rocket of dadoscp.txt to scale, in its own unit of length: 3 fins, "
      "ogive nose cone.";
  const std::string marks =
      "Quartered circle: the centre of gravity, CG = 35. Circle with a dot: "
      "the centre of pressure, XCP = ";
  const char* const ticks =
      ". Ticks: the nose's own centre of pressure XN and the fins' XF.";
  const struct {
    const char* name;
    RocketData rocket;
    bool margin_drawn;
    std::vector<std::string> caption;
  } cases[] = {
      {"zero root chord",
       {10, 2, 3, 0, 4, 6, 5, 7, 50, 4, 35, 4},
       true,
       {rocket_line,
        "CNF XF KFB CNR XCP SM: 5.81889661267649 54 1.25 9.27362076584561 "
        "43.3676911651229 2.09192279128072",
        marks + "43.37" + ticks,
        "Not drawn: the fins: A is 0, not a length greater than 0."}},
      {"zero diameter",
       {10, 2, 3, 8, 4, 6, 5, 7, 50, 0, 35, 4},
       false,
       {rocket_line,
        "CNF XF KFB CNR XCP SM: Infinity 53.7777777777778 1 Infinity NaN NaN",
        "Quartered circle: the centre of gravity, CG = 35. Circle with a dot: "
        "the centre of pressure XCP, which these values leave unknown. Ticks: "
        "the nose's own centre of pressure XN and the fins' XF.",
        "No centre-of-pressure mark: XCP cannot be worked out from these "
        "values.",
        "Not drawn: the body tube and the nose cone: D is 0, not a length "
        "greater than 0."}},
      {"negative fin count",
       {10, 2, -1, 8, 4, 6, 5, 7, 50, 4, 35, 4},
       true,
       {"The rocket of dadoscp.txt to scale, in its own unit of length: -1 "
        "fins, ogive nose cone.",
        "CNF XF KFB CNR XCP SM: -3.54806940191461 53.7777777777778 1.25 "
        "-2.43508675239326 94.0866314393921 14.771657859848",
        marks + "94.09" + ticks}},
      {"infinite centre of gravity",
       {10, 2, 3, 8, 4, 6, 5, 7, 50, 4, kInf, 4},
       false,
       {rocket_line,
        "CNF XF KFB CNR XCP SM: 10.6442082057438 53.7777777777778 1.25 "
        "15.3052602571798 47.3645868939762 -Infinity",
        "Quartered circle: the centre of gravity, CG = Infinity. Circle with "
        "a dot: the centre of pressure, XCP = 47.36" +
            std::string(ticks),
        "No centre-of-gravity mark: CG is Infinity, not a place on the "
        "rocket."}},
      {"negative diameter",
       {10, 2, 3, 8, 4, 6, 5, 7, 50, -4, 35, 4},
       true,
       {rocket_line,
        "CNF XF KFB CNR XCP SM: 10.6442082057438 53.7777777777778 0.5 "
        "7.32210410287191 40.3724021949509 -1.34310054873773",
        marks + "40.37" + ticks,
        "Not drawn: the body tube and the nose cone: D is -4, not a length "
        "greater than 0."}},
  };
  // A shape code the reader refuses, as the core may still be given.
  const RocketData unknown_shape{10, 7, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4};
  EXPECT_EQ(
      drawing_caption(unknown_shape, compute_stability(unknown_shape), {})
          .front(),
      "The rocket of dadoscp.txt to scale, in its own unit of length: 3 fins, "
      "unknown nose cone.");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const StabilityResults results = compute_stability(c.rocket);
    EXPECT_EQ(drawing_caption(c.rocket, results, {}), c.caption);
    const std::string svg = rocket_drawing(c.rocket, results, {});
    EXPECT_EQ(svg.find("<g id=\"margin\"") != std::string::npos,
              c.margin_drawn);
    // The verdict names no margin, and neither does the drawing.
    EXPECT_EQ(svg.find(">SM = "), std::string::npos);
  }
}

// A margin shown as 1 is one caliber; just under 1 it keeps the digits
// that say it is below (0.9996: XCP - 3.9984), in 6.78 % of the length 59.
TEST(Drawing, SaysOneCaliberInTheSingular) {
  const struct {
    double cg;
    const char* sentence;
  } cases[] = {
      {43.36458689397623,
       "The margin, 1 caliber, is 6.78 % of the length from the nose tip to "
       "the end of the body, 59."},
      {43.36618689397623,
       "The margin, 0.9996 calibers, is 6.78 % of the length from the nose "
       "tip to the end of the body, 59."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cg);
    const RocketData rocket{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, c.cg, 4};
    const std::vector<std::string> caption =
        drawing_caption(rocket, compute_stability(rocket), {});
    ASSERT_GE(caption.size(), 3u);
    EXPECT_EQ(caption[2], c.sentence);
  }
}

// Text of the data file that the caption quotes, as a number left unread,
// is written as XML text, so that the drawing stays well formed.
TEST(Drawing, WritesTheFilesTextAsXmlText) {
  ReaderNotes notes;
  const RocketData rocket =
      read_text("10\n2 3 4<&>\n8 4 6 5 7 50 4 35 4\n", notes);
  const StabilityResults results = compute_stability(rocket);
  const std::vector<Advice> lines = advice(rocket, results, notes);
  ASSERT_FALSE(lines.empty());
  const std::string caption =
      caption_text(rocket_drawing(rocket, results, lines));
  EXPECT_NE(caption.find("4&lt;&amp;&gt;"), std::string::npos) << caption;
  EXPECT_EQ(caption.find("4<"), std::string::npos) << caption;
}

// A picture whose extent (here the worked example's 59 times a scale) lies
// from 2^-4 to 2^16 is drawn in the rocket's own unit, the centre of
// gravity at x = CG; one beyond in a unit 2^k times it that brings the
// extent to 64 to 128 (frexp's exponents, from Python).
TEST(Drawing, DrawsInTheRocketsOwnUnitWithinTheRange) {
  const RocketData example{10, 2, 3, 8, 4, 6, 5, 7, 50, 4, 35, 4};
  const struct {
    double scale;
    int shift;
  } cases[] = {
      {0.0001, 14},  // extent 0.0059, exponent -7
      {0.001, 11},   // extent 0.059, exponent -4
      {0.0015, 0},   // extent 0.0885, exponent -3
      {1000, 0},     // extent 59000, exponent 16
      {2000, -10},   // extent 118000, exponent 17
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    RocketData rocket = example;
    for (double RocketData::*length :
         {&RocketData::LL, &RocketData::A, &RocketData::B, &RocketData::S,
          &RocketData::M, &RocketData::L, &RocketData::YFO, &RocketData::D,
          &RocketData::CG, &RocketData::DMAX})
      rocket.*length *= c.scale;
    const std::string svg =
        rocket_drawing(rocket, compute_stability(rocket), {});
    EXPECT_SAME_BITS(number_of(attribute(circle_in_group(svg, "cg"), "cx")),
                     std::ldexp(rocket.CG, c.shift));
    // The ogive's XN is 0.47 LL, in the same unit.
    const std::size_t xn = svg.find("<g id=\"xn\"");
    ASSERT_NE(xn, std::string::npos);
    const std::size_t tick = svg.find("<line", xn);
    EXPECT_SAME_BITS(number_of(attribute(
                         svg.substr(tick, svg.find('>', tick) - tick), "x1")),
                     std::ldexp(0.47 * rocket.LL, c.shift));
  }
}

}  // namespace
}  // namespace cpstab::test
