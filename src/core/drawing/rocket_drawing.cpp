#include "drawing/rocket_drawing.h"

#include <cmath>
#include <cstddef>

#include "basics/smaller_larger.h"
#include "calculation/verdict.h"
#include "drawing/caption.h"
#include "drawing/elements.h"
#include "drawing/scale.h"
#include "drawing/side_view.h"
#include "svg/palette.h"
#include "svg/svg.h"

namespace cpstab {

namespace {

using namespace drawing;

// Where the picture's parts stand, in the picture's unit.
struct Layout {
  double hundredth = 0;
  // The content is a square as wide as the rocket's extent, or wider.
  double content_left = 0;
  double content_width = 0;
  double dimension_y = 0;  // the margin's dimension line
  svg::Point caption{0, 0};
  svg::ViewBox frame{0, 0, 0, 0};
};

// The content, the margin's dimension below it with its label's lines, and
// the caption below that where there is one; the view's extent then holds
// the dimension too.
Layout lay_out(SideView& view, std::size_t label_lines,
               std::size_t caption_lines, bool caption,
               const TextSizes& sizes) {
  Box& box = view.box;
  double extent = larger(box.width(), box.height());
  if (!(extent > 0) || !std::isfinite(extent)) extent = kHundredthsPerExtent;
  Layout layout;
  const double u = extent / kHundredthsPerExtent;
  layout.hundredth = u;
  // A rocket taller than long stands in the middle of a picture as wide as
  // it is tall.
  layout.content_left = box.left - (extent - box.width()) / 2;
  layout.content_width = extent;
  layout.dimension_y = box.bottom + 2 * kMarkRadius * u + 2 * u;
  if (view.cg.drawn && view.cp.drawn)
    box.add({view.cg.x,
             layout.dimension_y +
                 (3 + sizes.growth(kFontSize) +
                  static_cast<double>(label_lines > 0 ? label_lines - 1 : 0) *
                      kLineHeight * sizes.scale) *
                     u});
  const double caption_top = box.bottom + 2 * kLineHeight * u;
  layout.caption = {layout.content_left, caption_top};
  const double top = box.top - kMargin * u;
  const double bottom =
      caption
          ? caption_top + static_cast<double>(caption_lines) * kLineHeight * u +
                kMargin * u
          : box.bottom + kMargin * u;
  layout.frame = {layout.content_left - kMargin * u, top,
                  extent + 2 * kMargin * u, bottom - top};
  return layout;
}

}  // namespace

DrawingOptions fit_for_width(double width_pixels) {
  DrawingOptions options;
  options.caption = false;
  if (width_pixels > 0 && std::isfinite(width_pixels))
    options.text_scale = larger(1, kSmallestTextPixels * kPictureHundredths /
                                       (kSmallFontSize * width_pixels));
  return options;
}

std::vector<std::string> drawing_caption(const RocketData& rocket,
                                         const StabilityResults& results,
                                         const std::vector<Advice>& advice,
                                         const Language& language,
                                         std::string_view unit) {
  return caption_sentences(rocket, results, margin_verdict(rocket, results),
                           side_view(rocket, results), advice, language, unit);
}

std::string rocket_drawing(const RocketData& rocket,
                           const StabilityResults& results,
                           const std::vector<Advice>& advice,
                           const Language& language,
                           const DrawingOptions& options) {
  // What is drawn, and the words, are decided in the rocket's own unit.
  SideView view = side_view(rocket, results);
  const TextSizes sizes{options.text_scale};
  const Verdict verdict = margin_verdict(rocket, results);
  const std::vector<std::string> caption =
      options.caption
          ? caption_lines(caption_sentences(rocket, results, verdict, view,
                                            advice, language, {}))
          : std::vector<std::string>();
  // Without a verdict the margin means nothing: its dimension stands
  // unnamed, as the verdict gives no margin either.
  const std::vector<std::string> label =
      verdict.margin_class == MarginClass::none
          ? std::vector<std::string>()
          : margin_label_lines(rocket, results, verdict, sizes, language);
  scale_view(view, picture_shift(larger(view.box.width(), view.box.height())));
  const Layout layout =
      lay_out(view, label.size(), caption.size(), options.caption, sizes);
  const double u = layout.hundredth;
  const svg::ViewBox& frame = layout.frame;

  svg::Writer svg;
  svg.start(kPixelWidth, std::round(kPixelWidth * frame.height / frame.width),
            frame);
  svg.line("<title>" + svg::xml_text(title_text(language)) + "</title>");
  svg.line("<rect x=\"" + svg::number(frame.left) + "\" y=\"" +
           svg::number(frame.top) + "\" width=\"" + svg::number(frame.width) +
           "\" height=\"" + svg::number(frame.height) + "\" fill=\"" +
           palette::kPaper + "\"/>");
  write_outline(svg, view, u);
  write_axis(svg, view, u);
  write_ticks(svg, view, sizes, u);
  if (view.cg.drawn && view.cp.drawn)
    write_margin_dimension(
        svg, view, palette::margin_colour(verdict.margin_class), label,
        layout.dimension_y, layout.content_left,
        layout.content_left + layout.content_width, sizes, u);
  write_centre_marks(svg, view, u);
  if (options.caption) write_caption(svg, caption, layout.caption, u);
  svg.finish();
  return svg.text;
}

}  // namespace cpstab
