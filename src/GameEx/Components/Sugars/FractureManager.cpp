#include "GameEx/Components/Sugars/FractureManager.h"

FractureManager::FractureManager() : SugarKindManager("rimmed") {
    const Handler relay = handler_of<&FractureManager::on_relay>();
    register_listeners_with_config({{"link_remove_start", {relay, nullptr}},
                                    {"link_remove_finish", {relay, nullptr}},
                                    {"lightning_remove_begin", {relay, nullptr}},
                                    {"lightning_remove_finish", {relay, nullptr}},
                                    {"trigger_indicate", {relay, nullptr}}});
}
