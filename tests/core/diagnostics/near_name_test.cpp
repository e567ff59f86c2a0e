/*
 * Checks how a file name is judged to be a near miss of the wanted one, and which near miss is
 * kept from a whole listing. name_likeness classes a single name; keep_nearer is called once for
 * each name and updates a NearName that starts out empty. That object carries the best match from
 * call to call, so each listing needs a new one. The names are made up in memory, and no directory
 * is read.
 */
#include "diagnostics/near_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace cpstab::test {
namespace {

struct LikenessCase {
  const char* name;
  NameLikeness likeness;
};

// Many rows sit on either side of a limit. A copy's number may have three digits (999) but not
// four, with one blank or none before the bracket. One swap of neighbours counts even across the
// dot, as in "dadoscpt.xt", but "dadopsc.txt" differs in three places and is no single swap. The
// exact name is none, as it is not a near miss.
const LikenessCase kLikenesses[] = {
    {"dadoscp.txt", NameLikeness::none},
    {"Dadoscp.txt", NameLikeness::other_case},
    {"dadoscp.TXT", NameLikeness::other_case},
    {"DADOSCP.TXT", NameLikeness::other_case},
    {"dadoscp.txt.txt", NameLikeness::extension_twice},
    {"Dadoscp.TXT.txt", NameLikeness::extension_twice},
    {"dadoscp.txt.rtf", NameLikeness::none},
    {"dadoscp.txt.tx", NameLikeness::none},
    {"dadoscp", NameLikeness::no_extension},
    {"DadosCP", NameLikeness::no_extension},
    {"dadoscp.", NameLikeness::none},
    {"dadosc", NameLikeness::none},
    {"dadoscp (1).txt", NameLikeness::numbered_copy},
    {"dadoscp(2).txt", NameLikeness::numbered_copy},
    {"Dadoscp (999).TXT", NameLikeness::numbered_copy},
    {"dadoscp (1000).txt", NameLikeness::none},
    {"dadoscp ().txt", NameLikeness::none},
    {"dadoscp (x).txt", NameLikeness::none},
    {"dadoscp  (1).txt", NameLikeness::none},
    {"dadoscp (1", NameLikeness::none},
    {"dadoscp (1)", NameLikeness::none},
    {"dadoscp (1).txt.txt", NameLikeness::none},
    {"dadoscp 1).txt", NameLikeness::none},
    {"dadospc.txt", NameLikeness::letters_swapped},
    {"adadscp.txt", NameLikeness::none},
    {"addoscp.txt", NameLikeness::letters_swapped},
    {"dadoscp.ttx", NameLikeness::letters_swapped},
    {"dadoscpt.xt", NameLikeness::letters_swapped},
    {"DADOSPC.txt", NameLikeness::letters_swapped},
    {"dadsocp.txt", NameLikeness::letters_swapped},
    {"ddaoscp.txt", NameLikeness::letters_swapped},
    {"qddoscp.txt", NameLikeness::none},
    {"dadoscp.xxt", NameLikeness::none},
    {"dadopsc.txt", NameLikeness::none},
    {"dadoscp.txx", NameLikeness::none},
    {"dadoscpx.txt", NameLikeness::none},
    {"resposta.txt", NameLikeness::none},
    {"", NameLikeness::none},
};

TEST(NearName, TellsHowANameComesCloseToTheDataFile) {
  for (const auto& c : kLikenesses) {
    SCOPED_TRACE(c.name);
    // The wanted name comes first, and the order matters: "dadoscp" lacks the extension of
    // "dadoscp.txt", but "rocket.txt" is not close to a wanted "rocket".
    EXPECT_EQ(name_likeness("dadoscp.txt", c.name), c.likeness);
  }
  // A name without an extension has neither a second one nor a copy's.
  EXPECT_EQ(name_likeness("rocket", "rocket.txt"), NameLikeness::none);
  EXPECT_EQ(name_likeness("rocket", "ROCKET"), NameLikeness::other_case);
  // Without an extension the number ends the name; "dadoscp (1)" in the table is none because its
  // .txt is missing.
  EXPECT_EQ(name_likeness("rocket", "rocket (1)"), NameLikeness::numbered_copy);
}

// The most telling likeness wins, then the name first in byte order,
// whatever order the directory lists its names in.
TEST(NearName, KeepsTheNearestWhateverTheOrder) {
  struct Case {
    std::vector<std::string> names;
    NameLikeness likeness;
    const char* nearest;
  };
  // Each row leaves out the winner of the one before, which fixes the ranking step by step. Ties
  // go by bytes: "DADOSCP.TXT" beats "Dadoscp.txt" because A (65) comes before a (97).
  const Case cases[] = {
      {{}, NameLikeness::none, ""},
      {{"notes.txt", "rocket.svg", "resposta.txt"}, NameLikeness::none, ""},
      {{"dadospc.txt", "dadoscp (2).txt", "dadoscp", "dadoscp.txt.txt",
        "DADOSCP.TXT", "Dadoscp.txt"},
       NameLikeness::other_case,
       "DADOSCP.TXT"},
      {{"dadospc.txt", "dadoscp (2).txt", "dadoscp", "dadoscp.txt.txt"},
       NameLikeness::extension_twice,
       "dadoscp.txt.txt"},
      {{"dadospc.txt", "dadoscp (2).txt", "dadoscp"},
       NameLikeness::no_extension,
       "dadoscp"},
      {{"dadospc.txt", "dadoscp (2).txt", "dadoscp (1).txt"},
       NameLikeness::numbered_copy,
       "dadoscp (1).txt"},
      {{"notes.txt", "dadospc.txt"},
       NameLikeness::letters_swapped,
       "dadospc.txt"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> names = c.names;
    // next_permutation stops after the last order, so only a sorted start visits them all: 720 for
    // the six names.
    std::sort(names.begin(), names.end());
    // The body runs before the check, so the empty listing is tested once too.
    do {
      SCOPED_TRACE(::testing::PrintToString(names));
      NearName nearest;
      for (const std::string& name : names)
        keep_nearer(nearest, "dadoscp.txt", name);
      EXPECT_EQ(nearest.likeness, c.likeness);
      EXPECT_EQ(nearest.name, c.nearest);
    } while (std::next_permutation(names.begin(), names.end()));
  }
}

// A folder of thousands of files: each name is looked at once, and the one
// near name is found wherever it stands.
TEST(NearName, FindsTheOneNearNameAmongThousands) {
  std::vector<std::string> names;
  for (int i = 0; i < 20000; ++i)
    names.push_back("dados" + std::to_string(i) + ".txt");
  for (const std::size_t at :
       {std::size_t{0}, std::size_t{12345}, names.size()}) {
    std::vector<std::string> listed = names;
    // The last position equals the size, which inserts at the end.
    listed.insert(listed.begin() + static_cast<long>(at), "dadoscp (3).txt");
    NearName nearest;
    for (const std::string& name : listed)
      keep_nearer(nearest, "dadoscp.txt", name);
    EXPECT_EQ(nearest.likeness, NameLikeness::numbered_copy);
    EXPECT_EQ(nearest.name, "dadoscp (3).txt");
  }
}

}  // namespace
}  // namespace cpstab::test
