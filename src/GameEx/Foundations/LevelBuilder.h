#pragma once
#include <functional>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/LevelStartRecord.h"
#include "GameEx/Foundations/TileMapParser.h"
#include "engine/base/Value.h"

class LevelSession;

// Turns one campaign level into a game scene: resets the per-level services, reads the level
// map and applies its class configs, preloads the level's display objects and classes while the
// loading screen shows the progress, then places the pieces and the skills on the scene.
class LevelBuilder {
public:
    static constexpr double kClassStepInterval = 0.033;
    static constexpr int kClassShare = 50;  // classes fill the second half of the loading bar

    // The running session's builder, for the loading screens and the tests.
    static LevelBuilder& get_instance();
    static LevelBuilder& new_instance();
    virtual ~LevelBuilder();

    // Whether the session's configuration manager has a config for the class key.
    bool knows_class(const std::string& key) const;

    // New resource cache and object factory, the registry read, the default class configs
    // reloaded and every per-level override dropped.
    void pre_build();
    void load_level_design(int level_number);
    // Parses the map module (the level number names its boss script and span file; a board has
    // none), keeps the result and applies it.
    void load_map(const TileMapParser::MapSource& map, std::optional<int> level_number);
    void load_map(const std::string& module, std::optional<int> level_number) { load_map({module, ""}, level_number); }
    void apply_config();
    void preload_current_level();
    void set_preload_finish_callback(std::function<void()> callback);
    int get_preload_progress() const;
    // Hands over the scene made during the class preload; the builder keeps no hold on it, so
    // clearing the level's objects takes it back with the rest.
    engine::Ptr<GameObject> create_scene();
    void build_current_level(GameObject* scene);
    void prepare_skill(GameObject* scene, const LevelStartRecord& record);
    engine::Value get_level_config(int level_number);
    engine::Value parse_level_config(const engine::Value& map_properties) const;

    const TileMapParser::Result& parse_result() const { return result_; }
    // The map's path (its module name when it was not found), which errors name.
    const std::string& map_file() const { return result_.file.empty() ? module_ : result_.file; }

protected:
    friend class LevelSession;
    explicit LevelBuilder(LevelSession& session) : session_(session) {}
    LevelSession& session_;
    virtual const char* scene_class_key() const { return "GameScene"; }
    virtual const char* ui_class_key() const { return "UIComponent"; }

private:
    engine::Value parse_req(const engine::Value& map_properties) const;
    engine::Value parse_wave(const engine::Value& map_properties, const char* key) const;
    void check_classes_are_built() const;
    void preload_classes();
    void load_next_class();
    std::set<std::string> placed_classes() const;
    bool made_ahead(const std::string& key) const;
    void make_scene();
    GameObject* common_assembler(const TileMapParser::Placement& placement) const;

    std::string module_;
    std::optional<int> level_number_;
    TileMapParser::Result result_;
    int class_progress_ = 0;
    std::vector<std::string> class_queue_;
    std::set<std::string> placed_;  // the classes the map places
    std::size_t next_class_ = 0;
    engine::Ptr<GameObject> scene_;
    std::function<void()> finish_callback_ = [] {};
    // Expires with the builder: the resource cache's completion checks it before calling back.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
