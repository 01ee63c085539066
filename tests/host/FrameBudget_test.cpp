// What one frame may draw (host/scene/Limits.h): a scene whose frame at load would draw more is
// refused at the object where it goes over; a scene that shows more later has its draw lists
// cut to the bound, said once in the log for each scene load.
#include <gtest/gtest.h>

#include <string>

#include "host/Failure.h"
#include "host/SceneLoader.h"
#include "host/scene/Limits.h"
#include "tests/host/LooksTesting.h"
#include "tests/host/SceneTesting.h"
#include "tests/support/CaseName.h"

namespace {

using testing_support::PrintTo;

// `count` objects P<first>.. with `body` (the rest of each entry), joined for "objects".
std::string many(int count, const std::string& body, int first = 0) {
  std::string objects;
  for (int i = first; i < first + count; ++i)
    objects += (objects.empty() ? "" : ", ") + std::string(R"({"name": "P)") + std::to_string(i) +
               R"(", )" + body + "}";
  return objects;
}

const std::string kCover = R"("rect": [0, 0, 540, 960], "image": {})";
const std::string kHuge = R"("rect": [-5000, -5000, 10000, 10000], "image": {"shape": "creature"})";

std::string scene(const std::string& objects, const std::string& top = "") {
  return R"({"scene": "S", )" + top + R"("objects": [)" + objects + "]}";
}

struct Refused {
  const char* name;
  std::string json;
  std::string fragment;  // what the message must hold
};

class StillFrameOverTheBound : public testing::TestWithParam<Refused> {};

TEST_P(StillFrameOverTheBound, IsRefusedAtTheObjectWhereItGoesOver) {
  try {
    scenetest::load(GetParam().json);
    FAIL() << "accepted";
  } catch (const host::SceneError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find(GetParam().fragment), std::string::npos) << message;
    EXPECT_TRUE(message.starts_with("t.json: objects[")) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StillFrameOverTheBound,
    testing::Values(
        Refused{"canvas_covering_pictures", scene(many(65, kCover)),
                "objects[64] \"P64\": image: the frame shown at load covers 65.0 times the canvas "
                "with this image, more than a frame may draw (64 times"},
        Refused{"pictures_far_larger_count_the_canvas_they_cover", scene(many(65, kHuge)),
                "objects[64] \"P64\": image: the frame shown at load covers 65.0 times"},
        Refused{"labels_count_as_images_do",
                scene(many(65, R"("rect": [0, 0, 540, 960], "label": {"text": "x"})")),
                "objects[64] \"P64\": label: the frame shown at load covers 65.0 times"},
        Refused{"items", scene(many(20001, R"("rect": [1, 1, 2, 2], "image": {})")),
                "objects[20000] \"P20000\": image: the frame shown at load draws this image as its "
                "item 20001, more items than a frame may draw (20000)"},
        // The stack draws its child at its own top, on the canvas, not where its rect says.
        Refused{"a_stack_draws_its_child_where_it_stacks_it",
                scene(many(64, kCover) + R"(, {"name": "Lista", "rect": [0, 0, 540, 960],
                      "stack": {"gap": 4}}, {"name": "Hijo", "parent": "Lista",
                      "rect": [0, 5000, 540, 960], "image": {}})"),
                "objects[65] \"Hijo\": image: the frame shown at load covers 65.0 times"},
        Refused{"the_wide_arrangement",
                scene(many(65, R"("rect": [0, 2000, 540, 960], "wideRect": [0, 0, 960, 540],
                               "image": {})"),
                      R"("wideCanvas": [960, 540], )"),
                "objects[64] \"P64\": image: in the wide arrangement, the frame shown at load "
                "covers 65.0 times"},
        // On a canvas larger than 540 x 960, the bound is as many square units as 64 of those.
        Refused{"a_large_canvas_in_square_units",
                scene(many(3, R"("rect": [0, 0, 4096, 4096], "image": {})"),
                      R"("canvas": [4096, 4096], )"),
                "objects[1] \"P1\": image: the frame shown at load covers 33554432 square units "
                "with this image, more than a frame may draw (33177600 square units"}),
    testing_support::caseName<Refused>);

struct Accepted {
  const char* name;
  std::string json;
};

class StillFrameWithinTheBound : public testing::TestWithParam<Accepted> {};

TEST_P(StillFrameWithinTheBound, Loads) {
  EXPECT_NO_THROW(scenetest::load(GetParam().json));
}

INSTANTIATE_TEST_SUITE_P(
    Table, StillFrameWithinTheBound,
    testing::Values(
        Accepted{"at_the_bound", scene(many(64, kHuge))},
        Accepted{"items_at_the_bound", scene(many(20000, R"("rect": [1, 1, 2, 2], "image": {})"))},
        Accepted{"hidden_objects_are_not_drawn",
                 scene(R"({"name": "Todo", "shown": false}, )" +
                       many(200, R"("parent": "Todo", )" + kCover))},
        Accepted{"objects_off_the_canvas_cover_none_of_it",
                 scene(many(200, R"("rect": [600, 0, 540, 960], "image": {})"))},
        Accepted{"an_empty_label_draws_nothing",
                 scene(many(64, kCover) + ", " +
                       many(200, R"("rect": [0, 0, 540, 960], "label": {"text": ""})", 64))}),
    testing_support::caseName<Accepted>);

// A scene that shows more than a frame may draw only later: its draw lists keep the items that
// fit, in order, and the log says so once for each load of the scene, not once a frame.
class LaterFrames : public looks::LooksTest {};

TEST_F(LaterFrames, LeaveOutWhatGoesOverAndSayItOncePerLoad) {
  load(host::parseScene(
      scene(R"({"name": "Todo", "shown": false}, )" + many(100, R"("parent": "Todo", )" + kHuge)),
      "t.json", registry));
  const auto leftOut = [&] {
    int lines = 0;
    for (const std::string& line : services.log.lines)
      lines += line.find("left out") != std::string::npos;
    return lines;
  };
  object("Todo").setShown(true);
  for (int frame = 0; frame < 5; ++frame) {
    host->runFrame(1.0 / 60);
    const host::DrawList list = draw();
    ASSERT_EQ(list.items.size(), 64u);
    EXPECT_EQ(list.items.front().object->name(), "P0");
    EXPECT_EQ(list.items.back().object->name(), "P63");
  }
  EXPECT_EQ(leftOut(), 1);
  EXPECT_NE(services.log.lines.back().find(
                "draw list: 36 of 100 items left out of a frame of scene \"S\": a frame draws at "
                "most 20000 items"),
            std::string::npos)
      << services.log.lines.back();
  host->loadScene("S");
  host->runFrame(1.0 / 60);
  object("Todo").setShown(true);
  for (int frame = 0; frame < 3; ++frame) {
    host->runFrame(1.0 / 60);
    draw();
  }
  EXPECT_EQ(leftOut(), 2) << "once more for the new load";
}

}  // namespace
