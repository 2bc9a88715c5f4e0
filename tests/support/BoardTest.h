#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"
#include "support/TestBoard.h"
#include "support/TestEnv.h"

namespace testenv {

// A level's worth of framework for board tests: default class configs, a fresh object factory
// with the board's classes bound, a fresh resource cache, a seeded level generator and a
// TestBoard as the scene. Classes bound with bind() for one test are restored at its end.
class BoardTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Binds a key to a class for this test.
    template <class T>
    void bind(const std::string& key) {
        bind(key, [] { return engine::Ptr<GameObject>(engine::make<T>()); });
    }
    void bind(const std::string& key, ConfigRegistry::Constructor constructor);
    GameObject* get(const std::string& key);
    void seed(int64_t seed);

    engine::Ptr<TestBoard> board;

private:
    std::vector<std::pair<std::string, ConfigRegistry::Constructor>> rebound_;
};

}  // namespace testenv
