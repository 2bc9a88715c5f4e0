/*
 * Runs downloads by task id and reports them through a static table that maps integer handles to
 * live Downloader objects. The HTTP callbacks hold only the handle and the id, never a pointer, so
 * a report arriving after the object or its record is gone finds nothing and is ignored. A
 * finished body passes the status check, the task's accept and the rename, in that order, and the
 * first failure removes the partial file and ends in on_failure. Records in tasks_ outlive their
 * entries in transfers_.
 */
#include "core/Downloader.h"

#include <cstdio>

#include "engine/platform/FileUtils.h"

namespace {
int next_handle = 1;
}

std::map<int, Downloader*>& Downloader::cobjs() {
    static std::map<int, Downloader*> map;
    return map;
}

Downloader::Downloader() : cobj_(next_handle++) { cobjs()[cobj_] = this; }

Downloader::~Downloader() {
    // Pending transfers are cancelled without touching their partial files, and the handle is
    // removed so that later reports find no owner.
    for (auto& [id, transfer] : transfers_) engine::HttpClient::instance().cancel(transfer);
    cobjs().erase(cobj_);
}

void Downloader::run_task(Task task) {
    const std::string id = task.task_id;
    // This must come before the new record is stored: cancel_task finds the old partial file
    // through the old record's storage_path, which may differ from the new one.
    cancel_task(id);
    const std::string part = task.storage_path + ".part";
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Get;
    request.url = task.url;
    request.save_to = part;
    request.max_bytes = task.max_bytes;
    request.timeout = kTimeout;
    request.stall = kStall;
    const int handle = cobj_;
    request.progress = [handle, id](double expected, double received) { on_c_progress(handle, expected, received, id); };
    // The path and accept are copied out before the task is moved into the map; the completion
    // callback then needs no record to finish the file.
    const std::string path = task.storage_path;
    auto accept = task.accept;
    tasks_[id] = std::move(task);
    transfers_[id] = engine::HttpClient::instance().send(std::move(request), [handle, id, part, path, accept](const engine::HttpResponse& r) {
        auto owner = cobjs().find(handle);
        // The transfer is forgotten before any report, so a continuation may call run_task with
        // the same id. Erasing it afterwards would drop the new transfer's entry and leave it
        // impossible to cancel.
        if (owner != cobjs().end()) owner->second->transfers_.erase(id);
        if (!r.error.empty() || r.status != 200) {
            engine::FileUtils::remove_file(part);
            if (r.error.empty()) on_c_failure(handle, kBadStatus, "HTTP status " + std::to_string(r.status), id);
            else on_c_failure(handle, kTransferFailed, r.error, id);
            return;
        }
        if (accept && !accept(part)) {
            engine::FileUtils::remove_file(part);
            on_c_failure(handle, kRefused, "refused " + path, id);
            return;
        }
        // On POSIX, rename replaces an existing file in one step, so readers see either the old
        // file or the whole new one.
        if (std::rename(part.c_str(), path.c_str()) != 0) {
            engine::FileUtils::remove_file(part);
            on_c_failure(handle, kFileFailed, "cannot put " + path + " in place", id);
            return;
        }
        engine::FileUtils::forget_missing();
        on_c_success(handle, id);
    });
}

void Downloader::cancel_task(const std::string& task_id) {
    auto it = transfers_.find(task_id);
    // A finished or unknown task has no transfer, so the call does nothing and leaves its files
    // alone.
    if (it == transfers_.end()) return;
    engine::HttpClient::instance().cancel(it->second);
    transfers_.erase(it);
    auto task = tasks_.find(task_id);
    if (task != tasks_.end()) engine::FileUtils::remove_file(task->second.storage_path + ".part");
}

const Downloader::Task* Downloader::get_task_info_by_id(const std::string& task_id) const {
    auto it = tasks_.find(task_id);
    return it == tasks_.end() ? nullptr : &it->second;
}

Downloader::Task* Downloader::task_of(int handle, const std::string& task_id) {
    auto owner = cobjs().find(handle);
    if (owner == cobjs().end()) return nullptr;
    auto it = owner->second->tasks_.find(task_id);
    return it == owner->second->tasks_.end() ? nullptr : &it->second;
}

// The continuation is copied before it runs: it may replace its own record.
void Downloader::on_c_progress(int handle, double expected, double received, const std::string& task_id) {
    if (Task* t = task_of(handle, task_id); t && t->on_progress) {
        auto report = t->on_progress;
        report(expected, received, task_id);
    }
}

void Downloader::on_c_failure(int handle, int code, const std::string& text, const std::string& task_id) {
    if (Task* t = task_of(handle, task_id); t && t->on_failure) {
        auto report = t->on_failure;
        report(code, text, task_id);
    }
}

void Downloader::on_c_success(int handle, const std::string& task_id) {
    if (Task* t = task_of(handle, task_id); t && t->on_success) {
        auto report = t->on_success;
        report(task_id);
    }
}
