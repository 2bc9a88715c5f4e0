/*
 * Answers the game's message and mail calls from rows in the database. A handler takes its
 * parameters from the Call, runs its statements on c.db, and returns JSON or throws a Refusal.
 * new_msg and handle_msg take Players::hold on the player before they look and write, and both
 * give energy through give_energy, so a direct gift and an answered request obey the same limits.
 * A message is finished by handled = 1 on its row, while mail keeps its read state per player in
 * mail_reads.
 */
#include "MessageRoutes.h"

#include "FriendRoutes.h"
#include "Players.h"

namespace server {

namespace {

using M = MessageRoutes;

// Raises today's count in column ("sent" or "got") below limit in one statement, so concurrent
// calls never pass the limit; returns the new count.
int64_t raise(Connection& db, int64_t player, int64_t day, const char* column, int64_t limit) {
    // The row has to exist first: without it the UPDATE below would match nothing on a player's
    // first gift of the day and look like a spent limit.
    db.query("INSERT INTO daily (player, day) VALUES ($1, $2) ON CONFLICT (player, day) DO NOTHING", {player, day});
    // A parameter cannot stand for a column name, so column is joined into the SQL and must be a
    // fixed word. With limit 20, a count of 19 becomes 20 and is returned; at 20 no row matches.
    auto r = db.query(std::string("UPDATE daily SET ") + column + " = " + column + " + 1 WHERE player = $1 AND day = $2 AND " +
                          column + " < $3 RETURNING " + column,
                      {player, day, limit});
    if (r.empty()) throw Refusal(ErrCode::LimitReached, std::string("today's energy gifts are spent (") + column + ")");
    return r[0].integer(0);
}

// Handled messages count too: a gift the friend has already taken is still today's gift.
bool sent_today(Connection& db, int64_t from, int64_t to, int64_t type, int64_t day) {
    return !db.query("SELECT 1 FROM messages WHERE sender = $1 AND receiver = $2 AND type = $3 AND day = $4",
                     {from, to, type, day})
                .empty();
}

void deliver(Call& c, int64_t from, int64_t to, int64_t type) {
    c.db.query("INSERT INTO messages (receiver, sender, type, day, created) VALUES ($1, $2, $3, $4, $5)",
               {to, from, type, c.day, c.now});
}

// Gives one energy gift from one friend to another, counted against the giver's day.
int64_t give_energy(Call& c, int64_t from, int64_t to) {
    if (sent_today(c.db, from, to, M::kEnergyGift, c.day))
        throw Refusal(ErrCode::AlreadyDone, "energy was given to this friend today");
    // Raised before the message is written, so a spent limit throws with no gift delivered.
    int64_t sent = raise(c.db, from, c.day, "sent", M::kSentPerDay);
    deliver(c, from, to, M::kEnergyGift);
    return sent;
}

nlohmann::json new_msg(Call& c) {
    int64_t player = c.player(), other = c.player(2);
    int64_t type = c.params.integer(3, M::kFriendRequest, M::kEnergyRequest);
    if (player == other) throw Refusal(ErrCode::NotAllowed, "a message to oneself");
    // A request waiting or a gift of today is looked for before one is written.
    Players::hold(c.db, player);
    bool friends = Players::are_friends(c.db, player, other);
    if (type == M::kFriendRequest) {
        if (friends) throw Refusal(ErrCode::AlreadyDone, "already friends");
        // No day is compared: a request left waiting since last week still blocks a new one, while
        // an answered or declined one does not.
        if (!c.db.query("SELECT 1 FROM messages WHERE sender = $1 AND receiver = $2 AND type = $3 AND handled = 0",
                        {player, other, type})
                 .empty())
            throw Refusal(ErrCode::AlreadyDone, "a friend request is already waiting");
        deliver(c, player, other, type);
        return nullptr;
    }
    if (!friends) throw Refusal(ErrCode::NotAllowed, "energy goes between friends only");
    if (type == M::kEnergyGift) return {{"sendgiftnum", give_energy(c, player, other)}};
    // An energy request raises no daily count; the limit falls on the friend who accepts it.
    if (sent_today(c.db, player, other, type, c.day))
        throw Refusal(ErrCode::AlreadyDone, "energy was asked of this friend today");
    deliver(c, player, other, type);
    return nullptr;
}

nlohmann::json msg_list(Call& c) {
    int64_t player = c.player();
    auto rows = c.db.query("SELECT m.id, m.type, p.id, p.name, p.sex, p.head_url FROM messages m"
                           " JOIN players p ON p.id = m.sender WHERE m.receiver = $1 AND m.handled = 0"
                           " ORDER BY m.id DESC LIMIT $2",
                           {player, int64_t(M::kListed)});
    nlohmann::json list = nlohmann::json::array();
    for (const Row& r : rows) {
        // short_record gets only the sender's part of the row: columns 2 to 5 (id, name, sex,
        // head_url) become 0 to 3.
        Row sender{std::vector<std::optional<std::string>>(r.columns.begin() + 2, r.columns.end())};
        list.push_back({{"id", r.text(0)}, {"type", r.text(1)}, {"senderinfo", Players::short_record(sender)}});
    }
    return list;
}

nlohmann::json handle_msg(Call& c) {
    int64_t player = c.player(), id = c.params.id(2);
    int64_t accept = c.params.integer(3, 0, 1);
    // An answered request gives energy, checked as newMsg checks it.
    Players::hold(c.db, player);
    // Claimed first, in one statement: a message is handled once, also under concurrent calls.
    auto msg = c.db.query("UPDATE messages SET handled = 1 WHERE id = $1 AND receiver = $2 AND handled = 0"
                          " RETURNING sender, type",
                          {id, player});
    // Also reached when the message belongs to another receiver or was handled before.
    if (msg.empty()) throw Refusal(ErrCode::UnknownId, "no waiting message " + std::to_string(id));
    int64_t sender = msg[0].integer(0), type = msg[0].integer(1);
    // A declined message stays claimed, so it leaves the list with no other effect.
    if (!accept) return nullptr;
    if (type == M::kFriendRequest) {
        // The friend list answers at most kMaxFriends friends: a fuller list would lose records.
        // The sender's list also grows by accepts of others, which hold only their own row.
        Players::hold(c.db, sender);
        for (int64_t side : {player, sender})
            if (c.db.query("SELECT COUNT(*) FROM friends WHERE player = $1", {side}).at(0).integer(0) >= FriendRoutes::kMaxFriends)
                throw Refusal(ErrCode::LimitReached, "a friend list is full");
        // A friendship is two rows, one for each direction, so one player's friends are found by
        // the player column alone.
        c.db.query("INSERT INTO friends (player, friend) VALUES ($1, $2), ($2, $1) ON CONFLICT DO NOTHING",
                   {player, sender});
        // A request the other way is answered by this one.
        c.db.query("UPDATE messages SET handled = 1 WHERE sender = $1 AND receiver = $2 AND type = $3 AND handled = 0",
                   {player, sender, M::kFriendRequest});
        return nullptr;
    }
    // The receiver's count rises on accepting, not on delivery: the tenth gift returns 10, an
    // eleventh is refused.
    if (type == M::kEnergyGift) return {{"gotgiftnum", raise(c.db, player, c.day, "got", M::kTakenPerDay)}};
    if (!Players::are_friends(c.db, player, sender)) throw Refusal(ErrCode::NotAllowed, "no longer friends");
    // The energy flows back to the one who asked, so it is the accepting player's sent count that
    // rises.
    return {{"sendgiftnum", give_energy(c, player, sender)}};
}

nlohmann::json timestamp(Call& c) { return c.now; }

nlohmann::json mail_list(Call& c) {
    int64_t player = c.player();
    // The join looks at this player's reads only, so a mail to all (player NULL) stays valid for
    // one player after another has read it.
    auto rows = c.db.query("SELECT m.id, m.type, m.title, m.content, m.award,"
                           " CASE WHEN r.player IS NULL THEN 1 ELSE 0 END FROM mails m"
                           " LEFT JOIN mail_reads r ON r.mail = m.id AND r.player = $1"
                           " WHERE m.revoked = 0 AND (m.player = $1 OR m.player IS NULL) ORDER BY m.id DESC LIMIT $2",
                           {player, int64_t(M::kListed)});
    nlohmann::json list = nlohmann::json::array();
    for (const Row& r : rows) {
        // With exceptions off, unreadable text gives a discarded value, which is no array and
        // becomes an empty award instead of failing the whole list.
        nlohmann::json award = nlohmann::json::parse(r.text(4), nullptr, false);
        if (!award.is_array()) award = nlohmann::json::array();
        list.push_back({{"mail_id", r.integer(0)}, {"mail_type", r.integer(1)}, {"title", r.text(2)},
                        {"content", r.text(3)}, {"isValid", r.integer(5)}, {"award", award}});
    }
    return list;
}

nlohmann::json read_mail(Call& c) {
    int64_t player = c.player(), mail = c.params.id(2);
    auto found = c.db.query("SELECT type FROM mails WHERE id = $1 AND revoked = 0 AND (player = $2 OR player IS NULL)",
                            {mail, player});
    if (found.empty()) throw Refusal(ErrCode::UnknownId, "no mail " + std::to_string(mail));
    // The primary key (mail, player) makes this insert the claim itself: a second one changes no
    // row, even when two calls run at once.
    c.db.query("INSERT INTO mail_reads (mail, player, time) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
               {mail, player, c.now});
    // A notice may be opened again; a reward is claimed once.
    if (c.db.changes() == 0 && found[0].integer(0) == M::kMailReward)
        throw Refusal(ErrCode::AlreadyDone, "the mail's reward was claimed");
    return nullptr;
}

}  // namespace

// ReadsOnly goes with handlers that run no INSERT or UPDATE; check it when a handler changes.
void MessageRoutes::add(RouteTable& t) {
    t.add("message", "newMsg", 2011, new_msg);
    t.add("message", "getMsgList", 2012, msg_list, RouteTable::ReadsOnly);
    t.add("message", "handleMsg", 2015, handle_msg);
    t.add("message", "getTimestamp", 2016, timestamp, RouteTable::ReadsOnly);
    t.add("message", "getMailList", 2017, mail_list, RouteTable::ReadsOnly);
    t.add("message", "readMail", 2018, read_mail);
    t.add("message", "createRewardMail", 2019);
    t.add("message", "createNotifyMail", 2020);
}

}  // namespace server
