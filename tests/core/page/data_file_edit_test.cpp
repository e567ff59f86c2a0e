/*
 * Checks that the places recorded while a data file is read can be used to quote its values,
 * replace them and write the file back. The helper placed() reads the same bytes twice, first for
 * the places and then for the whole text, and the tests cut the values out of that text at those
 * places. The editing tests change one value, compare the new text exactly, then read it again to
 * see that it gives the values asked for. The last tests turn text back into the bytes of its
 * encoding.
 */
#include "page/data_file_edit.h"

#include <string>
#include <string_view>

#include "test_support.h"

namespace cpstab::test {
namespace {

using namespace std::string_view_literals;

// The text as the reader reads it, and where its values stood.
struct Placed {
  // UTF-8 without the byte-order mark, whatever the encoding of the bytes. The offsets in places
  // count bytes of this text, not of the file.
  std::string text;
  ValuePlaces places{};
};

// Failures are recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value; after a failed read the result is still returned, perhaps with places not filled in.
Placed placed(std::string_view bytes) {
  static TextInput input;
  Placed result;
  ReaderNotes notes;
  MemoryText memory = memory_text(bytes);
  start_input(input, memory_source(memory), kDataFileName);
  const Result<RocketData> read = read_rocket_data(input, notes, result.places);
  EXPECT_TRUE(read) << describe(read.error);
  // The first read has used up its source, so the second pass starts the shared input again on a
  // fresh one over the same bytes.
  MemoryText again = memory_text(bytes);
  start_input(input, memory_source(again), kDataFileName);
  const Error error = all_text(input, result.text);
  EXPECT_FALSE(error) << describe(error);
  return result;
}

// Each field's value as its place shows it in the text.
std::vector<std::string> texts_at_places(const Placed& file) {
  // Each text is a string of its own, so the result may outlive the temporary Placed that some
  // tests pass in.
  std::vector<std::string> texts;
  for (const ValuePlace& place : file.places)
    texts.emplace_back(value_text_at(file.text, place));
  return texts;
}

std::string utf16_le(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  // Low byte first: the rocket U+1F680 is the units D83D DE80 and becomes the bytes 3D D8 80 DE.
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

const std::vector<std::string> kExampleTexts = {
    "10", "2", "3", "8", "4", "6", "5", "7", "50", "4", "35", "4"};

TEST(ValuePlaces, SayWhereEachValueStood) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> texts;
  };
  // Beyond two of the input's 64 KiB buffers.
  const std::string far_note(140000, 'x');
  // In the last case the read of LL takes one value and drops the second 10 of "2*10"; "2*3" fills
  // T and N, "3*4.0" fills A, B and S, and "2*4" fills D and CG.
  const Case cases[] = {
      {"the worked example", "10\n2 3\n8 4 6 5 7 50 4 35 4\n", kExampleTexts},
      {"notes, commas and a slash",
       "10 nose\n2,3 shape\n8, 4 ,6 5\t7 50 4 35 4/ fins\n", kExampleTexts},
      {"values in the file's own forms",
       "+1.2D1\n02 3\n8. .5 6e0 5 7 50 4 -inf NaN\n",
       {"+1.2D1", "02", "3", "8.", ".5", "6e0", "5", "7", "50", "4", "-inf",
        "NaN"}},
      {"a UTF-8 byte-order mark, which the text leaves out",
       "\xEF\xBB\xBF"
       "10\n2 3\n8 4 6 5 7 50 4 35 4\n",
       kExampleTexts},
      {"values beyond the first buffer of the input",
       "10 " + far_note + "\n2 3 " + far_note + "\n\n8 4 6 5 7 50 4 35 4\n",
       kExampleTexts},
      {"repeat counts: each value after its count",
       "2*10\n2*3\n3*4.0 5 7 50 2*4 4\n",
       {"10", "3", "3", "4.0", "4.0", "4.0", "5", "7", "50", "4", "4", "4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(texts_at_places(placed(c.bytes)), c.texts);
  }
}

TEST(ValuePlaces, PlaceTheValuesOfUtf16TextInItsUtf8) {
  const Placed file = placed(utf16_le(
      u"10 c\u00f4ne \U0001F680\r\n2 3\r\n8 4 6 5 7 50 4 35 4 \u2192\r\n"));
  EXPECT_EQ(texts_at_places(file), kExampleTexts);
  // The 13 bytes are 4 for "10 c", 2 for the accented letter, 3 for "ne " and 4 for the rocket, so
  // later values stand at other offsets than in the UTF-16.
  EXPECT_EQ(file.text.substr(0, 13), "10 c\xc3\xb4ne \xf0\x9f\x9a\x80");
}

TEST(ValuePlaces, GiveARepeatCountOnePlaceForTheFieldsItFills) {
  const Placed file = placed("10\n2 3\n3*4.0 5 7 50 4 35 4\n");
  // The first two lines take bytes 0 to 6, so "3*4.0" starts at 7, its value at 9 after "3*", and
  // the next value at 13.
  EXPECT_EQ(file.places[3].offset, 7u);
  EXPECT_EQ(file.places[3].size, 5u);
  EXPECT_EQ(file.places[3].value_offset, 9u);
  EXPECT_EQ(file.places[5].offset, file.places[3].offset);
  EXPECT_EQ(file.places[6].offset, 13u);
}

// The list must hold at least kFieldCount texts, in field order.
ValueTexts texts_of(const std::vector<std::string>& texts) {
  ValueTexts all;
  for (std::size_t i = 0; i < kFieldCount; ++i) all[i] = texts[i];
  return all;
}

TEST(DataFileEdit, WritesANewFileALineForEachRead) {
  EXPECT_EQ(new_data_file(texts_of(kExampleTexts)),
            "10\n2 3\n8 4 6 5 7 50 4 35 4\n");
}

TEST(DataFileEdit, WritesTheValuesAnewAndKeepsEverythingElse) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t field;
    const char* value;
    std::string edited;
  };
  const Case cases[] = {
      {"unchanged, byte for byte",
       "10 a\r\n2 3 \n\n8 4 6 5 7 50 4 35 4 x\r\n# end", 0, "10",
       "10 a\r\n2 3 \n\n8 4 6 5 7 50 4 35 4 x\r\n# end"},
      {"notes and comment lines kept",
       "10 nose\n2 3\n8 4 6 5 7 50 4 35 4\n# fins\n# of balsa\n", 0, "12.5",
       "12.5 nose\n2 3\n8 4 6 5 7 50 4 35 4\n# fins\n# of balsa\n"},
      {"line ends of CR, blank and LF kept",
       "10\r \n2 3\r \n8 4 6 5 7 50 4 35 4\r \n", 10, "41.5",
       "10\r \n2 3\r \n8 4 6 5 7 50 4 41.5 4\r \n"},
      {"a longer value before the last", "10\n2 3\n8 4 6 5 7 50 4 35 4", 11,
       "4.125", "10\n2 3\n8 4 6 5 7 50 4 35 4.125"},
      {"commas and a slash kept", "10\n2,3\n8,4,6,5,7,50,4,35,4/ end\n", 8,
       "55", "10\n2,3\n8,4,6,5,7,55,4,35,4/ end\n"},
      {"a repeat count kept while its values stay",
       "10\n2 3\n3*4.0 5 7 50 4 35 4\n", 6, "6",
       "10\n2 3\n3*4.0 6 7 50 4 35 4\n"},
      {"a repeat count written out once one of its values changes",
       "10\n2 3\n3*4.0 5 7 50 4 35 4 cm\n", 4, "2",
       "10\n2 3\n4.0 2 4.0 5 7 50 4 35 4 cm\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Placed file = placed(c.text);
    // Starting from the file's own texts leaves one field different from what the file holds.
    std::vector<std::string> texts = texts_at_places(file);
    texts[c.field] = c.value;
    const std::string edited =
        with_values(file.text, file.places, texts_of(texts));
    EXPECT_EQ(edited, c.edited);
    // The edited text reads as the values given.
    EXPECT_EQ(texts_at_places(placed(edited)), texts);
  }
}

TEST(DataFileEdit, GivesBackTheBytesOfUtf16TextAndOfAUtf8Mark) {
  const std::string utf16 =
      utf16_le(u"10 c\u00f4ne \U0001F680\r\n2 3\r\n8 4 6 5 7 50 4 35 4\r\n");
  const Placed file = placed(utf16);
  // The flag is false, yet the UTF-16 mark comes back: the flag matters for the UTF-8 mark, as the
  // last two checks show.
  EXPECT_EQ(file_bytes(file.text, TextEncoding::utf16_le, false), utf16);
  // Big-endian, with a half of a surrogate pair alone.
  std::string big = "\xFE\xFF";
  // The sv suffix keeps the literal's closing null out of the loop. The lone D800 must survive the
  // way into the text and back.
  for (const char16_t unit : u"10 \xD800 x\n2 3\n8 4 6 5 7 50 4 35 4\n"sv) {
    big += static_cast<char>(unit >> 8);
    big += static_cast<char>(unit & 0xFF);
  }
  EXPECT_EQ(file_bytes(placed(big).text, TextEncoding::utf16_be, false), big);
  EXPECT_EQ(file_bytes("10\n", TextEncoding::bytes, true),
            "\xEF\xBB\xBF"
            "10\n");
  EXPECT_EQ(file_bytes("10\n", TextEncoding::bytes, false), "10\n");
}

TEST(DataFileEdit, SaysWhenTheTextEndsInTheMiddleOfAUtf16Character) {
  static TextInput input;
  // The added byte is half of a 16-bit unit, so the error comes after all the whole characters
  // have been given.
  const std::string cut = utf16_le(u"10\n2 3\n8 4 6 5 7 50 4 35 4\n") + "x";
  MemoryText memory = memory_text(cut);
  start_input(input, memory_source(memory), kDataFileName);
  std::string text;
  const Error error = all_text(input, text);
  EXPECT_EQ(error.problem, Problem::utf16_cut);
  EXPECT_EQ(text, "10\n2 3\n8 4 6 5 7 50 4 35 4\n");
}

}  // namespace
}  // namespace cpstab::test
