#pragma once
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Database.h"

namespace server {

// What only an operator puts on the server, by command line on the same database as the
// server: gift codes, system mail, settings; and the orders to look at.
//
//   codes add CODE --type N [--uses N]     codes list     codes revoke CODE
//   mail send --title T --content C [--to ID] --award ITEM:NUM,... | --notice
//   mail list     mail revoke ID
//   setting set KEY VALUE     setting list
//   orders list
class Operator {
public:
    Operator(Database& db, int64_t now) : db_(db), now_(now) {}
    // Runs one command; what it shows goes to out, what went wrong to err. The exit status:
    // 0 done, 1 refused (unknown code, mail) or a listing out could not take, 2 a wrong command
    // line. A change is stored whatever becomes of its one line of output.
    int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static bool is_command(const std::string& word);
    static std::string usage();

private:
    int codes(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    int mail(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    int setting(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    int orders(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    Database& db_;
    int64_t now_;
};

}  // namespace server
