// The data file read over the fake operating system: in small chunks, every
// failure of the system told, the file closed once, and a missing file
// looked for where it was looked for and under near names.
#include "io/data_file.h"

#include <cerrno>
#include <string>
#include <vector>

#include "edge_test.h"

namespace cpstab::test {
namespace {

// However the file comes in chunks, it reads the same. A UTF-16 file is
// read into the upper half of the buffer; one longer than that half whose
// first read brings a byte or two, as a pipe may, shows its byte-order mark
// only after more reads, which must not fill more than the half.
TEST_F(Edge, ReadsTheDataFileInChunksAndClosesItOnce) {
  const std::string long_utf16 =
      utf16_le(u"10 " + std::u16string(20000, u'x') +
               u"\r\n2 3\r\n8 4 6 5 7 50 4 35 4\r\n");
  const struct {
    const char* name;
    std::string data;
    std::size_t first_chunk;
    std::size_t chunk;
  } cases[] = {
      {"a byte a read", kExampleText, 0, 1},
      {"two bytes a read", kExampleText, 0, 2},
      {"three bytes a read", kExampleText, 0, 3},
      {"seven bytes a read", kExampleText, 0, 7},
      {"all in one read", kExampleText, 0, 1u << 20},
      {"a UTF-8 byte-order mark, two bytes a read",
       std::string("\xEF\xBB\xBF") + kExampleText, 0, 2},
      {"a UTF-8 byte-order mark, a byte a read",
       std::string("\xEF\xBB\xBF") + kExampleText, 0, 1},
      {"UTF-16 over 32 KiB, a byte first", long_utf16, 1, 1u << 20},
      {"UTF-16 over 32 KiB, two bytes first", long_utf16, 2, 1u << 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake_os() = FakeOs{};
    fake_os().data = c.data;
    fake_os().first_chunk = c.first_chunk;
    fake_os().chunk = c.chunk;
    const Result<RocketData> rocket = read();
    ASSERT_TRUE(rocket) << describe(rocket.error);
    EXPECT_EQ(rocket.value.LL, 10);
    EXPECT_EQ(rocket.value.N, 3);
    EXPECT_EQ(rocket.value.DMAX, 4);
    EXPECT_EQ(fake_os().calls.front(), "open dadoscp.txt");
    EXPECT_EQ(fake_os().calls.back(), "close");
  }
}

// Characters of three and four bytes of UTF-8, the four-byte one a
// surrogate pair whose halves come in two reads, stand whole and as
// themselves in the text found.
TEST_F(Edge, UnicodeTextSplitAcrossReadsIsShownWhole) {
  struct Case {
    std::u16string text;
    const char* found;
  };
  const Case cases[] = {
      {u"10\r\n2 3\r\n8 4 6 5 7 50 4 35 4\u20ac\r\n", "4\xe2\x82\xac"},
      {u"10\r\n2 3\r\n8 4 6 5 7 50 4 35 4\U0001F680\r\n", "4\xf0\x9f\x9a\x80"},
      {u"10\r\n2 3\r\n8 4 6 5 7 50 4 35 4\U0001F680x\r\n",
       "4\xf0\x9f\x9a\x80x"},
      // The first code points of two, three and four bytes (U+0080 is a
      // control, shown as its bytes), and the pairs D800 DC00, DBFF DC00
      // and DBFF DFFD (Python's str.encode).
      {u"10\r\n2 3\r\n8 4 6 5 7 50 4 35 4\u0080\r\n", "4\\xc2\\x80"},
      {u"10\r\n2 3\r\n8 4 6 5 7 50 4 35 4\u0800\r\n", "4\xe0\xa0\x80"},
      {u"10\r\n2 3\r\n8 4 6 5 7 50 4 35 4\U00010000\r\n", "4\xf0\x90\x80\x80"},
      {u"10\r\n2 3\r\n8 4 6 5 7 50 4 35 4\U0010FC00\r\n", "4\xf4\x8f\xb0\x80"},
      {u"10\r\n2 3\r\n8 4 6 5 7 50 4 35 4\U0010FFFD\r\n", "4\xf4\x8f\xbf\xbd"},
      // U+10FFFF, DBFF DFFF, is a noncharacter, shown as its bytes.
      {u"10\r\n2 3\r\n8 4 6 5 7 50 4 35 4\U0010FFFF\r\n",
       "4\\xf4\\x8f\\xbf\\xbf"},
  };
  for (const std::size_t chunk : {1u, 2u, 3u, 5u, 64u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(chunk);
      fake_os() = FakeOs{};
      fake_os().data = utf16_le(c.text);
      fake_os().chunk = chunk;
      const Result<RocketData> rocket = read();
      ASSERT_FALSE(rocket);
      EXPECT_EQ(describe(rocket.error),
                std::string("dadoscp.txt:3: DMAX (ninth value of the fin "
                            "line, not used) must be a number, found \"") +
                    c.found + "\"");
    }
  }
}

struct FailureCase {
  const char* name;
  std::string data;
  std::size_t fail_reads_from;
  int close_error;
  Problem problem;
  int system_error;
};

TEST_F(Edge, EveryFailureOfTheSystemIsToldAndTheFileClosed) {
  const FailureCase cases[] = {
      {"a failed close after the last value", kExampleText, std::string::npos,
       EIO, Problem::cannot_close, EIO},
      {"a failed close after a bad shape code",
       "10\n4 3\n8 4 6 5 7 50 4 35 4\n", std::string::npos, EIO,
       Problem::cannot_close, EIO},
      {"a bad shape code", "10\n4 3\n8 4 6 5 7 50 4 35 4\n", std::string::npos,
       0, Problem::bad_shape_code, 0},
      {"a failed read in the middle of a value", kExampleText, 12, 0,
       Problem::cannot_read, EIO},
      {"a failed read right after the last value",
       "10\n2 3\n8 4 6 5 7 50 4 35 4", 26, 0, Problem::cannot_read, EIO},
      {"a failed read and a failed close: the read is told", kExampleText, 6,
       EIO, Problem::cannot_read, EIO},
      // The failed read leaves half a character undecoded behind it.
      {"a failed read in UTF-16 text", utf16_le(u"10\r\n2 3\r\n"), 9, 0,
       Problem::cannot_read, EIO},
      {"a bad value and a failed close: the value is told", "x\n",
       std::string::npos, EIO, Problem::not_real, 0},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    fake_os() = FakeOs{};
    fake_os().data = c.data;
    fake_os().fail_reads_from = c.fail_reads_from;
    fake_os().close_error = c.close_error;
    const Result<RocketData> rocket = read();
    ASSERT_FALSE(rocket);
    EXPECT_EQ(rocket.error.problem, c.problem) << describe(rocket.error);
    EXPECT_EQ(rocket.error.system_error, c.system_error);
    EXPECT_STREQ(rocket.error.file, "dadoscp.txt");
    EXPECT_EQ(fake_os().open_files, 0);
    EXPECT_EQ(fake_os().calls.back(), "close");
  }
}

TEST_F(Edge, AMissingDataFileSaysWhereItWasLookedFor) {
  fake_os().data_exists = false;
  Result<RocketData> rocket = read();
  EXPECT_EQ(rocket.error.problem, Problem::missing_file);
  EXPECT_EQ(rocket.error.found, "/home/rocketeer");

  fake_os().directory_state = OsDirectory::unknown;
  rocket = read();
  EXPECT_EQ(rocket.error.problem, Problem::missing_file);
  EXPECT_EQ(rocket.error.found, "");

  fake_os().kinds["dadoscp.txt"] = OsFileKind::link_to_other;
  rocket = read();
  EXPECT_EQ(rocket.error.problem, Problem::dangling_link);
  EXPECT_EQ(rocket.error.found, "no-such-rocket.txt");

  fake_os().directory_state = OsDirectory::deleted;
  rocket = read();
  EXPECT_EQ(rocket.error.problem, Problem::working_directory_gone);
  EXPECT_EQ(fake_os().open_files, 0);
}

// A missing data file is looked for under near names with one listing of
// the working directory; no other file is opened, and none is renamed.
TEST_F(Edge, AMissingDataFileIsLookedForUnderNearNames) {
  struct Case {
    const char* name;
    std::vector<std::string> names;
    int list_error;
    NameLikeness likeness;
    const char* near_name;
  };
  const Case cases[] = {
      {"a doubled extension and a copy",
       {"notes.txt", "dadoscp (1).txt", "dadoscp.txt.txt"},
       0,
       NameLikeness::extension_twice,
       "dadoscp.txt.txt"},
      {"no near name",
       {"notes.txt", "resposta.txt"},
       0,
       NameLikeness::none,
       ""},
      {"a directory that cannot be listed to the end",
       {"dadoscp (1).txt"},
       EIO,
       NameLikeness::none,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake_os() = FakeOs{};
    fake_os().data_exists = false;
    fake_os().names = c.names;
    fake_os().list_error = c.list_error;
    const Result<RocketData> rocket = read();
    EXPECT_EQ(rocket.error.problem, Problem::missing_file);
    EXPECT_EQ(rocket.error.near_name, c.likeness);
    EXPECT_EQ(rocket.error.found,
              *c.near_name
                  ? "/home/rocketeer" + std::string(1, '\0') + c.near_name
                  : "/home/rocketeer");
    EXPECT_EQ(fake_os().calls,
              (std::vector<std::string>{"open dadoscp.txt",
                                        "list the working directory"}));
  }
  // Where the name is a link to nothing, or the directory is gone, that
  // is what is said, and nothing is listed.
  for (const bool link : {true, false}) {
    fake_os() = FakeOs{};
    fake_os().data_exists = false;
    fake_os().names = {"Dadoscp.txt"};
    if (link)
      fake_os().kinds["dadoscp.txt"] = OsFileKind::link_to_other;
    else
      fake_os().directory_state = OsDirectory::deleted;
    const Result<RocketData> rocket = read();
    EXPECT_EQ(rocket.error.near_name, NameLikeness::none);
    EXPECT_EQ(fake_os().calls, std::vector<std::string>{"open dadoscp.txt"});
  }
  // A directory whose own name is unknown is listed all the same.
  fake_os() = FakeOs{};
  fake_os().data_exists = false;
  fake_os().names = {"Dadoscp.txt"};
  fake_os().directory_state = OsDirectory::unknown;
  const Result<RocketData> rocket = read();
  EXPECT_EQ(describe(rocket.error),
            "cannot find dadoscp.txt in the working directory, which holds "
            "\"Dadoscp.txt\", whose name differs from it in upper and lower "
            "case: rename it to dadoscp.txt");
}

}  // namespace
}  // namespace cpstab::test
