/*
 * Builds the rows of the filter page from the store's configuration and the stored filter, lets
 * the user check them, and turns the checked rows back into a filter. The constructor lays out
 * headers and options in one flat list; afterwards just their checked marks and values change, so
 * a row number stays valid for the life of the form. toggle() and reset() change the draft in
 * memory and report it to the view. save() writes what formValue() collects to the shifts cache,
 * and until then the stored filter is untouched. The form refers to the model without owning it,
 * so the model must outlive it.
 */
#include "rosterfilterform.h"

#include "uicomponents/alerts/alert.h"

#include <QPointer>

#include "roster/rostermodel.h"

#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/shiftsfilterdto.h"
#include "foundation/localized.h"
#include "mobilecore/cache/localcache.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"

#include <algorithm>
#include <variant>
#include <vector>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

QString rosterFilterIcon(WellnessStatusAggregator status)
{
    switch (status) {
    case WellnessStatusAggregator::noConsent:
        return u"wellness-no-consent"_s;
    case WellnessStatusAggregator::safeToWork:
        return u"wellness-green"_s;
    case WellnessStatusAggregator::notSafeToWork:
        return u"wellness-red"_s;
    case WellnessStatusAggregator::noData:
        return u"wellness-no-data"_s;
    }
    // A status without a case above falls through to here and gets an empty name.
    return {};
}

/** The stored filter's own entry for `item` (same id); none when the filter does not hold it. */
template <class Ptr> Ptr rosterFilterEntry(const std::optional<std::vector<Ptr>> &list, const Ptr &item, auto idOf)
{
    // An unset list and a list without the id both give null, which the constructor reads as "not
    // checked".
    if (!list)
        return nullptr;
    // Null entries in the stored list are skipped. `item` itself is dereferenced untested, so the
    // caller has to pass an object it has already checked.
    const auto found
        = std::find_if(list->begin(), list->end(), [&](const Ptr &p) { return p && idOf(*p) == idOf(*item); });
    return found == list->end() ? nullptr : *found;
}

} // namespace

// The type held by a row's variant carries meaning: it tells formValue() which part of the filter
// the row goes to and toggle() which rows are day parts. Headers keep the monostate and match
// neither.
struct RosterFilterForm::Rows {
    using Value = std::variant<std::monostate, DayPartDTOPtr, ScheduleDTOPtr, JobDTOPtr, WellnessStatusAggregator>;
    struct Row {
        Kind kind = Kind::Header;
        QString title;
        QString icon;
        Value value; ///< what the row stands for: the stored filter's entry while it is checked from it
        Value configValue; ///< the configuration's object, which a check by the manager takes
        bool checked = false;
    };
    std::vector<Row> rows;
    // Whether the survey rows were built. formValue() creates the status list on this same flag,
    // so a checked status row finds its list there.
    bool hasWellness = false;
};

RosterFilterForm::RosterFilterForm(const RosterModel &model, const RosterViewerRights &rights, QObject *parent)
    : QAbstractListModel(parent), m_model(model), m_d(std::make_unique<Rows>())
{
    const std::optional<ShiftsFilterDTO> stored = model.shiftsCache().shiftsFilter().storedValue();
    // With nothing stored, an empty filter stands in and the options start unchecked.
    const ShiftsFilterDTO filter = stored.value_or(ShiftsFilterDTO{});
    const auto &settings = model.data().config;
    // The survey's rows: only for users who see wellness marks, in stores that run the survey.
    m_d->hasWellness = rights.hoursColumn && rights.showsHealthSurvey;
    if (m_d->hasWellness) {
        {
            Rows::Row e;
            e.kind = Kind::Header;
            e.title = localized("Health Survey Responses");
            m_d->rows.push_back(std::move(e));
        }
        for (const WellnessStatusAggregator status : allWellnessStatusAggregators) {
            const bool checked = filter.wellnessStatuses
                && std::find(filter.wellnessStatuses->begin(), filter.wellnessStatuses->end(), status)
                    != filter.wellnessStatuses->end();
            {
                Rows::Row e;
                e.kind = Kind::Option;
                e.title = itemDisplayName(status);
                e.icon = rosterFilterIcon(status);
                e.value = status;
                e.configValue = status;
                e.checked = checked;
                m_d->rows.push_back(std::move(e));
            }
        }
    }
    {
        Rows::Row e;
        e.kind = Kind::Header;
        e.title = localized("Show Day Part");
        m_d->rows.push_back(std::move(e));
    }
    // Without a configuration the headers still stand, with no options beneath them.
    if (settings)
        for (const DayPartDTOPtr &dayPart : settings->dayParts)
            if (dayPart) {
                Rows::Row e;
                e.kind = Kind::Option;
                e.title = dayPart->name;
                e.checked = filter.dayPart && filter.dayPart->dayPartID == dayPart->dayPartID;
                // A checked row stands for the filter's own entry until the manager changes it.
                e.configValue = dayPart;
                e.value = e.checked ? filter.dayPart : dayPart;
                m_d->rows.push_back(std::move(e));
            }
    {
        Rows::Row e;
        e.kind = Kind::Header;
        e.title = localized("Show Schedules");
        m_d->rows.push_back(std::move(e));
    }
    // Null and disabled schedules get no row. formValue() reads rows alone, so a stored schedule
    // that has no row here is not part of the next saved filter. The jobs below work the same way.
    if (settings)
        for (const ScheduleDTOPtr &schedule : settings->schedules)
            if (schedule && !schedule->disabled) {
                Rows::Row e;
                e.kind = Kind::Option;
                e.title = schedule->name;
                // Matched by id, not by pointer, because the stored filter and the configuration
                // may hold different objects for one schedule.
                const ScheduleDTOPtr stored
                    = rosterFilterEntry(filter.schedules, schedule, [](const ScheduleDTO &s) { return s.scheduleID; });
                e.checked = bool(stored);
                e.configValue = schedule;
                e.value = stored ? stored : schedule;
                m_d->rows.push_back(std::move(e));
            }
    {
        Rows::Row e;
        e.kind = Kind::Header;
        e.title = localized("Show Jobs");
        m_d->rows.push_back(std::move(e));
    }
    if (settings)
        for (const JobDTOPtr &job : settings->jobs)
            if (job && !job->disabled) {
                Rows::Row e;
                e.kind = Kind::Option;
                e.title = job->name;
                const JobDTOPtr stored = rosterFilterEntry(filter.jobs, job, [](const JobDTO &j) { return j.jobID; });
                e.checked = bool(stored);
                e.configValue = job;
                e.value = stored ? stored : job;
                m_d->rows.push_back(std::move(e));
            }
}

RosterFilterForm::~RosterFilterForm() = default;

int RosterFilterForm::rowCount(const QModelIndex &parent) const
{
    // A valid parent would be one of the rows, and rows have no children.
    return parent.isValid() ? 0 : int(m_d->rows.size());
}

QVariant RosterFilterForm::data(const QModelIndex &index, int role) const
{
    // Past this check the row number lies within the rows, so the lookup below needs no test of
    // its own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Rows::Row &row = m_d->rows[std::size_t(index.row())];
    switch (Role(role)) {
    case KindRole:
        return QVariant::fromValue(row.kind);
    case TitleRole:
        return row.title;
    case CheckedRole:
        return row.checked;
    case IconRole:
        return row.icon;
    }
    return {};
}

QHash<int, QByteArray> RosterFilterForm::roleNames() const
{
    return {{KindRole, "kind"}, {TitleRole, "title"}, {CheckedRole, "checked"}, {IconRole, "icon"}};
}

void RosterFilterForm::toggle(int row)
{
    // Headers cannot be checked. The sign is tested before the cast, since a negative int turned
    // into std::size_t becomes a huge number.
    if (row < 0 || std::size_t(row) >= m_d->rows.size() || m_d->rows[std::size_t(row)].kind != Kind::Option)
        return;
    Rows::Row &chosen = m_d->rows[std::size_t(row)];
    chosen.checked = !chosen.checked;
    // A row checked from the stored filter, then unchecked and checked again, stands for the
    // configuration's object from here on. Unchecking leaves the value alone, as formValue() skips
    // unchecked rows.
    if (chosen.checked)
        chosen.value = chosen.configValue;
    // Day parts exclude one another but may all be off: with Lunch checked, checking Dinner clears
    // Lunch, and tapping Dinner again leaves none.
    if (chosen.checked && std::holds_alternative<DayPartDTOPtr>(chosen.value))
        for (Rows::Row &other : m_d->rows)
            if (&other != &chosen && std::holds_alternative<DayPartDTOPtr>(other.value))
                other.checked = false;
    // One tap can change several rows, so the whole list is reported. The constructor adds three
    // headers in any case, so the last index is valid.
    Q_EMIT dataChanged(index(0), index(rowCount() - 1), {CheckedRole});
}

void RosterFilterForm::askReset()
{
    Alert alert;
    alert.title = localized("Reset the filter?");
    alert.accessibilityIdentifier = QStringLiteral("rosterFilterResetQuestion");
    // The answer may come after the form was closed and deleted; the QPointer is null by then and
    // the button does nothing.
    alert.buttons.push_back(AlertButton{localized("Reset"), AlertButton::Style::destructive, [form = QPointer(this)] {
                                            if (form)
                                                form->reset();
                                        }});
    alert.buttons.push_back(AlertButton{localized("Cancel"), AlertButton::Style::cancel, {}});
    m_alerts.present(std::move(alert));
}

void RosterFilterForm::reset()
{
    // Values stay as they are; the checked mark alone decides what is saved.
    for (Rows::Row &row : m_d->rows)
        row.checked = false;
    Q_EMIT dataChanged(index(0), index(rowCount() - 1), {CheckedRole});
}

ShiftsFilterDTO RosterFilterForm::formValue() const
{
    ShiftsFilterDTO filter;
    // With nothing checked, schedules and jobs are empty lists rather than unset ones. The status
    // list stays unset when the form has no survey rows.
    filter.schedules.emplace();
    filter.jobs.emplace();
    if (m_d->hasWellness)
        filter.wellnessStatuses.emplace();
    for (const Rows::Row &row : m_d->rows) {
        if (!row.checked)
            continue;
        // The first checked day part is taken; a further one would match none of the branches and
        // be passed over.
        if (const auto *dayPart = std::get_if<DayPartDTOPtr>(&row.value); dayPart && !filter.dayPart)
            filter.dayPart = *dayPart;
        else if (const auto *schedule = std::get_if<ScheduleDTOPtr>(&row.value))
            filter.schedules->push_back(*schedule);
        else if (const auto *job = std::get_if<JobDTOPtr>(&row.value))
            filter.jobs->push_back(*job);
        else if (const auto *status = std::get_if<WellnessStatusAggregator>(&row.value))
            filter.wellnessStatuses->push_back(*status);
    }
    return filter;
}

void RosterFilterForm::save()
{
    // The stored filter is replaced as a whole, not merged with what it held before.
    m_model.shiftsCache().shiftsFilter().save(formValue());
}

} // namespace kv
