#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/network/HttpClient.h"

// Downloads files for the hot update on the platform's HTTP client (curl's multi handle, polled
// every frame), one task record per task id. The body goes to "<storage_path>.part" and is
// renamed over storage_path only once it arrived whole with status 200, so a cut download never
// stands under the real name. Reports reach their task through this downloader's handle and the
// task id, on the main thread.
//
//   Downloader d;
//   d.run_task({url, path, "get_update_file#3", max, on_success, on_failure, on_progress});
class Downloader {
public:
    struct Task {
        std::string url;
        std::string storage_path;
        std::string task_id;
        std::uint64_t max_bytes = 0;  // a longer body fails the task; 0: no limit
        // Asked with the whole body's file before it is renamed into place; false fails the task
        // (kRefused) and removes the file. Default: every body is taken.
        std::function<bool(const std::string& part_path)> accept;
        std::function<void(const std::string& task_id)> on_success;
        std::function<void(int code, const std::string& text, const std::string& task_id)> on_failure;
        std::function<void(double expected, double received, const std::string& task_id)> on_progress;
    };
    // Error codes of on_failure.
    static constexpr int kTransferFailed = 1;  // no answer, cut, too long or timed out
    static constexpr int kBadStatus = 2;       // an answer other than 200
    static constexpr int kFileFailed = 3;      // the file could not be put in place
    static constexpr int kRefused = 4;         // the task's accept refused the body

    // Seconds of real time a download may take.
    static constexpr double kTimeout = 120;
    // Seconds without a byte before a download fails: the version check waits no longer than this
    // on a server that accepts the connection and never answers.
    static constexpr long kStall = 15;

    Downloader();
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // Stores the task under its id (replacing a record of that id, whose download is dropped)
    // and starts the download; returns at once.
    void run_task(Task task);
    // Drops the task's download, if it runs; its record stays and hears nothing more.
    void cancel_task(const std::string& task_id);
    // The stored record, or null; the pointer lives until the id's next run_task.
    const Task* get_task_info_by_id(const std::string& task_id) const;
    int handle() const { return cobj_; }

    // Reports by handle and task id; one naming no live downloader or no stored task does nothing.
    static void on_c_progress(int handle, double expected, double received, const std::string& task_id);
    static void on_c_failure(int handle, int code, const std::string& text, const std::string& task_id);
    static void on_c_success(int handle, const std::string& task_id);

private:
    static std::map<int, Downloader*>& cobjs();
    static Task* task_of(int handle, const std::string& task_id);

    int cobj_;
    std::map<std::string, Task> tasks_;
    std::map<std::string, engine::HttpClient::Id> transfers_;
};
