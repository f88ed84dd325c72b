/*
 * Turns an offer and its shift into a card, and sorts cards into day sections. The card function
 * fixes each card's date and day title once; grouping then compares the title texts, and the
 * sections order their cards and themselves by date. The time is passed in as `now`, so no clock
 * is read here.
 */
#include "preapprovedshiftcards.h"

#include "myschedule/daydetails/myscheduleinfobuilder.h"
#include "myschedule/shiftitemtype.h"
#include "roster/configlookups.h"

#include "dto/account/kvperm.h"
#include "dto/calendar/storeformatters.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <algorithm>

namespace kv {

PreapprovedShiftsDateSectionModel::PreapprovedShiftsDateSectionModel(
    QString title, std::vector<PreapprovedShiftCard> cards, Instant now)
    : title(std::move(title)), viewModels(std::move(cards)), m_date(now)
{
    // `viewModels` is the member here, already filled from the moved `cards`. Sorting comes before
    // reading the front card, which must be the earliest one for the section's date.
    std::ranges::stable_sort(viewModels, {}, &PreapprovedShiftCard::date);
    if (!viewModels.empty())
        m_date = viewModels.front().date;
}

std::vector<PreapprovedShiftsDateSectionModel> PreapprovedShiftsDateSectionModel::groupBySection(
    const std::vector<PreapprovedShiftCard> &cards, Instant now)
{
    // Parallel lists: groups[i] holds the cards of titles[i]. Cards Mon 14:00, Tue 9:00, Mon 8:00
    // give the titles Mon, Tue and the groups [14:00, 8:00], [9:00]; the section's constructor
    // then turns Monday into 8:00, 14:00.
    std::vector<QString> titles;
    std::vector<std::vector<PreapprovedShiftCard>> groups;
    for (const PreapprovedShiftCard &card : cards) {
        const auto at = std::ranges::find(titles, card.dateTitle);
        if (at == titles.end()) {
            titles.push_back(card.dateTitle);
            groups.push_back({card});
        } else {
            groups[std::size_t(at - titles.begin())].push_back(card);
        }
    }
    std::vector<PreapprovedShiftsDateSectionModel> sections;
    sections.reserve(titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i)
        sections.emplace_back(titles[i], std::move(groups[i]), now);
    // Possible only now, because a section learns its earliest date in its constructor.
    std::ranges::stable_sort(sections, {}, &PreapprovedShiftsDateSectionModel::date);
    return sections;
}

std::optional<PreapprovedShiftCard> preapprovedShiftCard(const ShiftDTO *shift, const OfferModelDTO &offer,
    const ScheduleConfigDTO *config, const std::shared_ptr<AuthorizationProtocol> &auth, Instant now)
{
    if (!shift || !config || !auth)
        return std::nullopt;
    const JobDTOPtr job = jobById(config->jobs, shift->jobID);
    if (!job)
        return std::nullopt;
    // The `kv::` is needed: the new variable hides the function of the same name within its own
    // initializer. An unknown schedule leaves the name empty, whereas an unknown job drops the
    // card.
    const QString scheduleName = kv::scheduleName(config->schedules, shift->roleID).value_or(QString());
    const QString zone = auth->clientTimeZoneName();
    const MyScheduleInfoBuilder builder(auth);

    PreapprovedShiftCard card;
    card.shiftId = shift->shiftID;
    card.jobName = job->name;
    card.timeInterval
        = ShiftItemType::durationInfo(*shift, zone, auth->hasEmployeePermission(KV_PERM::showShiftEndTimes));
    card.locationName = MyScheduleInfoBuilder::locationName(*shift, job.get());
    card.estimatedEarnings = builder.estimatedEarningsDescription(*shift);
    card.primaryListItems = builder.primaryListItems(*shift, scheduleName, offer.otherEmployeeOffersCount);
    card.secondaryListItems = MyScheduleInfoBuilder::secondaryListItems(*shift, false, zone);
    const auto times = ShiftItemType::duration(*shift, zone);
    card.date = times ? times->first : now;
    // Built from the date just set, so a shift without an interval is filed under today. The title
    // has no year; cards grouped together must span less than a year for a title to mean one day.
    card.dateTitle = dateFormatter(QStringLiteral("EEE, MMM d"), zone).string(card.date);
    return card;
}

} // namespace kv
