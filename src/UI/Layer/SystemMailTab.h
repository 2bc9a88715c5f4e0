#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/ui/Widget.h"

class ButtonWrap;

// The inbox's system-mail tab: the server's notices and reward mails, one open at a time with
// the rows behind it sliding aside. A reward mail pays its awards once the server has recorded
// the claim (the screen waits behind a mask meanwhile), so a mail is never paid twice.
class SystemMailTab {
public:
    static constexpr double kSlide = 215;
    static constexpr double kSlideTime = 0.3;
    static constexpr int kMaxShownAwards = 4;

    // layout: the inbox's "mail" node; target: the inbox, to which the list request is bound.
    SystemMailTab(engine::Widget* layout, const void* target);

    // The unread notices and unclaimed reward mails of a mail list that the tab has rows for.
    static int open_count(const engine::Value& list);

    // Sends the mail-list request.
    void request();
    int mail_mark_count() const { return mail_mark_count_; }
    std::size_t row_count() const { return rows_.size(); }
    // The row's widget and its detail panel, rows counted from 1.
    engine::Widget* row(int i) const { return rows_.at(i - 1).widget; }
    engine::Widget* detail(int i) const { return rows_.at(i - 1).info; }

    // Opens row i, or closes it when it is the open one; at most one row is open.
    void move_items(int i);
    // Slides every row after row i by kSlide, up or down, from where it stands.
    void move_items_behind(int i, bool up);

private:
    struct Row {
        engine::Value mail;
        bool notice = false, reported = false;
        engine::Widget* widget = nullptr;
        engine::Widget* info = nullptr;
        engine::Ptr<ButtonWrap> open, claim;
    };
    void fill(const engine::Value& list);
    void add_row(const engine::Value& mail, bool notice);
    void open_notice(int i);
    void claim(int i);
    void set_count(int n);

    engine::Widget* layout_;
    const void* target_;
    int mail_mark_count_ = 0;
    std::vector<Row> rows_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
