#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "desktop/DrawOrder.h"

namespace hs {
namespace {

struct OrderCase {
  std::string name;
  Bounds first;   // should be drawn first...
  Bounds second;  // ...and this after it
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

bool drawnBefore(const DrawKey& a, const DrawKey& b) {
  return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
}

class DrawOrderTest : public ::testing::TestWithParam<OrderCase> {};

// A camera 4 m above the middle of the town.
constexpr Vec3 kEye{0.0f, 4.0f, 0.0f};

TEST_P(DrawOrderTest, OccludersComeFirst) {
  const OrderCase& c = GetParam();
  EXPECT_TRUE(drawnBefore(drawKey(c.first, kEye), drawKey(c.second, kEye)));
  EXPECT_FALSE(drawnBefore(drawKey(c.second, kEye), drawKey(c.first, kEye)));
}

const Bounds kGround{{-82.0f, -1.0f, -82.0f}, {82.0f, 0.0f, 82.0f}};
const Bounds kRoad{{-66.0f, 0.0f, 14.0f}, {66.0f, 0.04f, 26.0f}};
const Bounds kMarking{{10.0f, 0.04f, 19.85f}, {13.0f, 0.06f, 20.15f}};
const Bounds kNearHouse{{-5.0f, 0.0f, 10.0f}, {5.0f, 6.0f, 20.0f}};
const Bounds kFarHouse{{-5.0f, 0.0f, 40.0f}, {5.0f, 6.0f, 50.0f}};
// A wall beside the camera, far longer than it is wide: near, though its centre is 40 m away.
const Bounds kLongWall{{3.0f, 0.0f, -40.0f}, {3.5f, 2.0f, 120.0f}};

INSTANTIATE_TEST_SUITE_P(
    Town, DrawOrderTest,
    ::testing::Values(OrderCase{"HouseBeforeTheGroundItStandsOn", kFarHouse, kGround},
                      OrderCase{"NearHouseBeforeFarHouse", kNearHouse, kFarHouse},
                      OrderCase{"WallBesideTheCameraBeforeNearHouse", kLongWall, kNearHouse},
                      OrderCase{"RoadBeforeTheGround", kRoad, kGround},
                      OrderCase{"MarkingBeforeTheRoad", kMarking, kRoad}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

}  // namespace
}  // namespace hs
