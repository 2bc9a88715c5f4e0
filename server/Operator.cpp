/*
 * Carries out an operator's commands on the server's database and reports by text and exit status.
 * run chooses a handler by the first word, and the handler by the second. For codes and mail, the
 * helpers options, whole and awards check the words and turn them into values before a transaction
 * begins. Wrong input is thrown as std::invalid_argument from wherever it is found, and run alone
 * turns it into a message with the usage. Changes are confirmed on out after their transaction has
 * ended, while listings are written row by row within it and checked by listed afterwards.
 */
#include "Operator.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "LogText.h"
#include "MessageRoutes.h"
#include "Settings.h"
#include "StoreRoutes.h"

namespace server {

namespace {

// "--name value" pairs and bare flags after the first `skip` words. A name it does not know, or
// one given twice, is refused: a mistyped --to would otherwise send the mail to every player.
std::map<std::string, std::string> options(const std::vector<std::string>& args, std::size_t skip,
                                           const std::vector<std::string>& names,
                                           const std::vector<std::string>& flags) {
    std::map<std::string, std::string> o;
    auto among = [](const std::vector<std::string>& list, const std::string& a) {
        return std::find(list.begin(), list.end(), a) != list.end();
    };
    // For mail send --title Hi --notice, skip is 2 and the result is --title with "Hi" and
    // --notice with "1".
    for (std::size_t i = skip; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) throw std::invalid_argument("unexpected " + a);
        if (o.count(a)) throw std::invalid_argument(a + " is given twice");
        // A flag takes no value, but a name takes the next word whatever it is: in --title
        // --notice the title becomes "--notice" and no flag is set.
        if (among(flags, a)) o[a] = "1";
        else if (!among(names, a)) throw std::invalid_argument("unknown option " + a);
        else if (i + 1 < args.size()) o[a] = args[++i];
        else throw std::invalid_argument(a + " needs a value");
    }
    return o;
}

int64_t whole(const std::string& text, const std::string& what, int64_t lo,
              int64_t hi = std::numeric_limits<int64_t>::max()) {
    // Counts the characters stoll has read; it must cover the whole text, so "5x", with 1 of 2
    // read, is refused.
    std::size_t used = 0;
    int64_t n = 0;
    try {
        n = std::stoll(text, &used);
    } catch (const std::exception&) {
        // No number at all, or one too large for 64 bits. Caught here because stoll reports the
        // latter as std::out_of_range, which run does not catch.
        used = 0;
    }
    // Empty text needs its own test, since used is 0 and so is its size.
    if (used != text.size() || text.empty() || n < lo || n > hi)
        throw std::invalid_argument(what + " must be a whole number " +
                                    (hi == std::numeric_limits<int64_t>::max() ? ">= " + std::to_string(lo)
                                                                               : "from " + std::to_string(lo) + " to " + std::to_string(hi)));
    return n;
}

// A reward mail shows one to four awards, each a count the game holds in 32 bits: the game lists
// no reward mail without awards or with a larger count, and shows only four of more.
constexpr std::size_t kMostAwards = 4;

// The game reads at most 1 MiB of an answer and a player's mail list holds up to 100 mails, each
// text sent escaped (a line break or a quote takes two bytes), each mail with about 100 bytes of
// field names: past these sizes a few long mails made every player's list too long to read.
constexpr std::size_t kMaxTitle = 256, kMaxContent = 4096, kMaxItem = 64;
// Worked out: 2 * (256 + 4096) is 8704, the awards add 4 * (128 + 48) = 704, and the names 100, so
// a mail takes 9508 bytes and a hundred 950800, below 1048576. Raising a size or kListed has to
// keep within this.
static_assert(MessageRoutes::kListed * (2 * (kMaxTitle + kMaxContent) + kMostAwards * (2 * kMaxItem + 48) + 100) <
              (1u << 20));

// "item_01:5,item_103:1" -> [{"item_id": "item_01", "item_num": 5}, ...]
nlohmann::json awards(const std::string& text) {
    nlohmann::json list = nlohmann::json::array();
    std::size_t at = 0;
    // In the example above the first comma is at 9, so the first piece is "item_01:5" and the next
    // starts at 10. One comma at the very end is accepted, as at then equals the size; an empty
    // piece between two commas has no colon and is refused.
    while (at < text.size()) {
        std::size_t comma = text.find(',', at);
        std::string one = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        std::size_t colon = one.find(':');
        if (colon == std::string::npos || colon == 0) throw std::invalid_argument("an award is ITEM:NUM, not " + one);
        if (colon > kMaxItem) throw std::invalid_argument("an award's item is 1 to " + std::to_string(kMaxItem) + " bytes");
        // Only the first colon divides, so in "a:b:1" the number would be "b:1", which whole
        // refuses.
        list.push_back({{"item_id", one.substr(0, colon)},
                        {"item_num", whole(one.substr(colon + 1), "an award's number", 1, std::numeric_limits<int32_t>::max())}});
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    // An empty --award value never enters the loop and is caught here.
    if (list.empty() || list.size() > kMostAwards)
        throw std::invalid_argument("a reward mail carries 1 to " + std::to_string(kMostAwards) + " awards");
    return list;
}

// A listing that could not be written out (a full disk behind a redirect) is no listing.
int listed(std::ostream& out, std::ostream& err) {
    // Buffered text may fail only when it is really written, so the stream's state is asked after
    // the flush.
    out.flush();
    if (out) return 0;
    err << "game_server: the listing could not be written\n";
    return 1;
}

}  // namespace

// These are the words run chooses by; a new command belongs here, in run and in usage().
bool Operator::is_command(const std::string& word) {
    return word == "codes" || word == "mail" || word == "setting" || word == "orders";
}

std::string Operator::usage() {
    return "  codes add CODE --type N [--uses N]   a gift code (uses 0: any number of accounts; default 1)\n"
           "  codes list | codes revoke CODE\n"
           "  mail send --title T --content C [--to ID] --award ITEM:NUM,... | --notice\n"
           "                                       a reward mail of 1 to 4 awards, or a notice; to one\n"
           "                                       player, or to all without --to\n"
           "  mail list | mail revoke ID\n"
           "  setting set KEY VALUE | setting list  gift_visible (1 shows the gift entries),\n"
           "                                       payment_outcome (success, failure or cancel)\n"
           "  orders list\n";
}

int Operator::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        if (args.empty()) throw std::invalid_argument("no command");
        if (args[0] == "codes") return codes(args, out, err);
        if (args[0] == "mail") return mail(args, out, err);
        if (args[0] == "setting") return setting(args, out, err);
        if (args[0] == "orders") return orders(args, out, err);
        throw std::invalid_argument("unknown command " + args[0]);
    } catch (const std::invalid_argument& e) {
        err << "game_server: " << e.what() << "\n" << usage();
        return 2;
    } catch (const DatabaseError& e) {
        // The command line was in order here, so the usage is left out and the status is 1, not 2.
        err << "game_server: " << e.what() << "\n";
        return 1;
    }
}

int Operator::codes(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // A missing verb becomes an empty one, which matches no branch and ends at the throw below.
    std::string verb = args.size() > 1 ? args[1] : "";
    if (verb == "add" && args.size() > 2) {
        const std::string& code = args[2];
        // A code beginning with "--" is refused, so that codes add --type 3 does not take the
        // option for the code.
        if (code.empty() || code.size() > StoreRoutes::kMaxCode || code.rfind("--", 0) == 0)
            throw std::invalid_argument("a code is 1 to " + std::to_string(StoreRoutes::kMaxCode) + " characters");
        auto o = options(args, 3, {"--type", "--uses"}, {});
        if (!o.count("--type")) throw std::invalid_argument("codes add needs --type");
        // The game's gift packs count from 1: a code of type 0 would be used up and pay nothing.
        int64_t type = whole(o["--type"], "--type", 1);
        int64_t uses = o.count("--uses") ? whole(o["--uses"], "--uses", 0) : 1;
        bool added = false;
        db_.transaction([&](Connection& c) {
            // An existing code is left as it is, with its type and its count of uses: the insert
            // then changes no row and added stays false.
            c.query("INSERT INTO codes (code, type, uses, created) VALUES ($1, $2, $3, $4) ON CONFLICT (code) DO NOTHING",
                    {code, type, uses, now_});
            added = c.changes() == 1;
        });
        if (!added) {
            err << "game_server: the code " << code << " exists\n";
            return 1;
        }
        out << "added " << code << " type " << type << " uses " << uses << "\n";
        return 0;
    }
    if (verb == "list" && args.size() == 2) {
        // Failed writes to out do not stop the loop by default; listed finds them afterwards from
        // the stream's state.
        db_.transaction([&](Connection& c) {
            for (const Row& r : c.query("SELECT code, type, uses, used, revoked FROM codes ORDER BY created, code"))
                out << r.text(0) << " type " << r.text(1) << " uses " << r.text(2) << " used " << r.text(3)
                    << (r.integer(4) ? " revoked" : "") << "\n";
        });
        return listed(out, err);
    }
    if (verb == "revoke" && args.size() == 3) {
        bool done = false;
        db_.transaction([&](Connection& c) {
            // The test on revoked makes a second revoke change no row, so a code revoked before
            // and one that never existed get the same answer and status 1.
            c.query("UPDATE codes SET revoked = 1 WHERE code = $1 AND revoked = 0", {args[2]});
            done = c.changes() == 1;
        });
        if (!done) {
            err << "game_server: no code " << args[2] << " to revoke\n";
            return 1;
        }
        out << "revoked " << args[2] << "\n";
        return 0;
    }
    throw std::invalid_argument("codes add|list|revoke");
}

int Operator::mail(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string verb = args.size() > 1 ? args[1] : "";
    if (verb == "send") {
        auto o = options(args, 2, {"--title", "--content", "--to", "--award"}, {"--notice"});
        // count is asked before [] is used, because [] on a missing name adds it with an empty
        // value and a later count would then find it.
        if (!o.count("--title") || !o.count("--content")) throw std::invalid_argument("mail send needs --title and --content");
        // size() counts bytes, as the limit on the answer does: a title in a script of three bytes
        // a character holds 85 characters.
        if (o["--title"].size() > kMaxTitle || o["--content"].size() > kMaxContent)
            throw std::invalid_argument("a mail's title is at most " + std::to_string(kMaxTitle) + " bytes, its content " +
                                        std::to_string(kMaxContent));
        const bool notice = o.count("--notice");
        // A notice pays nothing, so awards on it would be lost; a reward mail needs them.
        if (notice == bool(o.count("--award"))) throw std::invalid_argument("mail send needs --award ITEM:NUM,... or --notice");
        int64_t type = notice ? MessageRoutes::kMailNotice : MessageRoutes::kMailReward;
        nlohmann::json award = notice ? nlohmann::json::array() : awards(o["--award"]);
        // Null, kept when --to is absent, is stored as the mail's player and makes it a mail to
        // all; mail_list and read_mail look for player IS NULL.
        Param to = nullptr;
        if (o.count("--to")) to = whole(o["--to"], "--to", 1);
        int64_t id = 0;
        bool known = true;
        db_.transaction([&](Connection& c) {
            // Looked up in the same transaction as the insert. The return leaves only the lambda,
            // so known tells the code after it that nothing was stored.
            if (std::holds_alternative<int64_t>(to) && c.query("SELECT 1 FROM players WHERE id = $1", {to}).empty()) {
                known = false;
                return;
            }
            // The awards are stored as JSON text, which mail_list parses again; a notice stores an
            // empty array.
            id = c.query("INSERT INTO mails (player, type, title, content, award, created) VALUES ($1, $2, $3, $4, $5, $6)"
                         " RETURNING id",
                         {to, type, o["--title"], o["--content"], award.dump(), now_})
                     .at(0)
                     .integer(0);
        });
        if (!known) {
            err << "game_server: no player " << o["--to"] << "\n";
            return 1;
        }
        out << "mail " << id << " sent to " << (o.count("--to") ? "player " + o["--to"] : std::string("all players")) << "\n";
        return 0;
    }
    if (verb == "list" && args.size() == 2) {
        db_.transaction([&](Connection& c) {
            // The last column counts rows of mail_reads, one for each player who opened the mail,
            // so a mail to all can show many.
            for (const Row& r : c.query("SELECT m.id, m.player, m.type, m.title, m.award, m.revoked,"
                                        " (SELECT COUNT(*) FROM mail_reads WHERE mail = m.id) FROM mails m ORDER BY m.id"))
                out << r.text(0) << " to " << (r.is_null(1) ? "all" : r.text(1))
                    << (r.integer(2) == MessageRoutes::kMailNotice ? " notice " : " reward ") << "\"" << r.text(3)
                    << "\" " << r.text(4) << " read " << r.text(6) << (r.integer(5) ? " revoked" : "") << "\n";
        });
        return listed(out, err);
    }
    if (verb == "revoke" && args.size() == 3) {
        int64_t id = whole(args[2], "the mail id", 1);
        bool done = false;
        db_.transaction([&](Connection& c) {
            // The row stays and is only marked: mail_list and read_mail pass over revoked mail, so
            // an unclaimed reward can no longer be claimed, while earlier reads remain counted in
            // the listing.
            c.query("UPDATE mails SET revoked = 1 WHERE id = $1 AND revoked = 0", {id});
            done = c.changes() == 1;
        });
        if (!done) {
            err << "game_server: no mail " << id << " to revoke\n";
            return 1;
        }
        out << "revoked mail " << id << "\n";
        return 0;
    }
    throw std::invalid_argument("mail send|list|revoke");
}

int Operator::setting(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 4 && args[1] == "set") {
        // If set throws, the line below is not reached, so no new value is reported.
        db_.transaction([&](Connection& c) { Settings::set(c, args[2], args[3]); });
        out << args[2] << " = " << args[3] << "\n";
        return 0;
    }
    if (args.size() == 2 && args[1] == "list") {
        db_.transaction([&](Connection& c) {
            // Goes through the keys of defaults(), not through stored rows, so a new setting
            // appears here once it has a default.
            for (const auto& [key, fallback] : Settings::defaults()) out << key << " = " << Settings::get(c, key) << "\n";
        });
        return listed(out, err);
    }
    throw std::invalid_argument("setting set KEY VALUE | setting list");
}

int Operator::orders(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2 || args[1] != "list") throw std::invalid_argument("orders list");
    db_.transaction([&](Connection& c) {
        // Ordered by the numbered id, not by bill, which is text.
        for (const Row& r : c.query("SELECT bill, player, charge_code, price, state FROM orders ORDER BY id"))
            // The charge code is the text the player's client sent.
            out << r.text(0) << " player " << r.text(1) << " " << LogText::one_line(r.text(2)) << " price " << r.text(3)
                << " " << r.text(4) << "\n";
    });
    return listed(out, err);
}

}  // namespace server
