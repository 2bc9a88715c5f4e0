/*
 * Holds the ordered list of modules and starts the services they belong to. The steps share two
 * kinds of progress: the length of loaded_ says where loading goes on, and two flags keep the
 * service and guide starts to one run. init_account has no such flag, since it must run again for
 * every login. Loading a module mostly means creating its singleton; entries with no action are
 * only recorded.
 */
#include "core/GameInit.h"

#include "UI/Layer/SpringsaleLayer.h"

#include "GameEx/Components/BoardClasses.h"
#include "GameEx/Components/Scene/SceneClasses.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/Utils/FileManipulator.h"
#include "UI/Layer/SpringsaleLayer.h"
#include "UI/Widget/CommonUtil.h"
#include "core/AccountDriver.h"
#include "core/AccountManager.h"
#include "core/Bag_Data.h"
#include "core/GameKernel.h"
#include "core/Head_Data.h"
#include "core/LayerManager.h"
#include "core/Mission_Data.h"
#include "core/MusicManager.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "core/RemoteArchiveManager.h"
#include "core/ResourceManager.h"
#include "core/TaskManager.h"
#include "core/TradeManager.h"
#include "core/TutorialManager.h"
#include "core/DialogManager.h"
#include "engine/base/Log.h"

GameInit& GameInit::getInstance() {
    static GameInit init;
    return init;
}

// The game-play resource cache and the class configs belong to each level's session here, so
// they are made ready when a level is built, not by this registry.
GameInit::GameInit()
    : modules_{
          {"src/GameEx/Foundations/MessagePool", nullptr},
          {"src/GameEx/Foundations/Utils/FileManipulator", [] { FileManipulator::getInstance(); }},
          // The classes every level's pieces, skills and scene are made from.
          {"src/GameEx/Components/BoardClasses",
           [] {
               // Board and scene classes are registered together, as one module, before the
               // managers that follow in the list.
               BoardClasses::register_all();
               SceneClasses::register_all();
           }},
          {"src/core/TradeManager", nullptr},
          {"src/core/RPC", [] { RPC::get_instance(); }},
          {"src/core/AccountManager", [] { AccountManager::getInstance(); }},
          {"src/core/GameKernel", nullptr},
          {"src/core/Player", [] { Player::getInstance(); }},
          {"src/core/MusicManager", [] { MusicManager::getInstance(); }},
          {"src/core/ResourceManager", [] { ResourceManager::getInstance(); }},
          {"src/core/Mission_Data", [] { Mission_Data::getInstance(); }},
          {"src/core/Bag_Data", [] { Bag_Data::getInstance(); }},
          {"src/core/Head_Data", [] { Head_Data::getInstance(); }},
          {"src/core/LayerManager", [] { LayerManager::getInstance(); }},
          {"src/core/TaskManager", [] { TaskManager::getInstance(); }},
          {"src/core/RemoteArchiveManager", [] { RemoteArchiveManager::getInstance(); }},
      } {}

void GameInit::load_game_module() {
    // The number of loaded names doubles as the index of the next module, so loaded_ must stay a
    // prefix of modules_. With 3 names stored, loading resumes at index 3.
    for (std::size_t i = loaded_.size(); i < modules_.size(); ++i) {
        if (modules_[i].load) modules_[i].load();
        // The name is added only after load returns; a throw skips this line, so the same module
        // is tried again next time.
        loaded_.push_back(modules_[i].name);
        engine::logf_detail("module %s loaded", modules_[i].name.c_str());
    }
}

void GameInit::init_game() {
    if (initiated_) return;
    // Set before the work, so a call made from within one of the services returns at once and does
    // not start them twice.
    initiated_ = true;
    // RPC is set up first because later steps use it; the GameKernel constructor, for one, sends a
    // request.
    RPC::get_instance().init();
    MessagePool::init();
    // Payments wait on the cloud-copy check; social logins adopt the platform's avatar.
    TradeManager::getInstance().set_cloud_check(
        [](TradeManager::Callback done, TradeManager::Callback covered) { global_check_remote_archive(done, covered); });
    AccountDriver::set_social_head(global_set_user_social_head);
    TradeManager::getInstance().start();
    Player::getInstance().set_offer_opener(SpringsaleLayer::open_for_shortage);
    FileManipulator::getInstance();
    GameKernel::getInstance();
}

void GameInit::start_guides() {
    if (guides_started_) return;
    guides_started_ = true;
    TutorialManager::get_instance().start();
    DialogManager::get_instance().start();
}

void GameInit::init_account() {
    GameKernel& kernel = GameKernel::getInstance();
    // The profile is read before the timer is started and the day's tasks are brought up to date,
    // since both work on the signed-in player's data. run_time leaves an existing timer alone, so
    // a second login does not make energy tick twice.
    kernel.readPlayerData();
    kernel.run_time();
    TaskManager::getInstance().update_date();
    RemoteArchiveManager::getInstance().clear();
}
