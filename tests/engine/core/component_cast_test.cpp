// ComponentCast answers as dynamic_cast does, for every object of a type, and
// keeps answering right for types seen after others.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/ComponentCast.h"

namespace engine {
namespace {

struct Interface {
    virtual ~Interface() = default;
};
struct Base : Component {};
struct Derived : Base, Interface {};
struct Other : Component {};

TEST(ComponentCastTest, AgreesWithDynamicCastForEveryObjectOfEveryType) {
    Engine e;
    std::vector<Component*> all;
    for (int round = 0; round < 2; ++round) {  // the second round is answered from memory
        GameObject* go = e.scene().CreateGameObject("thing");
        all.push_back(go->AddComponent<Base>());
        all.push_back(go->AddComponent<Derived>());
        all.push_back(go->AddComponent<Other>());
    }
    for (Component* c : all) {
        EXPECT_EQ(ComponentCast<Base>(c), dynamic_cast<Base*>(c));
        EXPECT_EQ(ComponentCast<Derived>(c), dynamic_cast<Derived*>(c));
        EXPECT_EQ(ComponentCast<Other>(c), dynamic_cast<Other*>(c));
        EXPECT_EQ(ComponentCast<Interface>(c), dynamic_cast<Interface*>(c));
        const Component* constant = c;
        EXPECT_EQ(ComponentCast<Base>(constant), dynamic_cast<const Base*>(constant));
    }
    EXPECT_EQ(ComponentCast<Base>(static_cast<Component*>(nullptr)), nullptr);
    // GetComponent goes through it: the first component that is a T.
    GameObject* go = e.scene().CreateGameObject("mixed");
    go->AddComponent<Other>();
    Derived* d = go->AddComponent<Derived>();
    EXPECT_EQ(go->GetComponent<Base>(), d);
    EXPECT_EQ(go->GetComponent<Interface>(), static_cast<Interface*>(d));
}

}  // namespace
}  // namespace engine
