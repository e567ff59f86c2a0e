// cpstab-sweep end to end: the table, the stretches, the plot and the
// usage of whole runs.
#include "end_to_end.h"

namespace cpstab::end_to_end {
namespace {

// cpstab-sweep: the same reader and calculation, a table of designs on
// standard output, and no result file.
class SweepEndToEnd : public EndToEnd {
 protected:
  Outcome run_sweep(std::vector<std::string> arguments,
                    const char* stdout_path = nullptr) {
    RunOptions options;
    options.program = Program::sweep;
    options.arguments = std::move(arguments);
    options.stdout_path = stdout_path;
    return run_program(options);
  }

  // The names in the run directory.
  std::vector<std::string> names() {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }
};

// The rows from tests/checks/barrowman_reference.py; each line ends in CR LF on
// every system, as RFC 4180 has it.
constexpr const char* kSweepOfS =
    "S,CNF,XF,KFB,CNR,XCP,SM,verdict\r\n"
    "2,1.1826898006382034,53.77777777777778,1.5,3.774034700957305,"
    "27.76965561327891,-1.8075860966802724,unstable\r\n"
    "7,14.487950057817992,53.77777777777778,1.2222222222222223,"
    "19.70749451511088,48.79715705603692,3.4492892640092307,stable\r\n"
    "12,42.57683282297532,53.77777777777778,1.1428571428571428,"
    "50.65923751197179,51.84021297466839,4.210053243667097,overstable\r\n";

// The same sweep with L following each fin, and D with DMAX following.
constexpr const char* kSweepOfSWithItsL =
    "S,L,CNF,XF,KFB,CNR,XCP,SM,verdict\r\n"
    "2,3.605551275463989,1.3846153846153844,53.77777777777778,1.5,"
    "4.076923076923077,29.70188679245283,-1.3245283018867928,unstable\r\n"
    "7,7.615773105863909,14.04873822621726,53.77777777777778,"
    "1.2222222222222223,19.170680054265542,48.657690473743116,"
    "3.414422618435779,stable\r\n"
    "12,12.36931687685298,32.8139029476742,53.77777777777778,"
    "1.1428571428571428,39.50160336877051,51.292927868288885,"
    "4.073231967072221,overstable\r\n";
constexpr const char* kSweepOfDWithDmax =
    "D,DMAX,CNF,XF,KFB,CNR,XCP,SM,verdict\r\n"
    "2,2,42.57683282297532,53.77777777777778,1.1428571428571428,"
    "50.65923751197179,51.84021297466839,8.420106487334195,overstable\r\n"
    "4,4,10.64420820574383,53.77777777777778,1.25,15.305260257179787,"
    "47.36458689397623,3.0911467234940577,stable\r\n"
    "6,6,4.730759202552814,53.77777777777778,1.3333333333333333,"
    "8.307678936737084,41.962738185731745,1.160456364288624,stable\r\n";

TEST_F(SweepEndToEnd, PrintsTheTableAndTheStretchesAndWritesNoFile) {
  write("dadoscp.txt", kExampleData);
  write("resposta.txt", "old\n");
  write("resposta1.txt", "old1\n");
  const Outcome run = run_sweep({"--as-written", "S", "2", "12", "3"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kSweepOfS);
  EXPECT_EQ(run.err,
            native("cpstab-sweep: S from 2 to below 2.773 makes "
                   "the rocket unstable, with SM below 0\n"
                   "cpstab-sweep: S from 2.774 to below "
                   "3.383 leaves the margin marginal, from 0 to "
                   "below 1 caliber\n"
                   "cpstab-sweep: S from 3.384 to 4.268 "
                   "keeps the margin between 1 and 2 calibers, the usual aim\n"
                   "cpstab-sweep: S above 4.269 to 9.819 "
                   "keeps the margin stable, above 2 and up to 4 calibers\n"
                   "cpstab-sweep: S above 9.82 to 12 makes the "
                   "rocket overstable, with SM above 4\n"));
  EXPECT_EQ(result("resposta.txt"), "old\n");
  EXPECT_EQ(result("resposta1.txt"), "old1\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"dadoscp.txt", "resposta.txt",
                                               "resposta1.txt"}));
}

// A fin length changed keeps the fin one fin: L is its mid-chord line, and
// the row says it; DMAX, the diameter written again, follows D.
TEST_F(SweepEndToEnd, TheFinStaysOneFinAndDmaxFollowsD) {
  write("dadoscp.txt", kExampleData);
  const Outcome fin = run_sweep({"S", "2", "12", "3"});
  EXPECT_EQ(fin.status, 0);
  EXPECT_EQ(fin.out, kSweepOfSWithItsL);
  EXPECT_EQ(fin.err.rfind(native("cpstab-sweep: L follows the fin: each "
                                 "design's L is its fin's mid-chord line"),
                          0),
            0u)
      << fin.err;
  const Outcome body = run_sweep({"D", "2", "6", "3"});
  EXPECT_EQ(body.out, kSweepOfDWithDmax);
  // An L of its own, far from the fin's line, sqrt(45), is said to be left.
  write("dadoscp.txt", "10\n2 3\n8 4 6 5 12 50 4 35 4\n");
  const Outcome measured = run_sweep({"B", "0", "8", "3"});
  EXPECT_NE(measured.err.find("the data file's L = 12 is more than 10 % off "
                              "its fin's mid-chord line, 6.708"),
            std::string::npos)
      << measured.err;
}

// Each row's XCP and SM are the texts of cpstab's result files for a data
// file that holds the row's values, the L that followed the fin among them.
TEST_F(SweepEndToEnd, RowsWithTheirLAreWhatCpstabWrites) {
  write("dadoscp.txt", kExampleData);
  const Outcome sweep = run_sweep({"M", "-3", "9", "4", "S", "2", "12", "3"});
  ASSERT_EQ(sweep.status, 0) << sweep.err;
  std::istringstream rows(sweep.out);
  std::string row;
  std::getline(rows, row);
  EXPECT_EQ(row, "M,S,L,CNF,XF,KFB,CNR,XCP,SM,verdict\r");
  int count = 0;
  for (; std::getline(rows, row); ++count) {
    SCOPED_TRACE(row);
    std::vector<std::string> cells;
    std::istringstream in(row.substr(0, row.size() - 1));
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    ASSERT_EQ(cells.size(), 10u);
    write("dadoscp.txt", "10\n2 3\n8 4 " + cells[1] + " " + cells[0] + " " +
                             cells[2] + " 50 4 35 4\n");
    ASSERT_EQ(run_program().status, 0);
    EXPECT_EQ(result("resposta.txt"), line(cells[7]));
    EXPECT_EQ(result("resposta1.txt"), line(cells[8]));
  }
  EXPECT_EQ(count, 12);
}

// Each row's XCP and SM are the texts of cpstab's result files for a data
// file that holds the row's values: two fields of positions, and a fin's
// S with its L swept too, which L then does not follow.
TEST_F(SweepEndToEnd, RowsHoldWhatCpstabWritesForTheSameDesign) {
  struct Case {
    std::vector<std::string> arguments;
    const char* header;
    // The data file's text before, between and after the two values.
    const char* before;
    const char* between;
    const char* after;
  };
  const Case cases[] = {
      {{"YFO", "40.1", "60.7", "4", "CG", "30", "45", "3"},
       "YFO,CG,CNF,XF,KFB,CNR,XCP,SM,verdict\r",
       "10\n2 3\n8 4 6 5 7 ",
       " 4 ",
       " 4\n"},
      {{"S", "2", "12", "4", "L", "4", "10", "3"},
       "S,L,CNF,XF,KFB,CNR,XCP,SM,verdict\r",
       "10\n2 3\n8 4 ",
       " 5 ",
       " 50 4 35 4\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    write("dadoscp.txt", kExampleData);
    const Outcome sweep = run_sweep(c.arguments);
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    std::istringstream rows(sweep.out);
    std::string row;
    std::getline(rows, row);
    EXPECT_EQ(row, c.header);
    int count = 0;
    for (; std::getline(rows, row); ++count) {
      SCOPED_TRACE(row);
      std::vector<std::string> cells;
      std::istringstream in(row.substr(0, row.size() - 1));
      for (std::string cell; std::getline(in, cell, ',');)
        cells.push_back(cell);
      ASSERT_EQ(cells.size(), 9u);
      write("dadoscp.txt",
            c.before + cells[0] + c.between + cells[1] + c.after);
      ASSERT_EQ(run_program().status, 0);
      EXPECT_EQ(result("resposta.txt"), line(cells[6]));
      EXPECT_EQ(result("resposta1.txt"), line(cells[7]));
    }
    EXPECT_EQ(count, 12);
  }
}

// A range whose span times an index is beyond the largest double keeps its
// values finite, in order and within it, and so do its stretches' bounds.
TEST_F(SweepEndToEnd, AHugeRangeStaysWithinItsBounds) {
  write("dadoscp.txt", kExampleData);
  const Outcome run = run_sweep({"S", "0", "1e308", "5"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::istringstream rows(run.out);
  std::vector<std::string> values;
  for (std::string row; std::getline(rows, row);)
    values.push_back(row.substr(0, row.find(',')));
  EXPECT_EQ(values, (std::vector<std::string>{"S", "0", "2.5e+307", "5e+307",
                                              "7.5e+307", "1e+308"}));
  EXPECT_EQ(run.err.find("Infinity"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(" to 1e+308 gives no verdict"), std::string::npos)
      << run.err;
}

// A bad use is told in one line with the usage, before the data file is
// read, and exits with 2.
TEST_F(SweepEndToEnd, BadUseGivesOneUsageLineAndStatusTwo) {
  write("dadoscp.txt", kExampleData);
  const struct {
    std::vector<std::string> arguments;
    const char* problem;
  } cases[] = {
      {{}, "no field to vary"},
      {{"S", "2", "12"},
       "FIELD FROM TO COUNT comes once, or twice for a grid; found 3 "
       "arguments after the options"},
      {{"X", "2", "12", "5"},
       "unknown field \"X\"; the fields are LL T N A B S M L YFO D CG DMAX"},
      {{"s", "2", "12", "5"}, "unknown field \"s\""},
      {{"S", "two", "12", "5"}, "S: FROM must be a number, found \"two\""},
      {{"S", "2", "nan", "5"},
       "S: TO must be a number, neither infinite nor undefined, found \"nan\""},
      {{"S", "2", "1e999", "5"}, "S: TO must be a number no larger"},
      {{"S", "2", "12", "1"}, "S: COUNT must be a whole number from 2 to "},
      {{"S", "2", "12", "5.0"}, "S: COUNT must be a whole number"},
      {{"S", "2", "12", "99999999999999999999999"},
       "S: COUNT must be a whole number from 2 to 9007199254740992, found"},
      {{"CG", "30", "40", "5", "CG", "35", "36", "2"},
       "CG is varied twice; a grid varies two different fields"},
      {{"N", "1.5", "4", "3"}, "N: FROM must be a whole number"},
      {{"N", "1", "8", "4"},
       "N takes whole numbers only, so COUNT - 1 must divide TO - FROM: 4 "
       "values from 1 to 8 would step by 7/3; 8 values step by 1"},
      {{"T", "1", "4", "4"}, "T: TO must be 1 (conical), 2 (ogive) or 3"},
      {{"CG", "-1e308", "1e308", "3"},
       "CG: the range from -1e+308 to 1e+308 is wider than the largest "
       "double"},
      {{"--svg"}, "--svg needs a file name"},
      {{"--svg", "a.svg", "S", "2", "12", "5", "CG", "30", "40", "3"},
       "--svg plots the margin against one field"},
      {{"--plot", "S", "2", "12", "5"}, "unknown option \"--plot\""},
      {{"--margin", "high"}, "--margin takes a number"},
      {{"--margin", "1.5", "S", "2", "12", "5"},
       "--margin takes at most one number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    const Outcome run = run_sweep(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    const std::string start = std::string("cpstab-sweep: ") + c.problem;
    EXPECT_EQ(run.err.rfind(start, 0), 0u) << run.err;
    const std::string end = native(
        "; usage: cpstab-sweep [--as-written] [--svg FILE] FIELD FROM TO "
        "COUNT [FIELD FROM TO COUNT], or cpstab-sweep [--as-written] "
        "--margin [SM]\n");
    ASSERT_GE(run.err.size(), end.size());
    EXPECT_EQ(run.err.substr(run.err.size() - end.size()), end);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    EXPECT_EQ(names(), std::vector<std::string>{"dadoscp.txt"});
  }
}

// A plot named after the data file, by another path or through a link, is a
// bad use: nothing is read or written, and the design stays.
TEST_F(SweepEndToEnd, APlotOverTheDataFileIsABadUse) {
  const struct {
    const char* plot;
    const char* link;  // a link of this name to the data file, if any
  } cases[] = {
      {"dadoscp.txt", nullptr},
      {"./dadoscp.txt", nullptr},
      {"../run/dadoscp.txt", nullptr},
      {"plot.svg", "plot.svg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plot);
    if (c.link && under_wine()) continue;  // no symbolic links of its own
    if (std::string(c.plot).rfind("..", 0) == 0 && under_wasi()) continue;
    write("dadoscp.txt", kExampleData);
    if (c.link) fs::create_symlink("dadoscp.txt", dir_ / c.link);
    const Outcome run = run_sweep({"--svg", c.plot, "S", "2", "12", "3"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              native(std::string("cpstab-sweep: --svg \"") + c.plot +
                     "\" is the data file dadoscp.txt (the same file, under "
                     "another name or through a link); give the plot a name "
                     "of its own; usage: cpstab-sweep [--as-written] [--svg "
                     "FILE] FIELD FROM TO COUNT [FIELD FROM TO COUNT], or "
                     "cpstab-sweep [--as-written] --margin [SM]\n"));
    EXPECT_EQ(result("dadoscp.txt"), kExampleData);
    std::vector<std::string> expected = {"dadoscp.txt"};
    if (c.link) expected.push_back(c.link);
    EXPECT_EQ(names(), expected);
    if (c.link) fs::remove(dir_ / c.link);
  }
}

TEST_F(SweepEndToEnd, BadDataFileGivesCpstabsDiagnostic) {
  for (const char* data : {"10\n2 3.5\n8 4 6 5 7 50 4 35 4\n", "10\n2 3\n"}) {
    SCOPED_TRACE(data);
    write("dadoscp.txt", data);
    const Outcome cpstab = run_program();
    const Outcome sweep = run_sweep({"S", "2", "12", "5"});
    EXPECT_EQ(sweep.status, 1);
    EXPECT_EQ(sweep.out, "");
    EXPECT_EQ(sweep.err, "cpstab-sweep: " + cpstab.err.substr(8));
  }
  fs::remove(dir_ / "dadoscp.txt");
  const Outcome missing = run_sweep({"--margin"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err.rfind("cpstab-sweep: cannot find dadoscp.txt", 0), 0u)
      << missing.err;
  EXPECT_TRUE(names().empty());
}

// Whether the table fills the buffer or fits in its last block, and for the
// usage asked for too: output lost is never a success.
TEST_F(SweepEndToEnd, OutputThatCannotBeWrittenIsAnError) {
  write("dadoscp.txt", kExampleData);
  for (const char* count : {"100000", "11"}) {
    SCOPED_TRACE(count);
    const Outcome run =
        run_sweep({"--as-written", "S", "2", "12", count}, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              native("cpstab-sweep: cannot write the report to standard "
                     "output: No space left on device\n"));
  }
  EXPECT_EQ(run_sweep({"--help"}, "/dev/full").status, 1);
}

// A reader slower than the program, on a pipe that refuses a write while it
// is full rather than waiting, gets every row.
TEST_F(SweepEndToEnd, WaitsForASlowReaderOfANonBlockingPipe) {
  write("dadoscp.txt", kExampleData);
  RunOptions options;
  options.program = Program::sweep;
  options.arguments = {"--as-written", "S", "2", "12", "100000"};
  options.nonblocking_stdout_pipe = true;
  const Outcome run = run_program(options);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 100001);
  const std::string last =
      "\r\n12,42.57683282297532,53.77777777777778,1.1428571428571428,"
      "50.65923751197179,51.84021297466839,4.210053243667097,overstable\r\n";
  ASSERT_GE(run.out.size(), last.size());
  EXPECT_EQ(run.out.substr(run.out.size() - last.size()), last);
}

// The README shows the plot of docs/sweep.svg; every build writes it again
// byte for byte. A plot that cannot be written fails after the table.
TEST_F(SweepEndToEnd, PlotsTheMarginAsTheReadmeShowsIt) {
  write("dadoscp.txt", kExampleData);
  const Outcome run = run_sweep({"--svg", "sweep.svg", "S", "2", "12", "101"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(result("sweep.svg"),
            contents(fs::path(CPSTAB_SOURCE_DIR) / "docs" / "sweep.svg"));
  EXPECT_EQ(names(), (std::vector<std::string>{"dadoscp.txt", "sweep.svg"}));

  fs::remove(dir_ / "sweep.svg");
  fs::create_directory(dir_ / "sweep.svg");
  const Outcome blocked =
      run_sweep({"--svg", "sweep.svg", "S", "2", "12", "3"});
  EXPECT_EQ(blocked.status, 1);
  EXPECT_EQ(blocked.out, kSweepOfSWithItsL);
  EXPECT_NE(blocked.err.find("cpstab-sweep: cannot create sweep.svg: "),
            std::string::npos)
      << blocked.err;
}

// A plot of the longest name a folder takes is replaced whole too, through
// a temporary name cut to fit, with no word of a write in place.
TEST_F(SweepEndToEnd, APlotOfTheLongestNameIsReplacedWhole) {
  write("dadoscp.txt", kExampleData);
  const std::string plot = std::string(251, 'p') + ".svg";
  write(plot, "an earlier plot");
  const ino_t earlier = file_number(dir_ / plot);
  const Outcome run = run_sweep({"--svg", plot, "S", "2", "12", "3"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
  EXPECT_NE(file_number(dir_ / plot), earlier) << "written in place";
  EXPECT_EQ(result(plot.c_str())->rfind("<?xml", 0), 0u);
  EXPECT_EQ(names(), (std::vector<std::string>{"dadoscp.txt", plot}));
}

// A plot named by an absolute path is written there; a WebAssembly sandbox,
// which reaches the working directory alone, refuses it rather than write
// it under the working directory.
TEST_F(SweepEndToEnd, APlotNamedByAnAbsolutePathIsWrittenThereOrRefused) {
  write("dadoscp.txt", kExampleData);
  fs::create_directory(base_ / "plots");
  for (const fs::path& plot : {base_ / "p.svg", base_ / "plots" / "q.svg"}) {
    SCOPED_TRACE(plot.string());
    const Outcome run = run_sweep(
        {"--as-written", "--svg", plot.string(), "S", "2", "12", "3"});
    EXPECT_EQ(run.out, kSweepOfS);
    EXPECT_EQ(names(), (std::vector<std::string>{"dadoscp.txt"}));
    if (under_wasi()) {
      EXPECT_EQ(run.status, 1);
      const std::string refusal = "\ncpstab-sweep: cannot create " +
                                  plot.string() +
                                  ": Capabilities insufficient\n";
      // After the stretches, which the table's run tells first.
      ASSERT_GE(run.err.size(), refusal.size());
      EXPECT_EQ(run.err.substr(run.err.size() - refusal.size()), refusal);
      EXPECT_FALSE(fs::exists(plot));
      continue;
    }
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(file_text(plot)->rfind("<?xml", 0), 0u);
  }
}

TEST_F(SweepEndToEnd, HelpPrintsTheUsage) {
  const Outcome run = run_sweep({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            native("usage: cpstab-sweep [--as-written] [--svg FILE] FIELD "
                   "FROM TO COUNT [FIELD FROM TO COUNT], or cpstab-sweep "
                   "[--as-written] --margin [SM]\n"));
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace cpstab::end_to_end
