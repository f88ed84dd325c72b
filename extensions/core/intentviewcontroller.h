#pragma once

#include "core/intentanswer.h"

#include <QSizeF>
#include <QString>

#include <optional>

namespace kv {

/** One row of the answer card, with the texts of its labels. */
struct IntentCardRow {
    enum class Kind {
        empty, ///< a plain cell with nothing in it
        info, ///< a message instead of a shift
        upcomingShift,
        workingThisShift,
        notWorkingThisShift,
    };
    Kind kind = Kind::empty;
    QString infoLabel;
    // The upcoming shift.
    QString shiftDuration;
    QString job;
    QString locationLabel;
    QString timeleftLabel;
    // A coworker working the shift (shiftDuration and jobName) or an employee who is off.
    QString employeeName;
    QString jobName;

    bool operator==(const IntentCardRow &) const = default;
};

/**
 * The card the voice assistant shows with the answer to the next-shift question: its sections, rows,
 * texts and sizes. Declines any other answer, so that a default card shows instead.
 */
class IntentViewController {
public:
    static constexpr double headerHeight = 35;
    static constexpr double baseHeight = 150;

    struct Configured {
        bool success = false;
        QSizeF desiredSize;
    };

    /** Takes the answer of an interaction; `maximumWidth` is the widest the host allows. */
    Configured configureView(const IntentAnswer &answer, double maximumWidth);

    [[nodiscard]] const std::optional<KVUpcomingShiftIntentResponse> &upcoming() const { return m_upcoming; }
    /**
     * 150, plus 60 per coworker and 44 per employee off with a 35-point header for each non-empty list; an
     * absent list counts its header and its one empty row.
     */
    [[nodiscard]] double desiredHeight() const;

    [[nodiscard]] int numberOfSections() const;
    [[nodiscard]] int numberOfRows(int section) const;
    [[nodiscard]] QString headerTitle(int section) const;
    [[nodiscard]] double heightForRow(int section) const;
    [[nodiscard]] IntentCardRow row(int section, int row) const;

private:
    [[nodiscard]] bool showsShift() const;

    std::optional<KVUpcomingShiftIntentResponse> m_upcoming;
};

} // namespace kv
