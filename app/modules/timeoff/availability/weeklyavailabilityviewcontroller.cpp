/*
 * Loads a user's weekly availability from the data cache, shows it by weekday and day part, and
 * lets the user propose a changed week or withdraw a pending one. Loads end in rebuild(), which
 * copies the cache's data into members and derives the row models from them. Edits go to
 * m_working, a copy whose pending list the day editor changes one day part at a time. edit() must
 * come first, because the editor, the manager chooser and submit() do nothing without that copy.
 * Once a write is taken, the screen goes back to the week and reloads.
 */
#include "weeklyavailabilityviewcontroller.h"

#include "datacache/kvdatacache.h"
#include "dto/account/kvperm.h"
#include "foundation/localized.h"
#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "models/schedule.h"
#include "style/kvglobalproperties.h"
#include "uicomponents/alerts/alert.h"
#include "uicore/alerts/kverroralertcontrollerfactory.h"
#include "uicore/reveal/revealfrontviewcontroller.h"

#include <QCoro/QCoroTask>
#include <QLocale>
#include <QTime>

#include <stdexcept>

namespace kv {

namespace {

/** The day editor's choice rows are keyed by this and the choice's number. */
const QString weeklyChoicePrefix = QStringLiteral("editorChoice");

/** The string table's text, or the English one where the table has none for the key. */
QString weeklyText(const char *key, const char *english)
{
    // The lookup hands back the key itself when the table has no text for it, so a result equal to
    // the key selects the English fallback.
    const QString text = localized(key);
    return text == QLatin1String(key) ? QString::fromLatin1(english) : text;
}

// Takes 1 for Sunday to 7 for Saturday. Adding 7 before the remainder keeps the index from going
// negative for a 0: (0 - 1 + 7) % 7 is 6, Saturday.
QString weeklyDayName(int dayOfWeek)
{
    static const char *const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return localized(names[(dayOfWeek - 1 + 7) % 7]);
}

/** Weekdays 1 Sunday to 7 Saturday, from the device's first weekday. */
std::vector<int> weeklyDayOrder()
{
    // Qt counts Monday as 1 and Sunday as 7, so the remainder turns Sunday into 0. With Monday
    // first, first is 1: row 0 gives (0 + 1) % 7 + 1 = 2, Monday, and row 6 gives (6 + 1) % 7 + 1
    // = 1, Sunday.
    const int first = QLocale::system().firstDayOfWeek() % 7; // Sunday 0
    std::vector<int> order;
    for (int row = 0; row < 7; ++row)
        order.push_back((row + first) % 7 + 1);
    return order;
}

// Gives a non-null exception even when the failed result carries none, since
// std::rethrow_exception must not be handed a null pointer.
std::exception_ptr weeklyLoadError(const KVDataCacheLoadResult &result)
{
    return result.error ? result.error
                        : std::make_exception_ptr(std::runtime_error("The availability could not be loaded."));
}

/** Day parts, then the week, then (with the right to propose changes) the approving managers. */
QCoro::Task<void> loadWeeklyAvailability(
    QPointer<KVDataCache> cache, bool withManagers, KVDataCacheRefreshPolicy policy)
{
    // The cache is held by a QPointer passed by value, so the coroutine keeps its own guarded
    // copy. The cache may be destroyed during an await, which is why it is tested again before
    // each further load.
    if (!cache)
        throw CancellationError();
    auto schedule = cache->shiftEmpLoadDataWithRefresh(policy);
    const KVDataCacheLoadResult scheduleLoaded = co_await std::move(schedule);
    // Without the day parts there is nothing to show; the schedule's failure has no alert of its own.
    if (scheduleLoaded.failed() || !cache)
        co_return;
    auto week = cache->availabilityLoadWithRefresh(policy);
    const KVDataCacheLoadResult weekLoaded = co_await std::move(week);
    if (weekLoaded.failed())
        std::rethrow_exception(weeklyLoadError(weekLoaded));
    // Users without the right to propose changes finish here, so a failing manager list can raise
    // no error for them.
    if (!withManagers || !cache)
        co_return;
    auto managers = cache->availabilityApprovalManagersLoadWithRefresh(policy);
    const KVDataCacheLoadResult managersLoaded = co_await std::move(managers);
    if (managersLoaded.failed())
        std::rethrow_exception(weeklyLoadError(managersLoaded));
}

// Sends a change or, with cancel set, withdraws it. The result tells whether the change was taken;
// callers leave the screen as it is on false.
QCoro::Task<bool> sendWeeklyAvailability(QPointer<KVDataCache> cache, older::AvailabilityDTO change, bool cancel)
{
    if (!cache)
        throw CancellationError();
    auto sending = cancel ? cache->availabilityCancel(std::move(change)) : cache->availabilityUpdate(std::move(change));
    const bool taken = co_await std::move(sending);
    co_return taken;
}

} // namespace

// Wraps each part in a QVariant, so that QML can go through the list without knowing the C++
// vector type.
QVariantList WeeklyAvailabilityRow::partValues() const
{
    QVariantList values;
    for (const WeeklyAvailabilityPart &part : parts)
        values.append(QVariant::fromValue(part));
    return values;
}

// A header is identified by its weekday alone, such as "2", and a day part's row by weekday and
// shift, such as "2.15" for shift 15. This keeps a header distinct from the part rows below it,
// which share its weekday.
QString WeeklyAvailabilityRow::diffIdentifier() const
{
    return isHeader || shiftId == 0 ? QString::number(dayOfWeek) : QStringLiteral("%1.%2").arg(dayOfWeek).arg(shiftId);
}

WeeklyAvailabilityViewController::WeeklyAvailabilityViewController(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent)
    , m_deps(std::move(deps))
    , m_load(this, [this](const std::exception_ptr &error) { showFailure(error); })
    , m_write(this, [this](const std::exception_ptr &error) { showFailure(error); })
{
    // While a change is sent the screen takes no touches: the indicator covers it.
    m_activity.setSpinner(m_deps.spinner);
    connect(&m_write, &ScreenRequest::busyChanged, this, [this] { m_activity.setShown(m_write.isBusy()); });
    // The front's busy indicator runs while the week loads.
    connect(&m_load, &ScreenRequest::busyChanged, this, [this] { setFrontRefreshing(m_load.isBusy()); });
    // Manager rows are keyed by their index in m_availabilityManagers, so the key converts
    // straight back to that index.
    connect(&m_managers, &FormModel::rowTapped, this, [this](const QString &key) { selectManager(key.toInt()); });
    // Removes the prefix to get the choice's number: "editorChoice2" becomes 2.
    connect(&m_editorChoices, &FormModel::rowTapped, this,
        [this](const QString &key) { setEditorChoice(key.mid(weeklyChoicePrefix.size()).toInt()); });
    // The editor's setters just change their field and emit editorChanged; this connection brings
    // the choice rows up to date.
    connect(this, &WeeklyAvailabilityViewController::editorChanged, this,
        &WeeklyAvailabilityViewController::rebuildEditorChoices);
    // No editorChanged has been emitted yet, so the rows need this first build.
    rebuildEditorChoices();
}

WeeklyAvailabilityViewController::~WeeklyAvailabilityViewController() = default;

void WeeklyAvailabilityViewController::viewDidLoad()
{
    KVModuleMasterViewController::viewDidLoad();
    if (m_deps.logViewed)
        m_deps.logViewed();
    setModuleTitle(weeklyText("My Availability", "My Availability"));
    // Opening the screen accepts cached data that has not expired, whereas reload() asks for fresh
    // data. Failure rebuilds as well as success, so the screen shows whatever the cache holds and
    // m_loaded still becomes true.
    m_load.run(
        [this] {
            return loadWeeklyAvailability(m_deps.cache, m_deps.auth->hasClientPermission(KV_PERM::weeklyAvailability),
                KVDataCacheRefreshPolicy::ifExpired);
        },
        [this] { rebuild(); }, [this](const std::exception_ptr &) { rebuild(); });
}

void WeeklyAvailabilityViewController::refreshControlAction()
{
    reload();
}

void WeeklyAvailabilityViewController::reload()
{
    m_load.run(
        [this] {
            return loadWeeklyAvailability(m_deps.cache, m_deps.auth->hasClientPermission(KV_PERM::weeklyAvailability),
                KVDataCacheRefreshPolicy::always);
        },
        [this] { rebuild(); }, [this](const std::exception_ptr &) { rebuild(); });
}

void WeeklyAvailabilityViewController::pullToRefresh()
{
    if (m_load.isBusy()) {
        // The load under way answers the pull too.
        return;
    }
    reload();
}

// Gives a null QDateTime when the cache is gone or has no refresh time for the availability.
QDateTime WeeklyAvailabilityViewController::lastRefresh() const
{
    const std::optional<Instant> date
        = m_deps.cache ? m_deps.cache->lastRefresh(DataCacheKey::availability) : std::nullopt;
    return date ? QDateTime::fromMSecsSinceEpoch(qint64(date->toUDate())) : QDateTime();
}

// Looks at the stored availability, not at m_working. The working copy has a pending list too
// while the user edits, but that one has not been sent and must not lock the edit list.
bool WeeklyAvailabilityViewController::hasPending() const
{
    return m_availability && m_availability->pending.has_value();
}

QString WeeklyAvailabilityViewController::pendingText() const
{
    if (!hasPending())
        return {};
    // A manager id that matches nobody in the loaded list falls through to the text without a
    // name.
    if (m_availability->managerId)
        for (const auto &manager : m_availabilityManagers)
            if (manager.managerId == *m_availability->managerId)
                return weeklyText("AvailabilityPendingMsg", "Your availability change is waiting for approval by %1.")
                    .arg(manager.displayName());
    return weeklyText("AvailabilityPendingMsgNoMgr", "Your availability change is waiting for approval.");
}

QString WeeklyAvailabilityViewController::editBannerText() const
{
    if (hasPending())
        return pendingText();
    // Submit stays disabled without an approving manager: the edit list says why.
    if (m_loaded && !canSubmit())
        return weeklyText("AvailabilityNoManagerMsg", "No manager can approve availability changes.");
    return {};
}

bool WeeklyAvailabilityViewController::canEdit() const
{
    // The tablet's toolbar offers Edit whatever the permissions.
    return m_deps.isPad || m_deps.auth->hasClientPermission(KV_PERM::weeklyAvailability);
}

QString WeeklyAvailabilityViewController::editorLimitedText() const
{
    return older::availabilityLimitedText(m_before, m_time);
}

// The caller chooses the list: rebuild() passes the current week, rebuildEditRows() the pending or
// working one. Both views therefore get their symbol, colour and text by the same rules.
WeeklyAvailabilityPart WeeklyAvailabilityViewController::partFor(
    const std::vector<older::AvailabilityEntryDTO> &entries, int dayOfWeek, const DayPart &part) const
{
    const older::AvailabilityPartLook look
        = older::availabilityPartLook(older::availabilityEntryFor(entries, dayOfWeek, part.shiftId));
    WeeklyAvailabilityPart shown;
    shown.partName = part.name;
    shown.symbol = look.symbol;
    shown.color = look.color;
    shown.text = look.text;
    return shown;
}

// Refreshes the members first, because the row builders below read them. m_working is left alone,
// so an edit under way survives a reload. If the cache is gone, the day parts end up empty while
// the availability and managers keep their last values.
void WeeklyAvailabilityViewController::rebuild()
{
    m_loaded = true;
    m_dayParts.clear();
    if (m_deps.cache) {
        // The schedule holds shift ids as text, while rows and entries are matched by number; text
        // that is not a number becomes 0.
        if (const auto schedule = m_deps.cache->shiftEmpParser())
            for (const older::ClientShift &part : schedule->dayParts)
                m_dayParts.push_back({part.shiftId.toLongLong(), part.partName});
        m_availability = m_deps.cache->availability();
        m_availabilityManagers = m_deps.cache->approvalManagers();
    }
    QList<WeeklyAvailabilityRow> rows;
    if (m_availability)
        for (const int day : weeklyDayOrder()) {
            WeeklyAvailabilityRow row;
            row.dayName = weeklyDayName(day);
            row.dayOfWeek = day;
            for (const DayPart &part : m_dayParts)
                row.parts.push_back(partFor(m_availability->current, day, part));
            rows.push_back(std::move(row));
        }
    m_days.setItems(std::move(rows));
    rebuildEditRows();
    rebuildManagers();
    Q_EMIT changed();
    Q_EMIT loadFinished();
}

void WeeklyAvailabilityViewController::rebuildEditRows()
{
    QList<WeeklyAvailabilityRow> rows;
    const bool pending = hasPending();
    // A pending change already stored takes precedence over the working copy, so one that arrives
    // with a reload replaces the draft in the list. With neither, the list is emptied. The pointer
    // refers into a member and is valid as long as that member is not reassigned.
    const std::vector<older::AvailabilityEntryDTO> *shown = pending ? &*m_availability->pending
        : m_working && m_working->pending                           ? &*m_working->pending
                                                                    : nullptr;
    // Each weekday gives a header followed by a row per day part: three parts make 7 * (1 + 3) =
    // 28 rows.
    if (shown)
        for (const int day : weeklyDayOrder()) {
            WeeklyAvailabilityRow header;
            header.dayName = weeklyDayName(day);
            header.dayOfWeek = day;
            header.isHeader = true;
            rows.push_back(header);
            for (const DayPart &part : m_dayParts) {
                WeeklyAvailabilityRow row;
                row.dayName = header.dayName;
                row.dayOfWeek = day;
                row.shiftId = part.shiftId;
                row.parts.push_back(partFor(*shown, day, part));
                // Rows of a stored pending change are for reading; openDayPart() refuses them as
                // well.
                row.selectable = !pending;
                rows.push_back(std::move(row));
            }
        }
    m_editRows.setItems(std::move(rows));
}

void WeeklyAvailabilityViewController::rebuildEditorChoices()
{
    // The position in this array is the choice's number used by m_choice, openDayPart() and
    // doneDayEditor(): 0 available, 1 not available, 2 limited to before or after a time.
    // Reordering the array would change what a tap stores.
    const struct {
        const char *symbol;
        const char *color;
        const char *key;
        const char *english;
    } choices[] = {{"+", "#0099CC", "Available", "Available"}, {"x", "#CC0000", "AvailableNOT", "Not Available"},
        {"-", "#FF9933", "BeforeAfter", "Before/After"}};
    QList<FormRow> rows;
    for (int i = 0; i < 3; ++i) {
        FormRow row;
        row.key = weeklyChoicePrefix + QString::number(i);
        row.kind = FormModel::Check;
        row.label = QString::fromLatin1(choices[i].symbol);
        row.accent = QString::fromLatin1(choices[i].color);
        row.title = weeklyText(choices[i].key, choices[i].english);
        row.value = i == 2 ? editorLimitedText() : QString();
        row.checked = i == m_choice;
        rows.push_back(std::move(row));
    }
    m_editorChoices.setRows(std::move(rows));
}

// The check mark is computed here from m_selectedManager, so this must run again whenever the
// selection or the list changes.
void WeeklyAvailabilityViewController::rebuildManagers()
{
    QList<FormRow> rows;
    for (int i = 0; i < int(m_availabilityManagers.size()); ++i) {
        FormRow row;
        row.key = QString::number(i);
        row.kind = FormModel::Check;
        row.title = m_availabilityManagers[std::size_t(i)].displayName();
        row.checked = i == m_selectedManager;
        rows.push_back(std::move(row));
    }
    m_managers.setRows(std::move(rows));
}

void WeeklyAvailabilityViewController::showFailure(const std::exception_ptr &error) const
{
    if (m_deps.presentAlert)
        m_deps.presentAlert(KVErrorAlertControllerFactory::errorAlertControllerWithError(error));
}

void WeeklyAvailabilityViewController::setPage(Page page)
{
    if (m_page == page)
        return;
    m_page = page;
    Q_EMIT pageChanged();
}

void WeeklyAvailabilityViewController::edit()
{
    if (!m_availability)
        return;
    // With a change already pending, no working copy is made: the edit list opens showing that
    // change, and the guards on m_working keep it from being edited or submitted again.
    m_working.reset();
    if (!hasPending()) {
        // Edits go into a copy, so closeEdit() can drop them without touching the stored week.
        m_working = m_availability;
        m_working->createPendingFromCurrent();
    }
    m_selectedManager = 0;
    rebuildEditRows();
    rebuildManagers();
    setPage(EditList);
}

void WeeklyAvailabilityViewController::closeEdit()
{
    // Dropping the copy discards edits not yet sent. The rows are rebuilt afterwards because they
    // were drawn from it.
    m_working.reset();
    rebuildEditRows();
    setPage(Week);
}

void WeeklyAvailabilityViewController::openDayPart(int dayOfWeek, const QString &shiftId)
{
    // Text that does not parse as an id opens nothing.
    if (const auto id = qmlid::parse(shiftId))
        openDayPart(dayOfWeek, *id);
}

void WeeklyAvailabilityViewController::openDayPart(int dayOfWeek, std::int64_t shiftId)
{
    // A reload can bring in a pending change while a working copy still exists, so both are
    // checked.
    if (!m_working || !m_working->pending || hasPending())
        return;
    m_editDay = dayOfWeek;
    m_editShift = shiftId;
    QString partName;
    for (const DayPart &part : m_dayParts)
        if (part.shiftId == m_editShift)
            partName = part.name;
    // Both values go into one arg() call, so a part name that itself contains "%1" is not
    // substituted again.
    m_editorTitle = QStringLiteral("%1 - %2").arg(weeklyDayName(dayOfWeek), partName);
    const older::AvailabilityEntryDTO *found = nullptr;
    for (const auto &entry : *m_working->pending)
        if (entry.dayOfWeek == dayOfWeek && entry.shiftId == m_editShift)
            found = &entry;
    // A missing entry means not available, which is why doneDayEditor() removes the entry for
    // choice 1. An entry without a limit gives 0, and a limited one 2.
    m_choice = !found ? 1 : found->limited ? 2 : 0;
    m_before = found && found->before;
    // Without a stored time the editor starts from midnight, so choice 2 has a valid time even if
    // the user leaves it untouched.
    m_time = found && found->limitedTime ? *found->limitedTime : QStringLiteral("00:00");
    // Emitted after all editor fields are set, since the choice rows are rebuilt from them during
    // this call.
    Q_EMIT editorChanged();
    setPage(DayEditor);
}

void WeeklyAvailabilityViewController::setEditorChoice(int choice)
{
    // Numbers out of range move to the nearest choice: 5 becomes 2 and -1 becomes 0.
    m_choice = std::clamp(choice, 0, 2);
    Q_EMIT editorChanged();
}

void WeeklyAvailabilityViewController::setEditorBefore(bool before)
{
    m_before = before;
    Q_EMIT editorChanged();
}

void WeeklyAvailabilityViewController::setEditorTime(const QString &time)
{
    // Text that is no valid time, such as "25:00", leaves the earlier time in place. The signal
    // goes out regardless, so the view can show the time actually held.
    if (QTime::fromString(time, QStringLiteral("HH:mm")).isValid())
        m_time = time;
    Q_EMIT editorChanged();
}

// Writes the editor's state into the working copy's pending list; nothing is sent until submit().
// The before flag and time are passed on just for choice 2, so values left over from trying that
// choice do not reach an unlimited entry.
void WeeklyAvailabilityViewController::doneDayEditor()
{
    if (!m_working || !m_working->pending)
        return;
    if (m_choice == 1)
        m_working->removePendingAvailabilityForDay(m_editDay, m_editShift);
    else if (m_choice == 2)
        m_working->addPendingAvailabilityForDay(m_editDay, m_editShift, true, m_before, m_time);
    else
        m_working->addPendingAvailabilityForDay(m_editDay, m_editShift, false, false, std::nullopt);
    rebuildEditRows();
    setPage(EditList);
}

// Leaves the working copy as it was. The editor's fields may keep abandoned values, but
// openDayPart() sets them anew.
void WeeklyAvailabilityViewController::backToEditList()
{
    setPage(EditList);
}

void WeeklyAvailabilityViewController::openManagerChooser()
{
    if (!m_working)
        return;
    rebuildManagers();
    setPage(ManagerChooser);
}

void WeeklyAvailabilityViewController::selectManager(int index)
{
    // Guards the index, because submit() uses m_selectedManager to pick from the list.
    if (index < 0 || index >= int(m_availabilityManagers.size()))
        return;
    m_selectedManager = index;
    rebuildManagers();
}

void WeeklyAvailabilityViewController::submit(const QString &reason)
{
    // Without an approving manager there is nobody to send the change to.
    if (!m_working || m_availabilityManagers.empty())
        return;
    // The reason and manager go into a second copy, so the draft is unchanged if sending fails or
    // is refused and the user can submit again.
    older::AvailabilityDTO change = *m_working;
    QString trimmed = reason;
    // Strips spaces and tabs from both ends but keeps line breaks: "  holiday" followed by a tab
    // becomes "holiday". A reason that ends up empty is sent as no reason at all.
    while (!trimmed.isEmpty() && (trimmed.front() == QLatin1Char(' ') || trimmed.front() == QLatin1Char('\t')))
        trimmed.remove(0, 1);
    while (!trimmed.isEmpty() && (trimmed.back() == QLatin1Char(' ') || trimmed.back() == QLatin1Char('\t')))
        trimmed.chop(1);
    change.reason = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    change.managerId = m_availabilityManagers[std::size_t(m_selectedManager)].managerId;
    // The request captures its own copies of the cache pointer and the change, so it does not
    // depend on m_working while it runs.
    m_write.run([cache = m_deps.cache, change] { return sendWeeklyAvailability(cache, change, false); },
        [this](bool taken) {
            if (!taken)
                return;
            // The draft is dropped before the reload, whose rebuild() then fills the edit list
            // from the stored availability.
            m_working.reset();
            setPage(Week);
            Q_EMIT submitted();
            reload();
        });
}

void WeeklyAvailabilityViewController::cancelPending()
{
    if (!hasPending())
        return;
    // Sends a copy of the whole stored availability with the cancel flag set. hasPending() stays
    // true until the reload replaces m_availability, as nothing is cleared locally.
    m_write.run(
        [cache = m_deps.cache, change = *m_availability] { return sendWeeklyAvailability(cache, change, true); },
        [this](bool taken) {
            if (!taken)
                return;
            closeEdit();
            reload();
        });
}

} // namespace kv
