// The headless driver on bad input: every bad line stops the run with exit 2 and a message
// naming the line, input quoted back escaped and cut, and a line past the bound never read whole.
#include <gtest/gtest.h>

#include "tests/driver/DriverFixture.h"

namespace {

using namespace driver_testing;

struct BadLine {
  const char* name;
  const char* script;
  const char* message;  // a fragment of the error
};

class DriverBadInput : public DriverTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(DriverBadInput, StopsWithExitTwoNamingTheLine) {
  Outcome r = run(std::string("frames 1\n") + GetParam().script + "\ndump\n");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("script.txt:2: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty()) << "nothing runs after the bad line";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DriverBadInput,
    ::testing::Values(
        BadLine{"unknown_command", "jump 3", "unknown command \"jump\""},
        BadLine{"frames_negative", "frames -1", "frames: N"},
        BadLine{"frames_not_a_number", "frames dos", "frames: N"},
        BadLine{"frames_extra", "frames 1 2", "unexpected"},
        BadLine{"wait_not_a_number", "wait pronto", "wait: S must be a number"},
        BadLine{"press_unknown", "press Nadie", "\"Nadie\" is not a shown button"},
        BadLine{"press_hidden", "press Panel", "\"Panel\" is not a shown button"},
        BadLine{"press_not_a_button", "press Menu", "\"Menu\" is not a shown button"},
        BadLine{"tap_unknown", "tap Nadie", "no object named \"Nadie\""},
        BadLine{"tapxy_missing_y", "tapxy 10", "tapxy: Y must be a number"},
        BadLine{"key_unknown", "key F1", "unknown key \"F1\""},
        BadLine{"call_unknown_object", "call Nadie Probe Ping", "no object named"},
        BadLine{"call_missing_component", "call Boton Probe Ping", "has no component \"Probe\""},
        BadLine{"call_unknown_operation", "call Menu Probe Volar", "has no operation \"Volar\""},
        BadLine{"call_without_operation", "call Menu Probe", "operation is missing"},
        BadLine{"hit_unknown", "hit Nadie", "no object named"},
        BadLine{"screenshot_without_renderer", "screenshot a.png", "no renderer"},
        // Bounds: a slip of the keyboard must not run for hours.
        BadLine{"frames_beyond_the_bound", "frames 99999999999999",
                "frames: N must be a whole number from 0 to 1000000, not \"99999999999999\""},
        BadLine{"frames_one_beyond_the_bound", "frames 1000001", "from 0 to 1000000"},
        BadLine{"wait_beyond_the_bound", "wait 1e300",
                "wait: S must be a number from 0 to 10000, not \"1e300\""},
        BadLine{"wait_just_beyond_the_bound", "wait 10000.5", "from 0 to 10000"},
        BadLine{"wait_negative", "wait -1", "from 0 to 10000"},
        BadLine{"wait_infinite", "wait inf", "from 0 to 10000"},
        BadLine{"tapxy_beyond_the_bound", "tapxy 1e300 -1e300",
                "tapxy: X must be a number from -1000000 to 1000000, not \"1e300\""},
        BadLine{"tapxy_y_beyond_the_bound", "tapxy 0 -1000001", "tapxy: Y must be a number"},
        BadLine{"dump_unknown_key", "dump record bogus",
                "dump: unknown key \"bogus\"; the keys are frame, time, record"},
        BadLine{"dump_key_in_capitals", "dump Record", "unknown key \"Record\""},
        // A command that takes no argument refuses one, whichever it is.
        BadLine{"buttons_with_an_argument", "buttons all", "buttons: unexpected \"all\""},
        BadLine{"objects_with_an_argument", "objects 2", "objects: unexpected \"2\""},
        BadLine{"restart_with_an_argument", "restart now", "restart: unexpected \"now\""},
        // A command's name is matched whole.
        BadLine{"command_name_prefix", "dum", "unknown command \"dum\""},
        BadLine{"command_name_longer", "dumps", "unknown command \"dumps\""}),
    testing_support::caseName<BadLine>);

// ---- input quoted back in messages ----

struct EchoCase {
  const char* name;
  std::string line;
  std::string shown;  // how the message quotes it
};

class DriverEcho : public DriverTest, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(DriverEcho, QuotesInputEscapedAndCutOnOneShortLine) {
  Outcome r = run(GetParam().line + "\n");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find(GetParam().shown), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  EXPECT_LT(r.err.size(), 300u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DriverEcho,
    ::testing::Values(
        EchoCase{"carriage_return", "fr\rames 1", "unknown command \"fr\\rames\""},
        EchoCase{"vertical_tab", "fr\vames 1", "unknown command \"fr\\x0bames\""},
        EchoCase{"nul", std::string("fra\0mes 1", 9), "unknown command \"fra\\x00mes\""},
        EchoCase{"escape_in_an_argument", "frames 1\x1b[2J", "not \"1\\x1b[2J\""},
        EchoCase{"long_name", "tap " + std::string(5000, 'x'),
                 "no object named \"" + std::string(80, 'x') + "…\" (4920 more bytes)"},
        EchoCase{"long_unexpected_rest", "quit " + std::string(60000, 'y'),
                 "quit: unexpected \"yyyy"}),
    testing_support::caseName<EchoCase>);

// ---- the longest line ----

// `size` bytes of 'a' with no line end, made as they are read, counting what was taken.
class EndlessLine : public std::streambuf {
 public:
  explicit EndlessLine(std::size_t size) : left_(size) {}
  std::size_t taken = 0;

 protected:
  int_type underflow() override {
    if (left_ == 0) return traits_type::eof();
    const std::size_t n = std::min(left_, sizeof chunk_);
    std::fill_n(chunk_, n, 'a');
    setg(chunk_, chunk_, chunk_ + n);
    left_ -= n;
    taken += n;
    return traits_type::to_int_type(chunk_[0]);
  }

 private:
  std::size_t left_;
  char chunk_[4096];
};

TEST_F(DriverTest, ALineBeyondTheBoundStopsTheRunWithoutBeingReadWhole) {
  std::ostringstream out, err;
  driver::Driver d({kScene, "prueba.json", folder.string()}, probeHooks(), out, err);
  EndlessLine endless(100u << 20);
  std::istream in(&endless);
  EXPECT_EQ(d.run(in, "script.txt"), 2);
  EXPECT_NE(err.str().find("script.txt:1: the line is longer than 65536 bytes; it starts \"aaaa"),
            std::string::npos)
      << err.str().substr(0, 300);
  EXPECT_LT(err.str().size(), 300u);
  EXPECT_LT(endless.taken, driver::kMaxLineBytes + 2 * 4096) << "read no further than the bound";
}

TEST_F(DriverTest, ALineOfTheLongestLengthRunsAndOneByteMoreIsABadLine) {
  const std::string head = "call Menu Probe Ping ";
  const std::string longest = head + std::string(driver::kMaxLineBytes - head.size(), 'z');
  Outcome r = run(longest + "\r\n" + "dump frame\n");
  ASSERT_EQ(r.code, 0) << r.err.substr(0, 300);
  EXPECT_EQ(r.out, "{\"frame\":1,\"time\":0.016666666666666666}\n");
  r = run("frames 1\n" + longest + "z\ndump\n");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("script.txt:2: the line is longer than 65536 bytes"), std::string::npos)
      << r.err.substr(0, 300);
  EXPECT_TRUE(r.out.empty());
}

}  // namespace
