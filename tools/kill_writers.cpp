// Kills writers of one file at random points and checks what each kill left behind.
//
// Every round a child process writes generation after generation of one file with the atomic
// write (telling the parent through a pipe after each one), and is killed with SIGKILL at a
// random point: the parent traces the child's system calls and kills it at a drawn one, so every
// step of a write (each open, write, sync, link and rename) is as likely a point as any other, and
// a round is the same for the same seed. The file must then hold a whole generation, the last one told or the next; once
// two writes were told, the backup must hold a whole earlier generation too. A round that breaks
// this is counted as torn (a file that is no whole generation), lost (the main file missing or
// older than the last one told) or without its previous generation.
//
// Modes: "plain" as above; "damaged" starts every round from a main file cut short beside a whole
// backup, and the newest whole copy the loader finds must then be the backup's generation or a
// later one (never nothing); "two" runs two writers on one file, their system calls interleaved
// by the seed, and kills both: no write may fail, and the main file must be whole and hold, for
// the writer that wrote it last, no older generation than it told.
//
//   kill_writers [--rounds N] [--seed S] [--dir DIR] [--mode plain|damaged|two]
//
// Prints the counts and exits 1 when any round failed.

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "engine/base/NumberRange.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// "gen G N\n", N bytes of a pattern of G, "end G\n": a cut or mixed file never reads as one.
std::string generation(uint64_t g) {
    const std::size_t n = (g * 7919) % 4096;
    std::string text = "gen " + std::to_string(g) + " " + std::to_string(n) + "\n";
    for (std::size_t i = 0; i < n; ++i) text.push_back(static_cast<char>('a' + (g * 31 + i) % 26));
    return text + "end " + std::to_string(g) + "\n";
}

// The generation a file holds whole; nullopt when it is missing, cut or mixed.
std::optional<uint64_t> read_generation(const std::string& path) {
    auto text = engine::FileUtils::read_file(path);
    if (!text) return std::nullopt;
    unsigned long long g = 0;
    if (std::sscanf(text->c_str(), "gen %llu", &g) != 1 || *text != generation(g)) return std::nullopt;
    return g;
}

bool is_generation(const std::string& text) {
    unsigned long long g = 0;
    return std::sscanf(text.c_str(), "gen %llu", &g) == 1 && text == generation(g);
}

// Writes generations first, first + step, ... for ever.
[[noreturn]] void write_forever(const std::string& path, int report, uint64_t first, uint64_t step) {
    for (uint64_t g = first;; g += step) {
        if (!engine::FileUtils::write_file_atomic(path, generation(g), is_generation)) _exit(3);
        if (::write(report, &g, sizeof g) != sizeof g) _exit(4);
    }
}

// A traced writer, stopped before its first write. The pipe's read end does not block.
pid_t start_writer(const std::string& path, int& report, uint64_t first = 1, uint64_t step = 1) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        std::perror("kill_writers: pipe");
        std::exit(2);
    }
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(5);
        ::raise(SIGSTOP);
        write_forever(path, fds[1], first, step);
    }
    ::close(fds[1]);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    report = fds[0];
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSTOPPED(status)) {
        std::fprintf(stderr, "kill_writers: cannot trace the writer (ptrace not permitted here)\n");
        std::exit(2);
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    return child;
}

// Writers that ended by themselves with a failed write.
int g_failed_writers = 0;

// Lets the writer run to its next system-call entry or exit; false when it has ended.
bool next_stop(pid_t child) {
    int signal = 0;
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(static_cast<long>(signal))) != 0)
            return false;
        int status = 0;
        if (::waitpid(child, &status, 0) != child) return false;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 3) ++g_failed_writers;
        if (!WIFSTOPPED(status)) return false;
        if (WSTOPSIG(status) == (SIGTRAP | 0x80)) return true;
        signal = WSTOPSIG(status);  // a signal of its own: deliver it and go on
    }
}

void kill_writer(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
}

// The last generation the writer told of (what is left in the pipe).
uint64_t told_in(int report, uint64_t told) {
    uint64_t g = 0;
    while (::read(report, &g, sizeof g) == sizeof g) told = g;
    return told;
}

// System-call stops that six writes take.
uint64_t stops_for_six_writes(const std::string& dir) {
    std::filesystem::create_directories(dir);
    int report = -1;
    pid_t child = start_writer(dir + "/probe.dat", report);
    uint64_t stops = 0, told = 0;
    while (told < 6 && next_stop(child)) {
        ++stops;
        told = told_in(report, told);
    }
    kill_writer(child);
    ::close(report);
    std::filesystem::remove_all(dir);
    return stops;
}

struct Counts {
    int rounds = 0, torn = 0, lost = 0, no_previous = 0, after_second = 0, before_first = 0, failed = 0;
};

void fresh_dir(const std::string& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
}

void put(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
        std::perror("kill_writers: put");
        std::exit(2);
    }
}

// One writer of the file killed at a drawn stop; the last generation it told of.
uint64_t write_until_killed(const std::string& path, std::mt19937_64& rng, uint64_t span) {
    int report = -1;
    pid_t child = start_writer(path, report);
    const uint64_t kill_at = rng() % (span + 1);
    for (uint64_t n = 0; n < kill_at && next_stop(child); ++n) {
    }
    kill_writer(child);
    const uint64_t told = told_in(report, 0);
    ::close(report);
    return told;
}

// A cut main file beside a whole backup of generation 0: the newest whole copy afterwards must
// be generation 0 or a later one, and the backup must stay whole.
void check_damaged_round(const std::string& dir, std::mt19937_64& rng, uint64_t span, Counts& counts) {
    fresh_dir(dir);
    const std::string path = dir + "/save.dat";
    put(path, generation(0).substr(0, 9));
    put(path + ".bak", generation(0));
    const uint64_t told = write_until_killed(path, rng, span);

    ++counts.rounds;
    if (told == 0) ++counts.before_first;
    if (!read_generation(path + ".bak")) ++counts.torn;
    const auto copy = engine::FileUtils::read_whole(path, is_generation);
    const auto found = copy ? read_generation(copy->from) : std::nullopt;
    if (!found || *found < told) ++counts.lost;
}

// Two writers on one file, interleaved by the seed: writer w writes the generations 2k + w.
void check_two_round(const std::string& dir, std::mt19937_64& rng, uint64_t span, Counts& counts) {
    fresh_dir(dir);
    const std::string path = dir + "/save.dat";
    int reports[2];
    pid_t children[2] = {start_writer(path, reports[0], 2, 2), start_writer(path, reports[1], 3, 2)};
    bool running[2] = {true, true};
    const int failed_before = g_failed_writers;
    const uint64_t kill_at = rng() % (2 * span + 1);
    for (uint64_t n = 0; n < kill_at && (running[0] || running[1]); ++n) {
        int w = static_cast<int>(rng() % 2);
        if (!running[w]) w = 1 - w;
        running[w] = next_stop(children[w]);
    }
    uint64_t told[2];
    for (int w = 0; w < 2; ++w) {
        kill_writer(children[w]);
        told[w] = told_in(reports[w], 0);
        ::close(reports[w]);
    }

    ++counts.rounds;
    if (g_failed_writers != failed_before) ++counts.failed;
    if (told[0] == 0 && told[1] == 0) ++counts.before_first;
    const bool main_exists = engine::FileUtils::is_file(path);
    const auto main = read_generation(path);
    if (main_exists && !main) ++counts.torn;
    if (engine::FileUtils::is_file(path + ".bak") && !read_generation(path + ".bak")) ++counts.torn;
    if ((told[0] || told[1]) && (!main || *main < told[*main % 2])) ++counts.lost;
}

void check_round(const std::string& dir, std::mt19937_64& rng, uint64_t span, Counts& counts) {
    fresh_dir(dir);
    const std::string path = dir + "/save.dat";
    const uint64_t told = write_until_killed(path, rng, span);

    ++counts.rounds;
    const bool main_exists = engine::FileUtils::is_file(path);
    const auto main = read_generation(path);
    const auto backup = read_generation(path + ".bak");
    if (main_exists && !main) ++counts.torn;
    if (engine::FileUtils::is_file(path + ".bak") && !backup) ++counts.torn;
    if (told == 0) ++counts.before_first;
    if (told >= 1 && (!main || *main < told || *main > told + 1)) ++counts.lost;
    if (told >= 2) {
        ++counts.after_second;
        if (!backup || *backup + 2 < told || *backup > told) ++counts.no_previous;
    }
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 1000;
    uint64_t seed = 1;
    std::string mode = "plain";
    std::string dir = std::filesystem::temp_directory_path().string() + "/kill_writers_" + std::to_string(::getpid());
    // Options come in pairs: a lone last word is as wrong as an unknown one.
    if (argc % 2 == 0) mode = "?";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--rounds" && engine::whole_number(value, 1, std::numeric_limits<int>::max(), rounds)) continue;
        else if (name == "--seed" && engine::whole_number(value, uint64_t{0}, std::numeric_limits<uint64_t>::max(), seed)) continue;
        else if (name == "--dir") dir = value;
        else if (name == "--mode") mode = value;
        else mode = "?";
    }
    if (mode != "plain" && mode != "damaged" && mode != "two") {
        std::fprintf(stderr, "usage: kill_writers [--rounds N] [--seed S] [--dir DIR] [--mode plain|damaged|two]\n");
        return 2;
    }

    engine::set_log_console(false);  // a kept backup is logged every damaged round
    // Kills fall over the first six writes: some in the first, most after the second.
    const uint64_t span = stops_for_six_writes(dir + "/probe");

    std::mt19937_64 rng(seed);
    Counts counts;
    for (int i = 0; i < rounds; ++i) {
        if (mode == "damaged") check_damaged_round(dir + "/round", rng, span, counts);
        else if (mode == "two") check_two_round(dir + "/round", rng, span, counts);
        else check_round(dir + "/round", rng, span, counts);
    }
    std::filesystem::remove_all(dir);

    std::printf("kill_writers (%s): %d kills (%d before the first write ended, %d after a second): %d torn, %d lost, "
                "%d without the previous generation, %d with a failed write\n",
                mode.c_str(), counts.rounds, counts.before_first, counts.after_second, counts.torn, counts.lost,
                counts.no_previous, counts.failed);
    return counts.torn || counts.lost || counts.no_previous || counts.failed ? 1 : 0;
}
