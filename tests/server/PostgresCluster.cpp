/*
 * Runs one throwaway PostgreSQL server for the test process and hands out addresses of new
 * databases in it. The first call of instance() does the whole setup: it finds the server
 * programs, makes a temporary folder, then creates and starts the cluster through run(). A failed
 * step leaves running_ unset and its reason in why_. Clients connect through a Unix socket in that
 * folder, which the destructor removes after stopping the server.
 */
#include "PostgresCluster.h"

#include <libpq-fe.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace servertest {

namespace fs = std::filesystem;

PostgresCluster& PostgresCluster::instance() {
    static PostgresCluster cluster;
    return cluster;
}

bool PostgresCluster::run(const std::string& command) {
    std::string log = dir_ + "/log.txt";
    // The log is overwritten by the next command, so a failure's text is copied to output_ at
    // once.
    if (std::system((as_ + command + " >" + log + " 2>&1").c_str()) == 0) return true;
    // The folder goes at exit: keep what the command said.
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line) && output_.size() < 2000) output_ += line + "\n";
    return false;
}

PostgresCluster::PostgresCluster() {
    std::error_code ec;
    // The newest installed server version.
    for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(e.path() / "bin" / "initdb") && e.path().string() + "/bin" > bin_) bin_ = e.path().string() + "/bin";
    if (bin_.empty()) {
        why_ = "no PostgreSQL server under /usr/lib/postgresql (scripts/setup-deps installs it)";
        return;
    }
    std::string tmpl = (fs::temp_directory_path() / "pg-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        why_ = "no temporary folder";
        return;
    }
    dir_ = tmpl;
    // initdb refuses to run as root, so the commands go through the postgres user, who must own
    // the folder because mkdtemp opens it to its owner alone.
    if (geteuid() == 0) {
        if (std::system("id -u postgres >/dev/null 2>&1") != 0) {
            why_ = "running as root and there is no postgres user to own the cluster";
            return;
        }
        std::string runuser = "runuser";
        for (const char* at : {"/usr/sbin/runuser", "/sbin/runuser"})
            if (fs::exists(at)) runuser = at;
        std::system(("chown postgres " + dir_).c_str());
        as_ = runuser + " -u postgres -- ";
    }
    if (!run(bin_ + "/initdb -D " + dir_ + "/data -A trust -U postgres --no-sync")) {
        why_ = "initdb failed: " + output_;
        return;
    }
    // With -w the call returns once the server accepts connections or 60 seconds have passed. The
    // data is thrown away, so fsync can be off.
    if (!run(bin_ + "/pg_ctl -D " + dir_ + "/data -w -t 60 -l " + dir_ + "/server.log -o \"-k " + dir_ +
             " -c listen_addresses='' -c fsync=off -c max_connections=300\" start")) {
        why_ = "the server did not start: " + output_;
        return;
    }
    running_ = true;
}

PostgresCluster::~PostgresCluster() {
    if (running_) run(bin_ + "/pg_ctl -D " + dir_ + "/data -m immediate stop");
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

std::string PostgresCluster::new_database() {
    // The counter gives t1, t2 and so on, so callers do not share tables.
    std::string name = "t" + std::to_string(++databases_);
    std::string admin = "postgresql://postgres@/postgres?host=" + dir_;
    PGconn* c = PQconnectdb(admin.c_str());
    PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
    PQclear(r);
    PQfinish(c);
    return "postgresql://postgres@/" + name + "?host=" + dir_;
}

}  // namespace servertest
