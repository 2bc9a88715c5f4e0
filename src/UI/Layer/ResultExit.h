#pragma once
#include <functional>
#include <string>

// Where the result screens of a level lead once they close: the hub, the next level's
// information screen, or this level's again. The application installs the road.
//
//   ResultExit::set_handler([](ResultExit::Where w) { ... });
//   ResultExit::go(ResultExit::Where::Hub);
class ResultExit {
public:
    enum class Where { Hub, NextLevel, Again };
    static void set_handler(std::function<void(Where)> handler);
    static void go(Where where);
    // The picture of the role played on a result screen: kind "win" or "lose".
    static std::string role_picture(const std::string& kind, const std::string& role_id);
};
