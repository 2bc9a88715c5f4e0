#pragma once
#include <string>

namespace servertest {

// A private PostgreSQL cluster in a temporary folder, on a unix socket only, started on first
// use and stopped at exit. initdb refuses root, so as root the cluster belongs to the package's
// "postgres" user and its commands run through runuser.
class PostgresCluster {
public:
    static PostgresCluster& instance();
    // False, with why() saying what failed, when the cluster cannot start here.
    bool running() const { return running_; }
    const std::string& why() const { return why_; }
    // A fresh empty database's URL.
    std::string new_database();
    ~PostgresCluster();

private:
    PostgresCluster();
    bool run(const std::string& command);
    std::string dir_, bin_, as_;
    bool running_ = false;
    std::string why_;
    std::string output_;  // what a failed command printed
    int databases_ = 0;
};

}  // namespace servertest
