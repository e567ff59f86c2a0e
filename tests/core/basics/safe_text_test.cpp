/*
 * Checks how quoted_text and printable_text turn raw bytes into text that can be shown: ordinary
 * UTF-8 passes through, while control bytes, broken sequences and invisible or direction-changing
 * characters become \x escapes. The first test covers quoting, escapes and the length limit on
 * single strings; the second runs a table of named byte sequences through quoted_text.
 */
#include "basics/safe_text.h"

#include "test_support.h"

namespace cpstab::test {
namespace {

TEST(QuotedText, EscapesWhatATerminalWouldActOnAndCutsLongText) {
  EXPECT_EQ(quoted_text("abc"), "\"abc\"");
  EXPECT_EQ(quoted_text("a\tb\r\n"), "\"a\\tb\\r\\n\"");
  EXPECT_EQ(quoted_text("\x1b]0;x\x07\x9b"), "\"\\x1b]0;x\\x07\\x9b\"");
  // Quotes and backslashes inside the text get a backslash of their own, so the closing quote
  // stays unambiguous.
  EXPECT_EQ(quoted_text("say \"\\\""), "\"say \\\"\\\\\\\"\"");
  // The length is given because a view made from the bare literal would stop at the zero byte and
  // be empty.
  EXPECT_EQ(quoted_text(std::string_view("\0", 1)), "\"\\x00\"");
  // The limit counts bytes of the input; the three dots come on top of it.
  EXPECT_EQ(quoted_text("abcdef", 4), "\"abcd...\"");
  // printable_text adds no quotes and leaves the backslashes of a path single; only the escape
  // byte changes.
  EXPECT_EQ(printable_text("C:\\rockets\\\x1b", 40), "C:\\rockets\\\\x1b");
}

// Valid UTF-8 shows as itself; what a terminal or an editor would act on,
// and bytes that are not UTF-8, are escaped byte by byte.
TEST(QuotedText, ShowsUtf8AsItselfAndEscapesWhatChangesTheText) {
  struct Case {
    const char* name;
    std::string_view text;
    // Counted before escaping, so one invalid byte fits a limit of 1 though it shows as four
    // characters. A limit that falls inside a character drops that whole character: with 5, "ab"
    // and a four-byte emoji leave "ab...".
    std::size_t max_bytes;
    const char* quoted;
  };
  // A hex escape takes in every hex digit after it, so the literal with U+202E is split before its
  // "b"; joined, \xaeb would be one escape.
  const Case cases[] = {
      {"accented Latin", "Jo\xc3\xa3o \xc3\xa9", 40,
       "\"Jo\xc3\xa3o \xc3\xa9\""},
      {"CJK", "\xe7\x81\xab\xe7\xae\xad", 40, "\"\xe7\x81\xab\xe7\xae\xad\""},
      {"an emoji", "\xf0\x9f\x9a\x80", 40, "\"\xf0\x9f\x9a\x80\""},
      {"the last code point", "\xf4\x8f\xbf\xbd", 40, "\"\xf4\x8f\xbf\xbd\""},
      {"DEL", "a\x7f", 40, "\"a\\x7f\""},
      {"C1 control NEL, U+0085", "\xc2\x85", 40, "\"\\xc2\\x85\""},
      {"C1 control CSI, U+009B", "\xc2\x9b", 40, "\"\\xc2\\x9b\""},
      {"first character after C1, U+00A0", "\xc2\xa0", 40, "\"\xc2\xa0\""},
      {"a stray continuation byte", "a\x80", 40, "\"a\\x80\""},
      {"Latin-1, not UTF-8", "Jo\xe3o", 40, "\"Jo\\xe3o\""},
      {"an invalid lead byte", "\xff\xfe", 40, "\"\\xff\\xfe\""},
      {"overlong two bytes", "\xc0\xaf", 40, "\"\\xc0\\xaf\""},
      {"overlong three bytes", "\xe0\x80\xaf", 40, "\"\\xe0\\x80\\xaf\""},
      {"overlong four bytes", "\xf0\x80\x80\xaf", 40,
       "\"\\xf0\\x80\\x80\\xaf\""},
      {"a surrogate, U+D800", "\xed\xa0\x80", 40, "\"\\xed\\xa0\\x80\""},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", 40, "\"\\xf4\\x90\\x80\\x80\""},
      {"a sequence cut by the text's end", "a\xe2\x82", 40, "\"a\\xe2\\x82\""},
      {"a sequence cut by ASCII", "\xe2\x82z", 40, "\"\\xe2\\x82z\""},
      {"right-to-left override, U+202E",
       "a\xe2\x80\xae"
       "b",
       40, "\"a\\xe2\\x80\\xaeb\""},
      {"left-to-right embedding, U+202A", "\xe2\x80\xaa", 40,
       "\"\\xe2\\x80\\xaa\""},
      {"first strong isolate, U+2068", "\xe2\x81\xa8", 40,
       "\"\\xe2\\x81\\xa8\""},
      {"pop directional isolate, U+2069", "\xe2\x81\xa9", 40,
       "\"\\xe2\\x81\\xa9\""},
      {"zero-width space, U+200B", "\xe2\x80\x8b", 40, "\"\\xe2\\x80\\x8b\""},
      {"right-to-left mark, U+200F", "\xe2\x80\x8f", 40, "\"\\xe2\\x80\\x8f\""},
      {"soft hyphen, U+00AD", "\xc2\xad", 40, "\"\\xc2\\xad\""},
      {"arabic letter mark, U+061C", "\xd8\x9c", 40, "\"\\xd8\\x9c\""},
      {"byte-order mark inside a value, U+FEFF", "1\xef\xbb\xbf", 40,
       "\"1\\xef\\xbb\\xbf\""},
      {"a language tag, U+E0041", "\xf3\xa0\x81\x81", 40,
       "\"\\xf3\\xa0\\x81\\x81\""},
      {"line separator, U+2028", "\xe2\x80\xa8", 40, "\"\\xe2\\x80\\xa8\""},
      {"noncharacter U+FFFE", "\xef\xbf\xbe", 40, "\"\\xef\\xbf\\xbe\""},
      {"noncharacter U+FDD0", "\xef\xb7\x90", 40, "\"\\xef\\xb7\\x90\""},
      {"replacement character, U+FFFD", "\xef\xbf\xbd", 40, "\"\xef\xbf\xbd\""},
      {"a cut at a character's end", "a\xc3\xa3", 3, "\"a\xc3\xa3\""},
      {"a cut in a two-byte character", "a\xc3\xa3", 2, "\"a...\""},
      {"a cut in an emoji", "ab\xf0\x9f\x9a\x80", 5, "\"ab...\""},
      {"a cut after an invalid byte", "\xff\xc3\xa3", 1, "\"\\xff...\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(quoted_text(c.text, c.max_bytes), c.quoted);
  }
}

}  // namespace
}  // namespace cpstab::test
