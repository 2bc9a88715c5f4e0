#pragma once
#include <string>

#include "engine/base/Value.h"

// Loads a configuration table ("script/bag_info" or "script.bag_info": the file
// script/bag_info.json) along the asset lookup order, so a copy in the writable directory
// shadows the packaged one. Each table is read once per process and shared by every reader.
//
// A table file is a JSON array (rows at keys 1..n) or a JSON object whose keys are whole numbers.
// A missing or malformed table is logged with its name and the cause and reads as an empty table.
class ConfigTable {
public:
    static engine::Value load(const std::string& name);

private:
    static engine::Value read(const std::string& name, std::string* error);
};
