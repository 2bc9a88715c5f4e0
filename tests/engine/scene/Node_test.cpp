/*
 * Covers two promises of the node tree: a child added unretained never changes its own reference
 * count through that link, and a kept transform is not reused after a change. The ownership tests
 * count live objects to show that holder and scene are freed whichever goes first. The transform
 * test compares a node read before the change with one first read after it.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {

// Counts the nodes of its kind alive.
class Counted : public Node {
public:
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};

// Holds the scene it is shown in, as a level's root object does.
class Holder : public Counted {
public:
    Holder() : scene_(Scene::create()) {
        // The holder owns the scene, so a retaining entry here would form a cycle and neither
        // would reach a count of zero.
        scene_->add_unretained_child(this, 4);
        // The temporary pointer lasts until the end of the statement, so the scene has retained
        // the child before it lets go.
        scene_->add_child(make<Counted>().get());  // goes with the scene
    }
    // Runs before scene_ is released, as a destructor's body comes before its members'
    // destruction. A scene that someone else still holds would otherwise keep an entry for a dead
    // node.
    ~Holder() override { leave_unretaining_parent(); }
    Scene* scene() const { return scene_.get(); }

private:
    Ptr<Scene> scene_;
};

}  // namespace

class UnretainedChildTest : public testenv::EngineTest {
protected:
    void TearDown() override {
        // The test's local pointers are gone by now, so a count above zero is a leak, which would
        // also upset the absolute counts in later tests.
        EXPECT_EQ(Counted::alive, 0);
        EngineTest::TearDown();
    }
};

TEST_F(UnretainedChildTest, LettingGoOfTheHolderFreesItAndTheSceneItIsShownIn) {
    auto holder = make<Holder>();
    EXPECT_EQ(holder->parent(), holder->scene());
    EXPECT_EQ(holder->scene()->child_count(), 2u);
    EXPECT_EQ(holder->reference_count(), 1);  // the scene's entry counts for nothing
    // The holder itself and the child that its constructor gave the scene.
    EXPECT_EQ(Counted::alive, 2);
    holder = nullptr;
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(UnretainedChildTest, EveryWayTheLinkEndsLeavesTheHoldersCountAsItWas) {
    struct Case {
        const char* name;
        void (*end)(Holder& holder, Ptr<Scene>& scene);
        bool in_scene_after;
    };
    const Case cases[] = {
        {"removed", [](Holder& h, Ptr<Scene>&) { h.remove_from_parent(); }, false},
        {"all children removed", [](Holder& h, Ptr<Scene>&) { h.scene()->remove_all_children(); }, false},
        {"the running scene replaced",
         [](Holder&, Ptr<Scene>& scene) {
             Director::instance().run_with_scene(scene.get());
             Director::instance().replace_scene(Scene::create().get());
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto holder = make<Holder>();
        // A second reference keeps the scene alive past the holder, so its children can be counted
        // afterwards.
        Ptr<Scene> scene(holder->scene());
        c.end(*holder, scene);
        step_frames(2);
        EXPECT_EQ(holder->reference_count(), 1);
        EXPECT_EQ(holder->parent() != nullptr, c.in_scene_after);
        holder = nullptr;  // with the scene still held elsewhere, the holder leaves it
        if (c.in_scene_after) {
            // Only the scene's own child is left.
            EXPECT_EQ(scene->child_count(), 1u);
        }
        scene = nullptr;
        EXPECT_EQ(Counted::alive, 0);
    }
}

TEST_F(UnretainedChildTest, AChildWhoseSceneGoesFirstLivesOnWithoutAParent) {
    auto scene = Scene::create();
    auto child = make<Counted>();
    scene->add_unretained_child(child.get());
    scene = nullptr;
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->reference_count(), 1);
    auto other = Scene::create();
    other->add_child(child.get());  // an ordinary child again: the new parent retains it
    EXPECT_EQ(child->reference_count(), 2);
}

// The transform to the parent is kept between reads: every change must show in the next one.
TEST(NodeTransformTest, EveryChangeShowsInTheNextTransformRead) {
    struct Case {
        const char* what;
        void (*change)(Node&);
    };
    const Case cases[] = {
        {"position", [](Node& n) { n.set_position(7, -3); }},
        {"rotation", [](Node& n) { n.set_rotation(33); }},
        {"scale", [](Node& n) { n.set_scale(0.5); }},
        {"scale x", [](Node& n) { n.set_scale_x(2); }},
        {"scale y", [](Node& n) { n.set_scale_y(-1); }},
        {"anchor", [](Node& n) { n.set_anchor_point({0.5, 0.25}); }},
        {"content size", [](Node& n) { n.set_content_size({40, 20}); }},
    };
    // Anchor and content size count only together: with either at zero, a change to the other
    // would not move the transform and its case would prove nothing.
    auto start = [](Node& n) {
        n.set_position(10, 20);
        n.set_rotation(15);
        n.set_anchor_point({1, 0});
        n.set_content_size({8, 6});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only one node is read before the change. The other works out its transform after it, so
        // a stale kept value shows as a difference.
        auto read = Node::create(), fresh = Node::create();
        start(*read);
        (void)read->node_to_parent();  // kept from here
        c.change(*read);
        start(*fresh);
        c.change(*fresh);
        EXPECT_EQ(read->node_to_parent(), fresh->node_to_parent());
        EXPECT_EQ(read->node_to_world(), fresh->node_to_world());
    }
}
