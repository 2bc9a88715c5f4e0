#include "LevelRunner.h"

#include <cstdio>
#include <filesystem>

#include "GameEx/Components/BoardClasses.h"
#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/Scene/SceneClasses.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/SceneBuilder/SceneBuilder.h"
#include "engine/base/Json.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

using engine::Value;

namespace {
constexpr const char* kStartEvent = "GAME_START";

// Positions are printed to a thousandth so that two runs compare as text.
Value rounded(double v) { return Value(static_cast<double>(static_cast<long long>(v * 1000 + (v < 0 ? -0.5 : 0.5))) / 1000); }
}  // namespace

LevelRunner::LevelRunner() {
    listener_ = engine::Director::instance().event_dispatcher().add_custom_listener(
        kStartEvent, [this](engine::EventCustom&) { started_ = true; });
}

LevelRunner::~LevelRunner() { engine::Director::instance().event_dispatcher().remove_listener(listener_); }

bool LevelRunner::start(const Request& request, std::string& error) {
    BoardClasses::register_all();
    SceneClasses::register_all();

    Value start_param = Value::record({{"level_index", request.level.value_or(0)},
                                       {"skill_info", Value::table()},
                                       {"item_info", Value::table()}});
    if (request.seed) start_param.set("random_seed", static_cast<double>(*request.seed));
    TileMapParser::MapSource map;
    if (!request.map_file.empty()) {
        namespace fs = std::filesystem;
        const fs::path file = fs::absolute(request.map_file);
        if (!engine::FileUtils::is_file(file.string())) {
            error = "cannot read the level map " + request.map_file;
            return false;
        }
        if (file.extension() != ".json" || file.stem().string().find('.') != std::string::npos) {
            error = "the level map " + request.map_file + " must be a NAME.json file without dots in NAME";
            return false;
        }
        map = {file.stem().string(), file.string()};
    }

    auto& director = engine::Director::instance();
    auto loading = engine::Scene::create();
    director.run_with_scene(loading.get());
    try {
        SceneBuilder::build(start_param, map);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

std::string LevelRunner::dump_board() const {
    Value board = Value::table();
    auto* scene = dynamic_cast<GameScene*>(GameGlobals::get().Scene.get());
    if (scene) {
        for (const auto& object : scene->registered()) {
            const engine::Vec2 p = object->position();
            const engine::Vec2 screen = object->world_position();
            Value record = Value::record({{"class", object->class_key()},
                                          {"id", object->get("id")},
                                          {"color", object->get("color")},
                                          {"state", object->get("state")},
                                          {"x", rounded(p.x)},
                                          {"y", rounded(p.y)},
                                          {"sx", rounded(screen.x)},
                                          {"sy", rounded(screen.y)}});
            // Obstacles carry what is left of them.
            for (const char* field : {"layers", "count_down"})
                if (Value v = object->get(field); !v.is_nil()) record.set(field, v);
            if (object->get_category().has("fenced")) record.set("fenced", true);
            board.push(record);
        }
    }
    return board.as_table().empty() ? "[]" : engine::to_json(board, 1);
}
