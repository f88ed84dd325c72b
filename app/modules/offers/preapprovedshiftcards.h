#pragma once

#include "dto/offers/offermodeldto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/shiftdto.h"
#include "foundation/instant.h"
#include "uicomponents/lists/listviewitem.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AuthorizationProtocol;

/** One pre-approved offer as its card shows it; the owner sorts by `date` and groups by `dateTitle`. */
struct PreapprovedShiftCard {
    std::int64_t shiftId = 0;
    QString jobName;
    QString timeInterval;
    std::optional<QString> locationName;
    std::optional<QString> estimatedEarnings;
    std::vector<ListViewItem> primaryListItems;
    std::vector<ListViewItem> secondaryListItems;
    Instant date;
    QString dateTitle;
};

/** The cards of one store day, earliest shift first (stable for equal starts). */
class PreapprovedShiftsDateSectionModel {
public:
    PreapprovedShiftsDateSectionModel(QString title, std::vector<PreapprovedShiftCard> viewModels, Instant now);

    QString title;
    std::vector<PreapprovedShiftCard> viewModels;

    /** The first card's date; `now` for an empty section. */
    [[nodiscard]] Instant date() const { return m_date; }

    /** One section per day title, in the order of the cards within a title, the earliest day first. */
    [[nodiscard]] static std::vector<PreapprovedShiftsDateSectionModel> groupBySection(
        const std::vector<PreapprovedShiftCard> &cards, Instant now);

private:
    Instant m_date;
};

/**
 * The card of an offer: none without its shift or the schedule configuration, or when the configuration
 * holds no job of the shift. A shift without a computable interval takes `now` as its date.
 */
[[nodiscard]] std::optional<PreapprovedShiftCard> preapprovedShiftCard(const ShiftDTO *shift,
    const OfferModelDTO &offer, const ScheduleConfigDTO *config, const std::shared_ptr<AuthorizationProtocol> &auth,
    Instant now);

} // namespace kv
