// Hierarchy, transforms, finding, messages.

#include <gtest/gtest.h>

#include "TestComponents.h"

namespace {

void ExpectNear(host::Vec3 a, host::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class Objects : public ::testing::Test {
 protected:
  Objects() : rt(TestRuntimeDef()) {}
  host::Runtime rt;
};

TEST_F(Objects, WorldTransformsComposeAndReparentingKeepsWhatWasAsked) {
  host::GameObject& level = rt.CreateObject("Level");
  level.transform().SetLocalScale({2.25f, 1.8125f, 1});
  level.transform().SetLocalPosition({10, 0, 0});
  host::GameObject& piece = rt.CreateObject("Piece", &level.transform());
  piece.transform().SetLocalPosition({2, 1, 0});
  ExpectNear(piece.transform().position(), {14.5f, 1.8125f, 0});
  ExpectNear(piece.transform().lossyScale(), {2.25f, 1.8125f, 1});

  // Moving the parent moves the child (the cached matrix is refreshed).
  level.transform().SetLocalPosition({0, 0, 0});
  ExpectNear(piece.transform().position(), {4.5f, 1.8125f, 0});

  host::GameObject& turned = rt.CreateObject("Turned");
  turned.transform().SetLocalPosition({1, 1, 0});
  turned.transform().SetLocalRotation(90);
  // Keeping the world placement: same world position and rotation, new local values.
  piece.transform().SetParent(&turned.transform(), true);
  ExpectNear(piece.transform().position(), {4.5f, 1.8125f, 0});
  EXPECT_NEAR(piece.transform().rotation(), 0, 1e-4f);
  ExpectNear(piece.transform().localPosition(), {0.8125f, -3.5f, 0});
  // Keeping the local values: the world placement follows the new parent.
  piece.transform().SetParent(&level.transform(), false);
  ExpectNear(piece.transform().localPosition(), {0.8125f, -3.5f, 0});
  ExpectNear(piece.transform().position(), {0.8125f * 2.25f, -3.5f * 1.8125f, 0});

  // World setters and the inverse mapping.
  piece.transform().SetPosition({9, 9, 0});
  ExpectNear(piece.transform().position(), {9, 9, 0});
  ExpectNear(piece.transform().InverseTransformPoint({9, 9, 0}), {0, 0, 0});
  // A parent cannot become its own descendant's child.
  level.transform().SetParent(&piece.transform());
  EXPECT_EQ(level.transform().parent(), nullptr);
}

TEST_F(Objects, CachedWorldPlacementsFollowEveryAncestorWhateverWasReadBefore) {
  host::Transform& root = rt.CreateObject("Root").transform();
  host::Transform& mid = rt.CreateObject("Mid", &root).transform();
  host::Transform& leaf = rt.CreateObject("Leaf", &mid).transform();
  mid.SetLocalPosition({1, 0, 0});
  leaf.SetLocalPosition({0, 1, 0});
  // Read, changed on its own (stale while its parent is not), read again, then the root moves:
  // a child is marked at most once per read however often it changes.
  ExpectNear(leaf.position(), {1, 1, 0});
  for (int i = 0; i < 3; ++i) {
    leaf.SetLocalPosition({0, static_cast<float>(i), 0});
    ExpectNear(leaf.position(), {1, static_cast<float>(i), 0});
  }
  root.SetLocalPosition({10, 0, 0});
  ExpectNear(leaf.position(), {11, 2, 0});
  // Only the middle one read since: the leaf, still stale, follows all the same.
  root.SetLocalPosition({20, 0, 0});
  ExpectNear(mid.position(), {21, 0, 0});
  root.SetLocalPosition({30, 0, 0});
  ExpectNear(leaf.position(), {31, 2, 0});
  // A child taken away is no longer marked by its old parent, and follows its new one.
  leaf.SetParent(&root, false);
  ExpectNear(leaf.position(), {30, 2, 0});
  mid.SetLocalPosition({5, 0, 0});
  root.SetLocalPosition({0, 0, 0});
  ExpectNear(leaf.position(), {0, 2, 0});
  ExpectNear(mid.position(), {5, 0, 0});
}

TEST_F(Objects, FindingByNameTagAndKind) {
  host::GameObject& a = rt.CreateObject("Train");
  a.SetTag("Train");
  host::GameObject& b = rt.CreateObject("Player", &a.transform());
  b.SetTag("Player");
  b.AddComponent<Holder>();
  host::GameObject& c = rt.CreateObject("Back", &a.transform());
  c.SetTag("Player");
  c.AddComponent<Holder>().count = 3;

  EXPECT_EQ(rt.FindWithTag("Train"), &a);
  EXPECT_EQ(rt.FindGameObjectsWithTag("Player").size(), 2u);
  EXPECT_EQ(rt.Find("Train/Back"), &c);
  EXPECT_EQ(a.GetComponentInChildren<Holder>(), b.GetComponent<Holder>());
  EXPECT_EQ(a.GetComponentsInChildren<Holder>().size(), 2u);
  EXPECT_EQ(c.GetComponentInParent<Holder>(), c.GetComponent<Holder>());
  EXPECT_EQ(a.GetComponent<Holder>(), nullptr);

  b.SetActive(false);
  EXPECT_EQ(rt.FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(rt.Find("Player"), nullptr);
  EXPECT_EQ(a.GetComponentInChildren<Holder>()->count, 3) << "inactive children are skipped";
  EXPECT_EQ(a.GetComponentsInChildren<Holder>(true).size(), 2u);
  EXPECT_EQ(rt.FindObjectOfType<Holder>(), c.GetComponent<Holder>());
}

// The tag lookups keep a list of their own; whatever happens to the objects, they answer what a
// walk over every object in the runtime's order would.
TEST_F(Objects, TagLookupsAgreeWithAWalkOverEveryObject) {
  auto expectAgreement = [&](const char* step) {
    for (const std::string tag : {"Train", "Player", "Untagged", "Nobody"}) {
      std::vector<host::GameObject*> walked;
      for (const auto& o : rt.objects())
        if (o->activeInHierarchy() && o->tag() == tag) walked.push_back(o.get());
      EXPECT_EQ(rt.FindGameObjectsWithTag(tag), walked) << step << ": " << tag;
      EXPECT_EQ(rt.FindWithTag(tag), walked.empty() ? nullptr : walked.front()) << step << ": " << tag;
    }
  };
  host::GameObject& train = rt.CreateObject("Train");
  train.SetTag("Train");
  host::GameObject& front = rt.CreateObject("Front", &train.transform());
  front.SetTag("Player");
  host::GameObject& plain = rt.CreateObject("Plain");
  const std::unique_ptr<host::GameObject> original = rt.MakeDormant("Bogie");
  original->SetTag("Player");
  host::GameObject* clone = rt.Instantiate(*original);
  expectAgreement("built");
  EXPECT_EQ(rt.FindGameObjectsWithTag("Player").size(), 2u) << "a template's own tag is not in the scene";

  plain.SetTag("Player");
  front.SetTag("Untagged");
  clone->SetTag("Train");
  expectAgreement("retagged");
  train.SetActive(false);
  expectAgreement("deactivated");
  train.SetActive(true);
  front.SetTag("Player");
  rt.Destroy(train);
  rt.Frame(1.0 / 60);
  expectAgreement("destroyed");
  EXPECT_EQ(rt.FindWithTag("Player"), &plain);
  EXPECT_EQ(rt.FindWithTag("Train"), clone);

  rt.CreateObject("Late").SetTag("Player");
  rt.Destroy(plain);
  rt.Frame(1.0 / 60);
  expectAgreement("moved up");
}

TEST_F(Objects, MessagesReachAnsweringComponentsOnly) {
  host::GameObject& root = rt.CreateObject("Root");
  Holder& top = root.AddComponent<Holder>();
  root.AddComponent<Quiet>();
  host::GameObject& kid = rt.CreateObject("Kid", &root.transform());
  Holder& low = kid.AddComponent<Holder>();

  root.SendMessage("Touched");
  root.SendMessage("SetState", 5);
  root.SendMessage("Shake", host::Vec2{0.5f, -1});
  root.SendMessage("Scale", 2);  // an int where a float is taken converts
  root.SendMessage("NobodyAnswers", true);
  EXPECT_EQ(top.received, 4);
  EXPECT_EQ(top.count, 5);
  EXPECT_EQ(top.lastVec, (host::Vec2{0.5f, -1}));
  EXPECT_EQ(top.lastFloat, 2.0f);
  EXPECT_EQ(low.received, 0) << "a message stays on its object";

  root.BroadcastMessage("Touched");
  EXPECT_EQ(top.received, 5);
  EXPECT_EQ(low.received, 1);

  kid.SetActive(false);
  root.BroadcastMessage("Touched");
  EXPECT_EQ(low.received, 1) << "inactive objects get no messages";
}

// A family of classes for finding by kind: an abstract base with no type of its own, a class
// below a concrete one, and one whose Component part is not at its start.
class Shape : public host::Component {
 public:
  virtual int Corners() const = 0;
};
class Square : public Shape {
  BOGIE_COMPONENT(Square)
 public:
  int Corners() const override { return 4; }
};
class Tile : public Square {
  BOGIE_COMPONENT(Tile)
};
class Disc : public Shape {
  BOGIE_COMPONENT(Disc)
 public:
  int Corners() const override { return 0; }
};
class Labelled {
 public:
  virtual ~Labelled() = default;
  std::string label = "marked";
};
class Marker : public Labelled, public Square {
  BOGIE_COMPONENT(Marker)
};

TEST_F(Objects, FindingByKindAnswersAsTheLanguagesCastDoesEveryTimeItIsAsked) {
  host::GameObject& o = rt.CreateObject("Board");
  o.AddComponent<Quiet>();
  Disc& disc = o.AddComponent<Disc>();
  Tile& tile = o.AddComponent<Tile>();
  Marker& marker = o.AddComponent<Marker>();
  Square& square = o.AddComponent<Square>();
  // Asked in turn, so that what one class learns of another is read by the next questions.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(o.GetComponent<Shape>(), &disc) << "an abstract base finds the first of its kind";
    EXPECT_EQ(o.GetComponent<Square>(), &tile) << "a class finds the classes below it";
    EXPECT_EQ(o.GetComponent<Tile>(), &tile);
    EXPECT_EQ(o.GetComponent<Marker>(), &marker);
    EXPECT_EQ(o.GetComponent<Marker>()->label, "marked") << "the Component part lies past the start";
    EXPECT_EQ(o.GetComponents<Square>(), (std::vector<Square*>{&tile, &marker, &square}));
    EXPECT_EQ(o.GetComponents<Shape>().size(), 4u);
    EXPECT_EQ(o.GetComponent<Holder>(), nullptr);
    for (const auto& c : o.components()) {
      SCOPED_TRACE(c->componentType().name);
      EXPECT_EQ(host::ComponentCast<Shape>(c.get()), dynamic_cast<Shape*>(c.get()));
      EXPECT_EQ(host::ComponentCast<Square>(c.get()), dynamic_cast<Square*>(c.get()));
      EXPECT_EQ(host::ComponentCast<Tile>(c.get()), dynamic_cast<Tile*>(c.get()));
      EXPECT_EQ(host::ComponentCast<Marker>(c.get()), dynamic_cast<Marker*>(c.get()));
      EXPECT_EQ(host::ComponentCast<Disc>(c.get()), dynamic_cast<Disc*>(c.get()));
      EXPECT_EQ(host::ComponentCast<Quiet>(c.get()), dynamic_cast<Quiet*>(c.get()));
    }
  }
  // A component on its way out is no longer found.
  rt.Destroy(tile);
  EXPECT_EQ(o.GetComponent<Square>(), &marker);
  rt.Destroy(disc);
  EXPECT_EQ(o.GetComponent<Shape>(), &marker);
  rt.Frame(0.01);
  EXPECT_EQ(o.GetComponents<Shape>(), (std::vector<Shape*>{&marker, &square}));
}

TEST_F(Objects, OnlyComponentsWithFrameCallsAreListed) {
  EXPECT_EQ(Quiet::StaticType().calls, 0u);
  EXPECT_EQ(Holder::StaticType().calls, 0u);
  EXPECT_EQ(Journal::StaticType().calls, host::CallFixedUpdate | host::CallUpdate | host::CallLateUpdate);
  EXPECT_EQ(Holder::StaticType().messages.count("SetState"), 1u);
}

TEST_F(Objects, ReferencesToDestroyedObjectsBecomeNull) {
  host::GameObject& a = rt.CreateObject("A");
  host::GameObject& b = rt.CreateObject("B", &a.transform());
  host::Ref<host::GameObject> ra(&a), rb(&b);
  host::Ref<Holder> holder(&b.AddComponent<Holder>());
  rt.Destroy(a);
  rt.Frame(0.01);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb) << "children go with their parent";
  EXPECT_FALSE(holder);
  EXPECT_EQ(rt.objectCount(), 0u);
}

}  // namespace
