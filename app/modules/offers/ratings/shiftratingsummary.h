#pragma once

#include "dto/coding/json.h"
#include "foundation/instant.h"
#include "models/shiftrating.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace kv {

/** The store's rating counts of one day, by rating value (0 to 4). */
using ShiftRatingResults = std::map<int, std::int64_t>;

/** The ring's sentence: "<percent>% of your teammates had a <good|bad> shift." */
struct ShiftRatingSentence {
    double share = 0;
    int percent = 0;
    bool good = false;
    bool operator==(const ShiftRatingSentence &) const = default;
};

/** The rules of the rating screens that need no screen. */
class ShiftRatingRules {
public:
    /** The factor names in server order; none when the answer is not a list of names. */
    [[nodiscard]] static std::optional<QStringList> parseFactors(const QByteArray &answer);
    /** The counts by value; keys that are not decimal integers are skipped; anything else gives none. */
    [[nodiscard]] static ShiftRatingResults parseResults(const QByteArray &answer);

    /** The results window: the whole store day of the shift's start, midnight to the next midnight. */
    [[nodiscard]] static std::pair<Instant, Instant> resultsWindow(Instant shiftStart, const QString &timeZone);
    /** The locale's "eee, MMM d", ", " and its short start time; " - " and the end time when shown. */
    [[nodiscard]] static QString dateLine(
        const older::ShiftRatingPending &shift, const QString &timeZone, bool showEndTime);

    /** Thumbs up (4) over thumbs up and down (0); 0 when there are none. */
    [[nodiscard]] static ShiftRatingSentence sentence(const ShiftRatingResults &results);
    /** Each value's count over the largest count; 0 for a missing value or when every count is 0. */
    [[nodiscard]] static std::array<double, 5> barRatios(const ShiftRatingResults &results);

    /** The picture of the answer: "3_rating", "thumbs_up_selected", or "<rating>_rating_selected". */
    [[nodiscard]] static QString emoteImageName(bool notWorked, bool useThumbs, int rating);
    /** The string-table key of the answer's comment; empty when the shift was not worked. */
    [[nodiscard]] static QString commentKey(bool notWorked, bool useThumbs, int rating);
    /** 0 hides the graph (not worked); 120 with thumbs; else 170. */
    [[nodiscard]] static int graphHeight(bool notWorked, bool useThumbs);
};

} // namespace kv
