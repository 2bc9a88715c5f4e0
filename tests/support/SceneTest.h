#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "GameEx/Components/Scene/GameScene.h"
#include "support/Recorder.h"
#include "support/ScopedClass.h"
#include "support/TestEnv.h"

namespace testenv {

// Begins a level with every board and scene class bound, its generator seeded, and its game
// scene from the factory recorded as the running one (what the scene builder does), in the
// test's session (testenv::begin_session). The caller ends the level with testenv::end_session()
// after destroying the scene.
GameScene* begin_level_with_scene(int64_t seed);

// A running game scene from the factory with every board class bound and a seeded level
// generator; pieces placed still (no gravity acts on them) so that a test's touches land where it
// aims. `watch` is a component of the scene that notes the scene messages a test names.
class SceneTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    GameObject* get(const std::string& key);
    // A normal piece of the colour at the point, on the board and counted.
    GameObject* piece(const std::string& color, const engine::Vec2& at);
    // A row of pieces from `from`, `gap` apart along +x.
    std::vector<GameObject*> row(const std::string& color, const engine::Vec2& from, int n, double gap = 120);
    // Adds a component to the scene that notes these messages.
    Recorder& watch(const std::vector<std::string>& names);
    engine::Value ask(const char* name, const engine::Value& param = engine::Value());

    // Touches as the engine delivers them.
    void down(const engine::Vec2& p);
    void move(const engine::Vec2& p);
    void up(const engine::Vec2& p);
    void cancel();
    // Down on the first point, moves through the rest, in steps no longer than 30 units.
    void drag(std::initializer_list<engine::Vec2> points);
    void drag(const std::vector<engine::Vec2>& points);
    static std::vector<engine::Vec2> centres(const std::vector<GameObject*>& pieces);

    GameObject* link_tool() const;
    GameObject* link_part(const char* name) const;
    // The selector's live link, as pieces.
    std::vector<GameObject*> link() const;

    engine::Ptr<GameScene> scene;

private:
    engine::Vec2 finger_;
};

}  // namespace testenv
