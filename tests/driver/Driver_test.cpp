// The headless driver: its commands, what it prints and the data folder it holds.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "tests/driver/DriverFixture.h"

namespace {

using namespace driver_testing;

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
                  "animator", "images", "urls", "saves", "log", "requests", "values"}));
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
// the run, nor make a line that is not JSON: such bytes come out as U+FFFD.
TEST_F(DriverTest, BytesThatAreNotUtf8ArePrintedAsReplacementCharacters) {
  driver::GameHooks hooks = probeHooks();
  hooks.record = [](host::json::JsonWriter& out) {
    out.openObject();
    out.key("nombre").string("a\xff");
    out.closeObject();
  };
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
  bool asPlayer = false;  // a folder only root could write into: tried as a player
};

class DriverUnusableFolder : public ::testing::TestWithParam<UnusableFolder> {};

// Why the driver would not start on `dir`: its exit code and message; code 0 when it started.
struct Refused {
  int code = 0;
  std::string message;
};

Refused startOn(const std::string& dir) {
  std::ostringstream out, err;
  try {
    driver::Driver d({kScene, "prueba.json", dir}, probeHooks(), out, err);
  } catch (const driver::StartFailure& e) {
    return {e.code, e.what()};
  }
  return {};
}

// The same, as a player who cannot write everywhere, for a test run as root (as CI runs),
// whose permissions would otherwise let it write into any folder: in a child that becomes
// nobody. Empty when the child could not become nobody.
std::optional<Refused> startAsPlayer(const std::string& dir) {
  if (::geteuid() != 0) return startOn(dir);
  int pipe[2];
  if (::pipe(pipe) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
    const Refused r = startOn(dir);
    const std::string said = std::to_string(r.code) + " " + r.message;
    const ssize_t wrote = ::write(pipe[1], said.data(), said.size());
    ::_exit(wrote == static_cast<ssize_t>(said.size()) ? 0 : 98);
  }
  ::close(pipe[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || said.empty()) return std::nullopt;
  const std::size_t space = said.find(' ');
  return Refused{std::stoi(said.substr(0, space)), said.substr(space + 1)};
}

TEST_P(DriverUnusableFolder, StopsWithOneLineNamingTheFolderAndTheReasonAndExitOne) {
  testing_support::ScratchFolder scratch;
  const std::string dir = GetParam().make(scratch.path());
  const std::optional<Refused> refused = GetParam().asPlayer ? startAsPlayer(dir) : startOn(dir);
  if (!refused) GTEST_SKIP() << "this run cannot play as another user (nobody)";
  EXPECT_NE(refused->code, 0) << "the driver started";
  if (refused->code != 0) {
    const std::string& message = refused->message;
    EXPECT_EQ(refused->code, 1);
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
                         std::filesystem::create_directories(s / "datos");
                         std::filesystem::permissions(s / "datos",
                                                      std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_exec);
                         return (s / "datos").string();
                       },
                       "cannot open juegoquiz.lock: Permission denied", true},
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
