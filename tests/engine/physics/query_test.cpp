/*
 * Checks which colliders a point query reports and in what order, then how layer masks and
 * colliders are built from JSON. The fixture gives each test its own engine; most tests create
 * circles and query straight away without a step, so creation, moves, switches and destruction
 * have to show at once. Lists compare in full, newest collider first, so a wrong order fails as
 * well as a wrong member. The last two tests go through the field codec and the type registry
 * instead.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

struct Physics2DQuery : ::testing::Test {
    Engine e;
    // Bound to the engine above it, so the two members must keep this order.
    Physics2D& physics = e.physics();

    // The radius stays at its default, and the tests lean on it: a point 0.4 from a centre hits,
    // one 0.6 away misses. The position is set in world space, even under a parent.
    CircleCollider2D* Circle(const char* name, Vec2 at, int layer = 0,
                             Transform* parent = nullptr) {
        GameObject* go = e.scene().CreateGameObject(name, parent);
        go->layer = layer;
        go->transform().SetPosition({at.x, at.y, 0});
        return go->AddComponent<CircleCollider2D>();
    }
    std::vector<Collider2D*> All(Vec2 p, int mask = ~0) { return physics.OverlapPointAll(p, mask); }
};

TEST_F(Physics2DQuery, LastCreatedColliderWinsWithinTheMask) {
    auto* a = Circle("a", {0, 0}, 0);
    auto* b = Circle("b", {0.2f, 0}, 3);
    auto* c = Circle("c", {-0.2f, 0}, 0);
    Circle("far", {5, 5}, 0);
    // All three circles cover the origin, so creation order decides.
    EXPECT_EQ(physics.OverlapPoint({0, 0}), c);
    EXPECT_EQ(physics.OverlapPoint({0, 0}, LayerMask::GetMask({3})), b);
    EXPECT_EQ(physics.OverlapPoint({0, 0}, LayerMask::GetMask({1, 2})), nullptr);
    EXPECT_EQ(physics.OverlapPoint({0.6f, 0}), b);  // only b reaches there
    EXPECT_EQ(All({0, 0}), (std::vector<Collider2D*>{c, b, a}));
    EXPECT_EQ(All({0, 0}, LayerMask::GetMask({0})), (std::vector<Collider2D*>{c, a}));
    EXPECT_TRUE(All({9, 9}).empty());
}

// The older object receives its collider last, and that collider wins, so order follows when the
// component was added.
TEST_F(Physics2DQuery, CreationOrderIsTheComponentsNotTheObjects) {
    GameObject* early = e.scene().CreateGameObject("early");
    auto* later = Circle("later", {0, 0});
    auto* last = early->AddComponent<BoxCollider2D>();
    EXPECT_EQ(physics.OverlapPoint({0, 0}), last);
    EXPECT_EQ(All({0, 0}), (std::vector<Collider2D*>{last, later}));
}

TEST_F(Physics2DQuery, LayersOutsideTheThirtyTwoAreInNoMask) {
    auto* top = Circle("top", {0, 0}, 31);
    // Layer 40 has no bit in a 32-bit mask. The default mask with all bits set must still miss it,
    // and it must not wrap round to bit 8.
    Circle("odd", {0, 0}, 40);
    EXPECT_EQ(All({0, 0}), (std::vector<Collider2D*>{top}));
    EXPECT_EQ(physics.OverlapPoint({0, 0}, LayerMask::GetMask({31})), top);
}

TEST_F(Physics2DQuery, DisabledInactiveAndDestroyedCollidersAreIgnored) {
    auto* a = Circle("a", {0, 0});
    GameObject* holder = e.scene().CreateGameObject("holder");
    auto* b = Circle("b", {0, 0}, 0, &holder->transform());
    auto* c = Circle("c", {0, 0});
    e.step(1 / 60.f);

    c->SetEnabled(false);
    EXPECT_EQ(physics.OverlapPoint({0, 0}), b);
    holder->SetActive(false);  // parent off: child collider off
    EXPECT_EQ(physics.OverlapPoint({0, 0}), a);
    c->SetEnabled(true);
    EXPECT_EQ(physics.OverlapPoint({0, 0}), c);
    c->gameObject().SetActive(false);
    EXPECT_EQ(All({0, 0}), (std::vector<Collider2D*>{a}));
    c->gameObject().SetActive(true);
    holder->SetActive(true);  // b comes back behind c, where it was created
    EXPECT_EQ(All({0, 0}), (std::vector<Collider2D*>{c, b, a}));
    // The engine's own list runs oldest first, the reverse of query results, and switching off and
    // on does not move an entry.
    EXPECT_EQ(physics.colliders(), (std::vector<Collider2D*>{a, b, c}));

    e.scene().Destroy(&c->gameObject());
    EXPECT_EQ(physics.OverlapPoint({0, 0}), b);  // gone at once, freed at the end of the frame
    // Destroying just the component works like destroying the whole object: queries drop it now,
    // and the list is down to a single entry after the next step.
    e.scene().Destroy(b);
    EXPECT_EQ(physics.OverlapPoint({0, 0}), a);
    e.step(1 / 60.f);
    EXPECT_EQ(physics.colliders(), (std::vector<Collider2D*>{a}));
}

TEST_F(Physics2DQuery, TriggersCanBeLeftOutOfQueries) {
    auto* solid = Circle("solid", {0, 0});
    auto* trigger = Circle("trigger", {0, 0});
    trigger->isTrigger = true;
    EXPECT_EQ(physics.OverlapPoint({0, 0}), trigger);
    // The switch takes effect on the next query, uncovering the older solid circle beneath the
    // trigger.
    physics.queriesHitTriggers = false;
    EXPECT_EQ(physics.OverlapPoint({0, 0}), solid);
}

// Moves an obstacle during Update and asks at once, as the finger test does.
struct MoveThenAsk : Component {
    FF_COMPONENT(MoveThenAsk)
  public:
    Transform* obstacle = nullptr;
    Collider2D* atNew = nullptr;
    // Starts as a non-null marker, so a null afterwards proves that Update ran and the query found
    // nothing. It must never be dereferenced.
    Collider2D* atOld = reinterpret_cast<Collider2D*>(1);
    void Update() override {
        // The obstacle is the parent group, so both answers depend on the child collider following
        // its parent within the same Update.
        obstacle->SetPosition({3, 0, 0});
        atNew = engine().physics().OverlapPoint({3, 0});
        atOld = engine().physics().OverlapPoint({0, 0});
    }
    static void Reflect(TypeBuilder<MoveThenAsk>&) {}
};

TEST_F(Physics2DQuery, ColliderMovedThisFrameIsFoundAtItsNewPlace) {
    GameObject* group = e.scene().CreateGameObject("group");
    auto* piece = Circle("piece", {0, 0}, 0, &group->transform());
    auto* asker = e.scene().CreateGameObject("finger")->AddComponent<MoveThenAsk>();
    asker->obstacle = &group->transform();
    e.step(1 / 60.f);
    EXPECT_EQ(asker->atNew, piece);
    EXPECT_EQ(asker->atOld, nullptr);

    group->transform().SetEulerAngles({0, 0, 90});
    // This time the move happens between frames, and the query must see it without another step.
    piece->transform().SetLocalPosition({0, 2, 0});  // now at (3, 0) + R90 (0, 2) = (1, 0)
    EXPECT_EQ(physics.OverlapPoint({1, 0}), piece);
}

TEST_F(Physics2DQuery, BufferedQueryReplacesEarlierResults) {
    auto* a = Circle("a", {0, 0});
    // Stale entries are put in on purpose: the call must replace them, and it returns the new
    // count.
    std::vector<Collider2D*> out{a, a, a};
    EXPECT_EQ(physics.OverlapPointAll({0, 0}, out), 1u);
    EXPECT_EQ(out, (std::vector<Collider2D*>{a}));
    EXPECT_EQ(physics.OverlapPointAll({7, 7}, out), 0u);
    EXPECT_TRUE(out.empty());
}

TEST(Physics2DLayerMask, ReadsABitPatternOrALayerList) {
    struct Case {
        const char* json;
        int value;  // expected when error is empty
        const char* error;
    };
    // A list sets one bit per layer: [0, 3] gives 1 + 8 = 9, a repeated layer counts once, and
    // layer 31 sets the sign bit, hence INT_MIN. Errors name the index of the bad element.
    const std::vector<Case> cases{
        {"5", 5, ""},
        {"-1", -1, ""},
        {"[0, 3]", 9, ""},
        {"[31]", INT_MIN, ""},
        {"[]", 0, ""},
        {"[3, 3]", 8, ""},
        {"[32]", 0, "[0]: expected a layer number from 0 to 31"},
        {"[1, -1]", 0, "[1]: expected a layer number from 0 to 31"},
        {"[1.5]", 0, "[0]: expected a layer number from 0 to 31"},
        {"\"Enemy\"", 0,
         "expected a layer mask (an integer or an array of layer numbers), got string"},
    };
    LoadContext ctx;
    for (const Case& c : cases) {
        // 77 is a marker: a failed read must leave the target as it was.
        LayerMask m{77};
        std::string err = FieldCodec<LayerMask>::Read(nlohmann::json::parse(c.json), m, ctx);
        EXPECT_EQ(err, c.error) << c.json;
        EXPECT_EQ(m.value, *c.error ? 77 : c.value) << c.json;
    }
    // Masks are written as a plain integer, even if they were read from a list.
    EXPECT_EQ(FieldCodec<LayerMask>::Write(LayerMask{9}), nlohmann::json(9));
    EXPECT_EQ(LayerMask{}.value, ~0);
    // Layers 40 and -2 are dropped, leaving 1 + 256 = 257. Unlike the JSON reader, GetMask reports
    // no error for them.
    EXPECT_EQ(LayerMask::GetMask({0, 8, 40, -2}), 257);
}

TEST(Physics2DTypes, SceneDataBuildsWorkingColliders) {
    // Types have to be registered before they can be found by name.
    engine::RegisterEngineTypes();
    TypeRegistry& reg = TypeRegistry::Instance();
    EXPECT_EQ(reg.Find("Collider2D"), nullptr);  // shapeless base: not a scene type
    auto fieldNames = [&](const char* type) {
        std::vector<std::string> names;
        for (const FieldInfo& f : reg.Find(type)->fields) names.push_back(f.name);
        return names;
    };
    using Names = std::vector<std::string>;
    // Fields shared through the base come first, then the shape's own.
    EXPECT_EQ(fieldNames("CircleCollider2D"), (Names{"offset", "isTrigger", "radius"}));
    EXPECT_EQ(fieldNames("BoxCollider2D"), (Names{"offset", "isTrigger", "size"}));
    EXPECT_EQ(fieldNames("PolygonCollider2D"), (Names{"offset", "isTrigger", "points"}));
    EXPECT_EQ(fieldNames("Rigidbody2D"), (Names{"velocity", "angularVelocity", "gravityScale",
                                                "drag", "bodyType", "simulated"}));

    Engine e;
    LoadContext ctx;
    GameObject* go = e.scene().CreateGameObject("tri");
    const TypeInfo* type = reg.Find("PolygonCollider2D");
    // The fields are read while the component has no object yet, so the shape must come out right
    // when it is attached afterwards.
    std::unique_ptr<Component> made = type->create();
    EXPECT_EQ(
        type->FindField("points")->Read(*made, nlohmann::json::parse("[[0,0],[2,0],[0,2]]"), ctx),
        "");
    EXPECT_EQ(type->FindField("offset")->Read(*made, nlohmann::json::parse("[1, 1]"), ctx), "");
    auto* tri = static_cast<Collider2D*>(go->AddComponent(std::move(made)));
    // Taking off the offset (1, 1) leaves (0.5, 0.5), which lies inside the triangle because 0.5 +
    // 0.5 is below 2.
    EXPECT_EQ(e.physics().OverlapPoint({1.5f, 1.5f}), tri);

    // A copy rebuilds its own shape from the copied points.
    GameObject* copy = e.scene().Instantiate(*go);
    copy->transform().SetPosition({10, 0, 0});
    EXPECT_EQ(e.physics().OverlapPoint({11.5f, 1.5f}), copy->GetComponent<PolygonCollider2D>());
    // The original must still answer at its old place, so moving the copy did not disturb it.
    EXPECT_EQ(e.physics().OverlapPoint({1.5f, 1.5f}), tri);
}

}  // namespace
