/*
 * Pins the exact text quoted_text and printable_text give for control bytes, quotes, backslashes
 * and overlong input.
 */
#include "safe_text.h"

#include "test_support.h"

namespace cpstab::test {
namespace {

TEST(QuotedText, EscapesWhatATerminalWouldActOnAndCutsLongText) {
  EXPECT_EQ(quoted_text("abc"), "\"abc\"");
  EXPECT_EQ(quoted_text("a\tb\r\n"), "\"a\\tb\\r\\n\"");
  EXPECT_EQ(quoted_text("\x1b]0;x\x07\x9b"), "\"\\x1b]0;x\\x07\\x9b\"");
  EXPECT_EQ(quoted_text("say \"\\\""), "\"say \\\"\\\\\\\"\"");
  // The explicit length keeps the NUL from ending the text.
  EXPECT_EQ(quoted_text(std::string_view("\0", 1)), "\"\\x00\"");
  EXPECT_EQ(quoted_text("abcdef", 4), "\"abcd...\"");
  // Unlike quoted_text, printable_text leaves backslashes single and adds no quotes.
  EXPECT_EQ(printable_text("C:\\rockets\\\x1b", 40), "C:\\rockets\\\\x1b");
}

}  // namespace
}  // namespace cpstab::test
