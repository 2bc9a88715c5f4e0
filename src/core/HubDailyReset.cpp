/*
 * Compares today's local date, taken from the server's time, with the date of each counter's last
 * reset and refills those whose day or week has passed. The tests are independent, so one call may
 * reset several counters or none. All state lives in the Player, which is read and written in
 * place.
 */
#include "core/HubDailyReset.h"

#include "core/DayChange.h"
#include "core/GameKernel.h"
#include "core/Player.h"
#include "engine/platform/Clock.h"

void HubDailyReset::apply(int64_t server_time, int64_t device_time) {
    Player& p = Player::getInstance();
    const engine::Clock& clock = engine::Clock::instance();
    const engine::CalendarDate today = clock.local_date(server_time);

    // Both the day and the full date are stored along with the counter, so a second call on the
    // same day changes nothing.
    if (DayChange::new_day_of_year(today, p.get_last_share_day(), p.get_reset_date("last_share_day"))) {
        p.set_num_share(1);
        p.set_last_share_day(today.day_of_year);
        p.set_reset_date("last_share_day", today.ordinal());
    }
    // Once kMaxSignDays sign-ins are reached the flag is left as it is, so no new day opens
    // another one.
    if (DayChange::new_day_of_month(today, p.get_last_sign_day(), p.get_reset_date("last_sign_day")) &&
        p.get_num_sign() < kMaxSignDays)
        p.set_today_is_sign(false);
    // The sale's own start is the date of its last reset.
    const engine::CalendarDate sale_day = clock.local_date(static_cast<int64_t>(p.get_springsale_start_time()));
    if (today.ordinal() > sale_day.ordinal()) {
        p.set_springsale_start_time(static_cast<double>(device_time));
        p.set_is_buy_springsale(false);
    }
    if (DayChange::new_day_of_year(today, p.get_last_wheel_day(), p.get_reset_date("last_wheel_day")))
        p.set_today_is_wheel(false);
    if (DayChange::new_day_of_year(today, p.get_last_luckygift_day(), p.get_reset_date("last_luckygift_day")))
        p.set_num_luckygift_buy(static_cast<int>(GameKernel::getInstance().get_init_player_data()["num_luckygift_buy"].to_number(3)));
    if (DayChange::new_week(today, p.get_player_weekly_challenge_lase_challenge_week(), p.get_reset_date("lase_challenge_week")))
        p.set_player_weekly_challenge_today_challenge_num(kWeeklyAttempts);
}
