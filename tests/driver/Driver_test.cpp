// The headless driver: its commands, what it prints and how it stops on bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/driver/Driver.h"
#include "tests/support/CaseName.h"
#include "tests/support/Probe.h"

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

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::journal().clear();
    folder =
        std::filesystem::temp_directory_path() /
        ("juegoquiz-driver-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  Outcome run(const std::string& script) {
    driver::GameHooks hooks;
    hooks.registerComponents = [](host::Registry& r) { testing_support::probeClass(r); };
    hooks.record = [] { return nlohmann::ordered_json{{"probe", true}}; };
    hooks.resetProcess = [this] { ++resets; };
    std::ostringstream out, err;
    driver::Driver d({kScene, "prueba.json", folder.string()}, hooks, out, err);
    std::istringstream in(script);
    const int code = d.run(in, "script.txt");
    return {code, out.str(), err.str()};
  }

  std::filesystem::path folder;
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
        BadLine{"call_missing_component", "call Boton Probe Ping", "has no component Probe"},
        BadLine{"call_unknown_operation", "call Menu Probe Volar", "has no operation Volar"},
        BadLine{"call_without_operation", "call Menu Probe", "operation is missing"},
        BadLine{"hit_unknown", "hit Nadie", "no object named"},
        BadLine{"screenshot_without_renderer", "screenshot a.png", "no renderer"}),
    testing_support::caseName<BadLine>);

}  // namespace
