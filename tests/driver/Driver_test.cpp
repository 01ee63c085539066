// The headless driver: its commands, what it prints and how it stops on bad input.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/driver/Driver.h"
#include "app/platform/DataFolderLock.h"
#include "tests/support/CaseName.h"
#include "tests/support/Probe.h"
#include "tests/support/ScratchFolder.h"

namespace {

using nlohmann::json;

// A menu with a button, a hidden panel with a button, and a label.
const char* kScene = R"({
  "scene": "Prueba",
  "objects": [
    {"name": "Menu", "rect": [0, 0, 540, 960], "image": {"rgba": [0, 0, 0, 1]},
     "components": [{"class": "Probe"}]},
    {"name": "Boton", "parent": "Menu", "rect": [100, 100, 200, 80],
     "label": {"text": "Hola"},
     "button": {"calls": [{"object": "Menu", "component": "Probe", "operation": "Ping", "argument": "x"},
                          {"object": "Panel", "setActive": true}]}},
    {"name": "Panel", "parent": "Menu", "rect": [0, 500, 540, 200], "shown": false,
     "image": {"rgba": [1, 0, 0, 1]},
     "button": {"calls": [{"object": "Panel", "setActive": false}], "back": true}}
  ]
})";

struct Outcome {
  int code;
  std::string out;
  std::string err;
  std::vector<json> lines() const {
    std::vector<json> parsed;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) parsed.push_back(json::parse(line));
    return parsed;
  }
};

driver::GameHooks probeHooks(int* resets = nullptr) {
  driver::GameHooks hooks;
  hooks.registerComponents = [](host::Registry& r) { testing_support::probeClass(r); };
  hooks.record = [] { return nlohmann::ordered_json{{"probe", true}}; };
  hooks.resetProcess = [resets] {
    if (resets) ++*resets;
  };
  return hooks;
}

Outcome runDriver(driver::Driver& d, std::istream& in, std::ostringstream& out,
                  std::ostringstream& err) {
  const int code = d.run(in, "script.txt");
  return {code, out.str(), err.str()};
}

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::journal().clear(); }

  Outcome run(const std::string& script, const char* scene = kScene) {
    std::ostringstream out, err;
    driver::Driver d({scene, "prueba.json", folder.string()}, probeHooks(&resets), out, err);
    std::istringstream in(script);
    return runDriver(d, in, out, err);
  }

  testing_support::ScratchFolder scratch;
  std::filesystem::path folder = scratch / "datos";  // not made yet: the driver makes it
  int resets = 0;
};

TEST_F(DriverTest, EachInputIsOneFrameAndDumpReportsTheScene) {
  Outcome r = run("# a comment\n\nframes 2\npress Boton\ndump\nquit\nframes 1000\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = r.lines();
  ASSERT_EQ(lines.size(), 1u);
  const json& d = lines[0];
  EXPECT_EQ(d["frame"], 3);
  EXPECT_NEAR(d["time"].get<double>(), 3.0 / 60, 1e-9);
  EXPECT_EQ(d["record"], (json{{"probe", true}}));
  EXPECT_EQ(d["shown"], (json{"Boton", "Menu", "Panel"}));
  EXPECT_EQ(d["labels"]["Boton"], "Hola");
  EXPECT_EQ(d["images"]["Panel"]["rgba"], (json{1, 0, 0, 1}));
  EXPECT_TRUE(std::filesystem::is_directory(folder)) << "the data folder is made when missing";
  EXPECT_EQ(testing_support::journal().back(), "Ping(x) Menu");
}

TEST_F(DriverTest, CallPassesTheRestOfTheLineAsTheArgumentSpacesAndAll) {
  Outcome r =
      run("call Menu Probe Ping hola mundo \ncall Menu Probe Ping\ncall Menu Probe Ping \n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto& j = testing_support::journal();
  ASSERT_GE(j.size(), 3u);
  std::vector<std::string> pings;
  for (const auto& line : j)
    if (line.starts_with("Ping")) pings.push_back(line);
  EXPECT_EQ(pings,
            (std::vector<std::string>{"Ping(hola mundo ) Menu", "Ping Menu", "Ping() Menu"}));
}

TEST_F(DriverTest, TapsAndKeysGoThroughHitTestingAndFocus) {
  Outcome r = run("tap Boton\nhit Boton\nhit Panel\nkey Escape\ndump\nbuttons\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = r.lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["receiver"], "Boton");
  EXPECT_EQ(lines[1]["receiver"], "Panel");
  EXPECT_FALSE(lines[2]["shown"].contains("Panel")) << "Escape pressed the back control";
  EXPECT_EQ(lines[3][0]["calls"], (json{"Menu/Probe.Ping(x)", "Panel/SetActive(true)"}));
}

TEST_F(DriverTest, RestartStartsOverFromProcessStartKeepingTheDataFolder) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "keep.txt") << "x";
  Outcome r = run("frames 5\nrestart\ndump\nobjects\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = r.lines();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(lines[0]["frame"], 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "keep.txt"));
  EXPECT_EQ(lines[1][1], (json{{"name", "Boton"},
                               {"parent", "Menu"},
                               {"self", true},
                               {"shown", true},
                               {"rect", {100, 100, 200, 80}},
                               {"components", json::array()}}));
}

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
        BadLine{"dump_key_in_capitals", "dump Record", "unknown key \"Record\""}),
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

// ---- dump KEY... ----

std::vector<std::string> keysOf(const std::string& line) {
  std::vector<std::string> keys;
  const nlohmann::ordered_json object = nlohmann::ordered_json::parse(line);
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TEST_F(DriverTest, DumpWithKeysPrintsOnlyThoseAfterFrameAndTime) {
  Outcome r = run("press Boton\ndump saves record\ndump labels shown labels\ndump frame\ndump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> lines;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  using Keys = std::vector<std::string>;
  EXPECT_EQ(keysOf(lines[0]), (Keys{"frame", "time", "record", "saves"})) << "in dump's order";
  EXPECT_EQ(keysOf(lines[1]), (Keys{"frame", "time", "shown", "labels"}));
  EXPECT_EQ(keysOf(lines[2]), (Keys{"frame", "time"}));
  EXPECT_EQ(keysOf(lines[3]),
            (Keys{"frame", "time", "record", "shown", "active", "labels", "spawned", "audio",
                  "animator", "images", "urls", "saves", "log"}));
  const json part = json::parse(lines[1]), whole = json::parse(lines[3]);
  EXPECT_EQ(part["labels"], whole["labels"]);
  EXPECT_EQ(part["shown"], whole["shown"]);
}

// Two objects of one name: dump keeps the name's first place and its last value, as it always
// has (the members are no longer gathered by ordered_json's operator[], which searched).
const char* kTwins = R"({
  "scene": "Gemelos",
  "objects": [
    {"name": "A", "label": {"text": "a"}},
    {"name": "Eco", "label": {"text": "uno"}, "image": {"rgba": [1, 0, 0, 1]},
     "animator": {"parameters": [{"name": "Z", "kind": "bool"}, {"name": "B", "kind": "trigger"}]}},
    {"name": "B", "label": {"text": "b"}},
    {"name": "Eco", "label": {"text": "dos"}, "image": {"rgba": [0, 1, 0, 1], "hit": false},
     "animator": {"parameters": [{"name": "Q", "kind": "trigger"}]}}
  ]
})";

TEST_F(DriverTest, DumpOfTwinNamesKeepsTheFirstPlaceAndTheLastValue) {
  Outcome r = run("dump labels images animator\n", kTwins);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\"frame\":0,\"time\":0.0,\"labels\":{\"A\":\"a\",\"Eco\":\"dos\",\"B\":\"b\"},"
            "\"animator\":{\"Eco\":{\"Q\":0}},"
            "\"images\":{\"Eco\":{\"rgba\":[0.0,1.0,0.0,1.0],\"hit\":false}}}\n");
}

// A name or text that is not UTF-8 (a data folder's name in a log line, say) must not stop
// the run: nlohmann refuses to print it, so such bytes come out as U+FFFD.
TEST_F(DriverTest, BytesThatAreNotUtf8ArePrintedAsReplacementCharacters) {
  driver::GameHooks hooks = probeHooks();
  hooks.record = [] { return nlohmann::ordered_json{{"nombre", std::string("a\xff")}}; };
  std::ostringstream out, err;
  driver::Driver d({kScene, "prueba.json", folder.string()}, hooks, out, err);
  std::istringstream in("dump record\n");
  const Outcome r = runDriver(d, in, out, err);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "{\"frame\":0,\"time\":0.0,\"record\":{\"nombre\":\"a\xef\xbf\xbd\"}}\n");
}

// ---- the data folder ----

TEST_F(DriverTest, HoldsTheDataFolderFromItsStartToItsEndRestartsIncluded) {
  const std::string dir = folder.string();
  std::ostringstream out, err;
  {
    driver::Driver d({kScene, "prueba.json", dir}, probeHooks(), out, err);
    {
      const auto other = platform::DataFolderLock::take(dir);
      EXPECT_EQ(other.state(), platform::DataFolderLock::State::InUse);
      EXPECT_EQ(other.holder(), static_cast<long>(::getpid()));
    }
    std::istringstream in("frames 1\nrestart\nframes 1\n");
    ASSERT_EQ(d.run(in, "script.txt"), 0) << err.str();
    EXPECT_EQ(platform::DataFolderLock::take(dir).state(), platform::DataFolderLock::State::InUse)
        << "a restart keeps the lock";
    try {
      driver::Driver second({kScene, "prueba.json", dir}, probeHooks(), out, err);
      ADD_FAILURE() << "a second driver started on the same folder";
    } catch (const driver::StartFailure& e) {
      EXPECT_EQ(e.code, 3);
      EXPECT_EQ(std::string(e.what()), dir + " is already open in another JuegoQuiz (pid " +
                                           std::to_string(::getpid()) + ")");
    }
  }
  EXPECT_EQ(platform::DataFolderLock::take(dir).state(), platform::DataFolderLock::State::Held)
      << "the lock goes with the driver";
}

struct UnusableFolder {
  const char* name;
  // Makes what is in the way and returns the data folder to give the driver.
  std::function<std::string(const std::filesystem::path& scratch)> make;
  const char* reason;
};

class DriverUnusableFolder : public ::testing::TestWithParam<UnusableFolder> {};

TEST_P(DriverUnusableFolder, StopsWithOneLineNamingTheFolderAndTheReasonAndExitOne) {
  testing_support::ScratchFolder scratch;
  const std::string dir = GetParam().make(scratch.path());
  if (dir.empty()) GTEST_SKIP() << "root writes into any folder";
  std::ostringstream out, err;
  try {
    driver::Driver d({kScene, "prueba.json", dir}, probeHooks(), out, err);
    ADD_FAILURE() << "the driver started";
  } catch (const driver::StartFailure& e) {
    const std::string message = e.what();
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(message.rfind("cannot use the data folder ", 0), 0u) << message;
    EXPECT_NE(message.find(dir.substr(0, 40)), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_LT(message.size(), 400u);
  }
  std::filesystem::permissions(scratch.path(), std::filesystem::perms::owner_all);
  EXPECT_FALSE(std::filesystem::exists(scratch / "elsewhere" / platform::kLockFileName))
      << "nothing made where a link points";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DriverUnusableFolder,
    ::testing::Values(
        UnusableFolder{"under_a_file",
                       [](const std::filesystem::path& s) {
                         std::ofstream(s / "fichero") << "x";
                         return (s / "fichero" / "datos").string();
                       },
                       ": Not a directory"},
        UnusableFolder{
            "name_of_5000_characters",
            [](const std::filesystem::path& s) { return (s / std::string(5000, 'a')).string(); },
            ": File name too long"},
        UnusableFolder{"under_proc",
                       [](const std::filesystem::path&) { return std::string("/proc/juegoquiz"); },
                       "/proc/juegoquiz: "},
        UnusableFolder{"read_only",
                       [](const std::filesystem::path& s) {
                         if (::geteuid() == 0) return std::string();
                         std::filesystem::create_directories(s / "datos");
                         std::filesystem::permissions(s / "datos",
                                                      std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_exec);
                         return (s / "datos").string();
                       },
                       "cannot open juegoquiz.lock: Permission denied"},
        UnusableFolder{"lock_file_is_a_symbolic_link",
                       [](const std::filesystem::path& s) {
                         std::filesystem::create_directories(s / "datos");
                         std::filesystem::create_directories(s / "elsewhere");
                         std::filesystem::create_symlink(s / "elsewhere" / platform::kLockFileName,
                                                         s / "datos" / platform::kLockFileName);
                         return (s / "datos").string();
                       },
                       ": juegoquiz.lock is a symbolic link"},
        UnusableFolder{"lock_file_is_a_fifo",
                       [](const std::filesystem::path& s) {
                         std::filesystem::create_directories(s / "datos");
                         ::mkfifo((s / "datos" / platform::kLockFileName).c_str(), 0600);
                         return (s / "datos").string();
                       },
                       ": juegoquiz.lock is not a regular file"},
        UnusableFolder{"lock_file_is_a_folder",
                       [](const std::filesystem::path& s) {
                         std::filesystem::create_directories(s / "datos" / platform::kLockFileName);
                         return (s / "datos").string();
                       },
                       ": juegoquiz.lock is a folder"}),
    testing_support::caseName<UnusableFolder>);

}  // namespace
