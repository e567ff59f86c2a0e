// cpstab-draw end to end: the drawing of whole runs.
#include "end_to_end.h"

namespace cpstab::end_to_end {
namespace {

// cpstab-draw: the same reader, calculation and advice as cpstab, and a
// drawing instead of the report and the result files.
class DrawEndToEnd : public EndToEnd {
 protected:
  // Called without arguments, it runs the drawing program bare; the tests compare it with a plain
  // run_program(), whose messages begin with "cpstab: ".
  Outcome run_draw(std::vector<std::string> arguments = {}) {
    RunOptions options;
    options.program = Program::draw;
    options.arguments = std::move(arguments);
    return run_program(options);
  }
};

// The README shows the drawing of the worked example from docs/; every build
// must write it again byte for byte.
TEST_F(DrawEndToEnd, DrawsTheWorkedExampleAsTheReadmeShowsIt) {
  write("dadoscp.txt", kExampleData);
  // An earlier drawing is in place first, so the comparison below also shows that it was replaced
  // whole.
  write("rocket.svg", "an earlier drawing");
  // Neither argument has an effect: no usage is printed, and the drawing still goes to rocket.svg,
  // not to other.svg.
  const Outcome run = run_draw({"--help", "other.svg"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(result("rocket.svg"),
            contents(fs::path(CPSTAB_SOURCE_DIR) / "docs" / "rocket.svg"));
  EXPECT_FALSE(fs::exists(dir_ / "resposta.txt"));
  EXPECT_FALSE(fs::exists(dir_ / "resposta1.txt"));
  EXPECT_FALSE(fs::exists(dir_ / "other.svg"));
  EXPECT_EQ(result("dadoscp.txt"), kExampleData);
}

TEST_F(DrawEndToEnd, GivesAdviceOnStandardErrorAsCpstabDoes) {
  // N is 0 here, a rocket without fins: the run succeeds but has advice to give.
  write("dadoscp.txt", "10\n2 0\n8 4 6 5 7 50 4 35 4\n");
  const Outcome draw = run_draw();
  const Outcome cpstab = run_program();
  EXPECT_EQ(draw.status, 0);
  EXPECT_EQ(draw.out, "");
  // Without this check, two empty texts would pass the comparison below.
  EXPECT_NE(draw.err, "");
  std::string expected = cpstab.err;
  // Each "cpstab: " of 8 characters becomes a prefix of 13, so a match at 0 resumes the search at
  // 13, just past the new text.
  for (std::size_t at = 0;
       (at = expected.find("cpstab: ", at)) != std::string::npos; at += 13)
    expected.replace(at, 8, "cpstab-draw: ");
  EXPECT_EQ(draw.err, expected);
  EXPECT_NE(result("rocket.svg"), std::nullopt);
}

TEST_F(DrawEndToEnd, BadDataFileGivesCpstabsDiagnosticAndNoDrawing) {
  // The first text has a fraction for N; the second ends after three of the twelve values.
  for (const char* data : {"10\n2 3.5\n8 4 6 5 7 50 4 35 4\n", "10\n2 3\n"}) {
    SCOPED_TRACE(data);
    write("dadoscp.txt", data);
    const Outcome cpstab = run_program();
    // The order matters: the pass without a drawing must come before the one that writes it.
    for (const bool earlier : {false, true}) {
      if (earlier) write("rocket.svg", "an earlier drawing");
      const Outcome draw = run_draw();
      EXPECT_EQ(draw.status, 1);
      EXPECT_EQ(draw.out, "");
      // Dropping the first 8 characters takes off "cpstab: ", so the rest must agree to the
      // letter.
      EXPECT_EQ(draw.err, "cpstab-draw: " + cpstab.err.substr(8));
      EXPECT_EQ(result("rocket.svg"),
                earlier ? std::optional<std::string>("an earlier drawing")
                        : std::nullopt);
    }
    // Clears the second pass's drawing, so that the next text, and the missing-file run after the
    // loop, start without one.
    fs::remove(dir_ / "rocket.svg");
  }
  fs::remove(dir_ / "dadoscp.txt");
  const Outcome missing = run_draw();
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err.rfind("cpstab-draw: cannot find dadoscp.txt", 0), 0u)
      << missing.err;
  EXPECT_FALSE(fs::exists(dir_ / "rocket.svg"));
}

// A drawing that would land on the data file, through a link, is refused and
// writes nothing.
TEST_F(DrawEndToEnd, ADrawingThatIsTheDataFileIsRefused) {
  if (under_wine()) GTEST_SKIP() << "Wine has no symbolic links of its own";
  write("dadoscp.txt", kExampleData);
  // The relative target is resolved from the link's own folder, so it names the data file in dir_.
  fs::create_symlink("dadoscp.txt", dir_ / "rocket.svg");
  const Outcome run = run_draw();
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            native("cpstab-draw: rocket.svg is the data file dadoscp.txt (the "
                   "same file, under another name or through a link); nothing "
                   "was written: make rocket.svg a file of its own\n"));
  EXPECT_EQ(result("dadoscp.txt"), kExampleData);
  // The link must not have been replaced by a regular file either.
  EXPECT_TRUE(fs::is_symlink(dir_ / "rocket.svg"));
}

TEST_F(DrawEndToEnd, UnwritableDrawingIsAFailureThatLeavesLinksAlone) {
  write("dadoscp.txt", kExampleData);
  fs::create_directory(dir_ / "rocket.svg");
  const Outcome directory = run_draw();
  expect_failure(directory, "cpstab-draw: cannot create rocket.svg: ");
  EXPECT_TRUE(fs::is_directory(dir_ / "rocket.svg"));

  fs::remove(dir_ / "rocket.svg");
  // Skipped only here, so the directory case above is still checked under WASI.
  if (under_wasi()) GTEST_SKIP() << "a WASI sandbox reaches no /dev/full";
  // The full device opens but refuses the data, hence "cannot write" below where the directory
  // gave "cannot create".
  fs::create_symlink(full_device(), dir_ / "rocket.svg");
  const Outcome full = run_draw();
  expect_failure(full,
                 "cpstab-draw: cannot write rocket.svg: No space "
                 "left on device; ");
  EXPECT_TRUE(fs::is_symlink(dir_ / "rocket.svg"));
  EXPECT_FALSE(fs::exists(dir_ / "resposta.txt"));
}

}  // namespace
}  // namespace cpstab::end_to_end
