// The two result files over the fake operating system.
#include "io/result_files.h"

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "edge_test.h"

namespace cpstab::test {
namespace {

TEST_F(Edge, ResultFilesAreWrittenInOrderAndAFailureStopsThere) {
  StabilityResults results;
  results.XCP = 47.36458689397623;
  // The sign of zero must survive the formatting: the text expected is "-0", not "0".
  results.SM = -0.0;
  EXPECT_FALSE(write_result_files(results));
  EXPECT_EQ(fake_os().files, (std::map<std::string, std::string>{
                                 {"resposta.txt", "47.36458689397623\n"},
                                 {"resposta1.txt", "-0\n"}}));
  // The map above sorts its files by name and so cannot show their order; the renames do.
  EXPECT_EQ(renames(), (std::vector<std::string>{
                           "rename .resposta.txt.42-00c0ffee.tmp resposta.txt",
                           "rename .resposta1.txt.42-00c0ffee.tmp "
                           "resposta1.txt"}));

  fake_os() = FakeOs{};
  // A name of this kind gets no temporary file: the write goes straight to it and fails before the
  // file is opened.
  fake_os().kinds["resposta.txt"] = OsFileKind::other;
  fake_os().write_results["resposta.txt"] = {false, EISDIR};
  const Error error = write_result_files(results);
  EXPECT_EQ(error.problem, Problem::cannot_create);
  EXPECT_STREQ(error.file, "resposta.txt");
  // The whole list of calls is compared, so any look at resposta1.txt after the failure would
  // show.
  EXPECT_EQ(fake_os().calls, (std::vector<std::string>{"look at resposta.txt",
                                                       "write resposta.txt"}));
}

}  // namespace
}  // namespace cpstab::test
