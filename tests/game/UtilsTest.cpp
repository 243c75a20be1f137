// The shared helpers: index arithmetic, easing curves, and the long-lived object utilities.

#include <gtest/gtest.h>

#include "Host/Core/ComponentRegistry.h"
#include "Host/Core/Runtime.h"
#include "Scripts/GameComponents.h"
#include "Scripts/Utils/DontDestroy.h"
#include "Scripts/Utils/Easing.h"
#include "Scripts/Utils/MathUtils.h"
#include "Scripts/Utils/OneTimeInstantiate.h"
#include "Scripts/Values.h"

namespace {

TEST(MathUtils, WrapsMirrorsAndClamps) {
  struct Case {
    int (*fn)(int, int);
    int a, n, want;
  };
  // mod is never negative, unlike the % operator: -7 gives 1, because -7 + 8 = 1, where % gives
  // -3. clampMod stops at the last index, so 5 of 4 gives 3.
  const Case cases[] = {
      {MathUtils::mod, 7, 4, 3},        {MathUtils::mod, -7, 4, 1},       {MathUtils::mod, 0, 4, 0},
      {MathUtils::mod, -1, 4, 3},       {MathUtils::mod, -8, 4, 0},       {MathUtils::loopingMod, -1, 3, 0},
      {MathUtils::loopingMod, 7, 3, 1}, {MathUtils::clampMod, 5, 4, 3},   {MathUtils::clampMod, -2, 4, 0},
      {MathUtils::clampMod, 2, 4, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fn(c.a, c.n), c.want) << c.a << " " << c.n;
  // The mirrored walk repeats both end indices, so its period is 2n, here 6. That is why 7 gives 1
  // in the table above, as 7 - 6 = 1.
  const int mirrored[] = {0, 1, 2, 2, 1, 0, 0};
  for (int a = 0; a <= 6; ++a) EXPECT_EQ(MathUtils::loopingMod(a, 3), mirrored[a]) << a;
}

TEST(Easing, CurvesHitTheirEndsAndBackOvershoots) {
  EXPECT_FLOAT_EQ(Easing::Back::Out(0), 0);
  EXPECT_FLOAT_EQ(Easing::Back::Out(1), 1);
  float peak = 0, at = 0;
  // The peak is searched in steps of 0.001; the curve should pass its end value by about a tenth
  // before settling back to 1.
  for (int i = 0; i <= 1000; ++i) {
    const float k = i / 1000.0f;
    if (Easing::Back::Out(k) > peak) peak = Easing::Back::Out(k), at = k;
  }
  EXPECT_NEAR(peak, 1.1f, 0.005f);
  EXPECT_NEAR(at, 0.6f, 0.05f);
  EXPECT_FLOAT_EQ(Easing::Cubic::InOut(0.5f), 0.5f);
  // The first half is 4k³, so 0.25 gives 4 × 0.015625 = 0.0625. The second half mirrors it: 0.75
  // gives 1 - 0.0625 = 0.9375.
  EXPECT_FLOAT_EQ(Easing::Cubic::InOut(0.25f), 0.0625f);
  EXPECT_FLOAT_EQ(Easing::Cubic::InOut(0.75f), 0.9375f);
  EXPECT_FLOAT_EQ(Easing::Cubic::Out(0.5f), 0.875f);
  EXPECT_FLOAT_EQ(Easing::Back::s2, Easing::Back::s * 1.525f);
  // Cubic is left out since its values are checked above. The ends are compared with an absolute
  // tolerance, as some of these formulas only come close to 0 and 1 in floats.
  for (float (*f)(float) : {Easing::Quadratic::InOut, Easing::Quartic::InOut, Easing::Quintic::InOut,
                            Easing::Sinusoidal::InOut, Easing::Exponential::InOut, Easing::Circular::InOut,
                            Easing::Elastic::InOut, Easing::Bounce::InOut, Easing::Back::InOut}) {
    EXPECT_NEAR(f(0), 0, 1e-5f);
    EXPECT_NEAR(f(1), 1, 1e-5f);
  }
}

TEST(Values, BackgroundScaleIsTheInverseOfATile) {
  // These are 1 / 2.25 and 1 / 1.8125, for a tile of 2.25 by 1.8125 units.
  EXPECT_FLOAT_EQ(Values::inverseBackgroundScale.x, 0.44444445f);
  EXPECT_FLOAT_EQ(Values::inverseBackgroundScale.y, 0.55172414f);
  EXPECT_FLOAT_EQ(Values::background.r, 238 / 255.0f);
}

class LongLived : public ::testing::Test {
 protected:
  // The lambda registers the components while rt is being initialised; the constructor's body
  // would run only after the runtime was already built.
  LongLived() : rt([] {
    RegisterGameComponents();
    host::RuntimeDef def;
    def.contentDir = BOGIE_TEST_DATA "/content";
    return def;
  }()) {}

  // Loads a scene with one OneTimeInstantiate listing the given templates, then runs a frame.
  void LoadListing(const std::vector<std::string>& names) {
    // Starting from an explicit array keeps an empty list as [], where a default json value would
    // stay null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : names) list.push_back(n);
    // The library turns a brace list made up only of pairs that start with a string into an
    // object, and other lists into arrays, hence the extra levels of braces.
    const nlohmann::json scene = {
        {"objects", {{{"name", "Utility"}, {"components", {{{"type", "OneTimeInstantiate"}, {"toInstantiate", list}}}}}}}};
    rt.LoadSceneFromJson(scene, "listing.json");
    rt.Frame(0.01);
  }
  int Count(const std::string& name) {
    int n = 0;
    // Inactive objects count as well, which the test of the inactive namesake relies on.
    for (const auto& o : rt.objects()) n += o->name() == name;
    return n;
  }
  host::Runtime rt;
};

TEST_F(LongLived, TemplatesAreCreatedOnceUnderTheirOwnNameAndSurviveSceneLoads) {
  LoadListing({"Keeper"});
  host::GameObject* keeper = rt.Find("Keeper");
  ASSERT_NE(keeper, nullptr) << "the instance carries the template's exact name";
  EXPECT_EQ(keeper->transform().position(), (host::Vec3{1, 2, 0})) << "at the template's own position";
  EXPECT_TRUE(keeper->survivesSceneLoad());
  LoadListing({"Keeper"});
  EXPECT_EQ(Count("Keeper"), 1);
  // The same address shows that the first instance was kept, not destroyed and made again.
  EXPECT_EQ(rt.Find("Keeper"), keeper);
}

TEST_F(LongLived, AnInactiveNamesakeDoesNotCountAndAnEmptyListDoesNothing) {
  LoadListing({"Keeper"});
  rt.Find("Keeper")->SetActive(false);
  LoadListing({"Keeper"});
  // One is the inactive survivor, the other the fresh instance made beside it.
  EXPECT_EQ(Count("Keeper"), 2);
  const size_t before = rt.objectCount();
  LoadListing({});
  EXPECT_EQ(rt.objectCount(), before) << "only the new scene's own utility object replaced the old one";
}

}  // namespace
