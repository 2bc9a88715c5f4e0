/*
 * Checks how messages are filled, pooled and reset. The pool hands out messages in a short form,
 * with fields given in the call, and a long form to be filled afterwards; a message goes back once
 * its last holder lets go. The tests cover the defaults of both forms, the separation of held
 * messages and the release of what they carried.
 */
#include "GameEx/Foundations/Message.h"

#include <gtest/gtest.h>

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/MessagePool.h"

using engine::Value;

TEST(MessagePool, ShortFormFillsTheGivenFieldsAndDefaultsTheRest) {
    auto lock = MessagePool::get_free_ex("lock");
    EXPECT_EQ(lock->s_name, "lock");
    EXPECT_TRUE(lock->x_param.is_nil());
    EXPECT_EQ(lock->e_transmit, Message::N_DIRECT);
    EXPECT_EQ(lock->c_sender, Message::T_NO_VALUE);
    EXPECT_FALSE(lock->n_handled);
    EXPECT_TRUE(lock->x_result.is_nil());

    auto sender = GameObject::create();
    auto task = MessagePool::get_free_ex("assign_task", 1, Message::N_TUNNEL, sender.get());
    EXPECT_EQ(task->x_param, Value(1));
    EXPECT_EQ(task->e_transmit, Message::N_TUNNEL);
    EXPECT_EQ(task->sender(), sender.get());
}

TEST(MessagePool, LongFormStartsWithTheSentinel) {
    auto m = MessagePool::get_free();
    EXPECT_TRUE(m->s_name.empty());
    EXPECT_EQ(m->x_param, Message::T_NO_VALUE);
    // The sentinel is not nil: the short form turns an omitted parameter into nil, while this form
    // leaves it marked as not given.
    EXPECT_NE(m->x_param, Value());
    EXPECT_EQ(m->sender(), nullptr);
    EXPECT_EQ(m->property(), nullptr);
}

TEST(MessagePool, EveryRequestGivesAMessageNobodyElseHolds) {
    auto a = MessagePool::get_free();
    auto b = MessagePool::get_free();
    ASSERT_NE(a.get(), b.get());
    a->s_name = "kept";
    a->x_result = 5;
    EXPECT_TRUE(b->s_name.empty());
    EXPECT_TRUE(b->x_result.is_nil());

    // A kept message is never handed out again while it is held; a let-go one comes back clean.
    Message* kept = a.get();
    b = nullptr;
    for (int i = 0; i < 50; ++i) {
        auto m = MessagePool::get_free_ex("other", i, Message::N_TUNNEL);
        EXPECT_NE(m.get(), kept);
        // Dirties each message before it is let go, so a reused one must have its flag cleared.
        m->n_handled = true;
    }
    EXPECT_EQ(kept->s_name, "kept");
    auto fresh = MessagePool::get_free();
    EXPECT_FALSE(fresh->n_handled);
    EXPECT_EQ(fresh->e_transmit, Message::N_DIRECT);
    EXPECT_EQ(fresh->x_param, Message::T_NO_VALUE);
}

TEST(MessagePool, LetGoMessageReleasesWhatItCarried) {
    auto payload = GameObject::create();
    {
        auto m = MessagePool::get_free_ex("hold", payload.get(), Message::N_DIRECT, payload.get());
        // Three holds: the local payload, the parameter and the sender.
        EXPECT_EQ(payload->reference_count(), 3);
    }
    EXPECT_EQ(payload->reference_count(), 1);
}

TEST(Message, ResetKeepsTheHandledFlagAndTheResult) {
    auto m = MessagePool::get_free_ex("x", 3, Message::N_TUNNEL);
    m->n_handled = true;
    m->x_result = "answer";
    m->reset();
    EXPECT_TRUE(m->s_name.empty());
    EXPECT_EQ(m->x_param, Message::T_NO_VALUE);
    EXPECT_EQ(m->c_sender, Message::T_NO_VALUE);
    EXPECT_EQ(m->e_transmit, Message::N_DIRECT);
    // Only the request side is wiped, so the outcome can still be read after a reset.
    EXPECT_TRUE(m->n_handled);
    EXPECT_EQ(m->x_result, Value("answer"));
}
