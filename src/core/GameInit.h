#pragma once
#include <functional>
#include <string>
#include <vector>

// Starts the game's services in three steps that the start scene takes at three moments: the
// modules once the update check has succeeded (so freshly installed files are found first), the
// process-wide services once per process, and the player's own data after every login.
//
//   GameInit::getInstance().load_game_module();   // after "UPDATE_SUCCEEDED"
//   GameInit::getInstance().init_game();          // once per process; later calls return at once
//   GameInit::getInstance().start_guides();       // the tutorial and the story dialogs, likewise
//   GameInit::getInstance().init_account();       // after each login, once PLAYER_ID is set
//
// The modules are an explicit registry: each entry names its module and what loading it does,
// and they load in the registry's order, each once.
class GameInit {
public:
    struct Module {
        std::string name;                // "src/core/RPC"
        std::function<void()> load;      // what loading it makes ready; may be empty
    };
    static GameInit& getInstance();

    // Loads every module not yet loaded, in order. A module whose load throws stops the load
    // there (the error goes on to the caller); a later call starts again from that module.
    void load_game_module();
    // The process-wide services, once: the protocol, the message factory, payments, the table
    // writer, the resource keys, the default class configs and the kernel.
    void init_game();
    // The tutorial and the story dialogs, once per process: they follow a player's session from
    // the start scene (a developer's level run goes without them).
    void start_guides();
    // The signed-in player's data: the save files of PLAYER_ID, the one-second timer, the day's
    // tasks, and a cloud copy forgotten so that the next load asks the server again.
    void init_account();

    bool initiated() const { return initiated_; }
    const std::vector<Module>& modules() const { return modules_; }
    // The names loaded so far, in order.
    const std::vector<std::string>& loaded() const { return loaded_; }

private:
    GameInit();
    std::vector<Module> modules_;
    std::vector<std::string> loaded_;
    bool initiated_ = false;
    bool guides_started_ = false;
};
