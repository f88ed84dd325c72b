/*
 * Drives the screen on which an employee views, adds, edits, submits, deletes and withdraws
 * effective-date availability. The model holds the saved and working lists; the controller holds
 * which entry is selected, which page is open and what the day picker, day chooser and submit form
 * have in progress. User actions change that state, then the matching rebuild method turns it into
 * rows or chips and signals the view. Loads and writes go through two separate requests that share
 * one failure alert. Editing runs from the picker, which adds an entry, through the chooser and
 * thresholds, to saveEditMode(), which opens the submit form, and submit(), which sends the new
 * entries and reloads.
 */
#include "vxqavailabilityviewcontroller.h"

#include "vxqavailabilityenvironment.h"

#include "datacache/kvdatacache.h"
#include "datacache/vxqapprovalbatch.h"
#include "shell/analytics/analyticseventlogger.h"
#include "dto/account/kvperm.h"
#include "foundation/clock.h"
#include "foundation/instant.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"
#include "uicomponents/alerts/alert.h"
#include "uicore/alerts/kverroralertcontrollerfactory.h"
#include "uicore/reveal/revealfrontviewcontroller.h"

#include <QCoro/QCoroTask>
#include <QLocale>
#include <QTime>
#include <QTimeZone>

#include <algorithm>

namespace kv {

namespace {

const QString vxqAnyManagerTag = QStringLiteral("AnyManagerRowTag");
const QString vxqAvailableTag = QStringLiteral("AvailableAllDayTag");
const QString vxqUnavailableTag = QStringLiteral("UnavailableTag");
const QString vxqPartialTag = QStringLiteral("PartiallyUnavailableTag");
// A range row's key is this tag followed by the range's index in m_partial, so
// "partialRangeIndex1" is the second range. chooserSelect() cuts the tag off by its length to get
// the index back.
const QString vxqRangeTag = QStringLiteral("partialRangeIndex");
const QString vxqThresholdPrefix = QStringLiteral("threshold");
// The marks of a day's state: unavailable, available, partly unavailable.
const QString vxqUnavailableColor = QStringLiteral("#CC0000");
const QString vxqAvailableColor = QStringLiteral("#0099CC");
const QString vxqPartialColor = QStringLiteral("#FF9933");
const QString vxqIconFolder = QStringLiteral("qrc:/qt/qml/Kelvaro/TimeOff/qml/icons/");
// Counted on the trimmed reason, so spaces do not help to reach it.
constexpr int vxqReasonMinimum = 3;
/** The strip offers the add chip while it holds at most this many entries. */
constexpr std::size_t vxqMostEntriesBeforeAdd = 3;

/** The threshold kind a threshold row's key names; -1 for any other key. */
int vxqThresholdKindOf(const QString &key)
{
    // "threshold2" gives 2. The section header's key, "thresholds", has the prefix but no number
    // after it and gives -1, as a foreign key does.
    if (!key.startsWith(vxqThresholdPrefix))
        return -1;
    bool ok = false;
    const int kind = key.mid(vxqThresholdPrefix.size()).toInt(&ok);
    return ok ? kind : -1;
}

/** The picture of a day's state, as the weekday rows and the chooser's choices show it. */
QString vxqStateIcon(availability::DayState state)
{
    // There is no default branch, so a compiler that checks enum switches can point here when a
    // state is added. The partial picture is returned after the switch, which gives every path a
    // value.
    switch (state) {
    case availability::DayState::unavailable:
        return vxqIconFolder + QStringLiteral("vxq_unavailable.svg");
    case availability::DayState::available:
        return vxqIconFolder + QStringLiteral("vxq_available.svg");
    case availability::DayState::partial:
        break;
    }
    return vxqIconFolder + QStringLiteral("vxq_partial.svg");
}

FormRow vxqCheckRow(QString tag, QString title, bool checked)
{
    FormRow row;
    row.key = std::move(tag);
    row.kind = FormModel::Check;
    row.title = std::move(title);
    row.checked = checked;
    return row;
}
constexpr int vxqReasonLimit = 256;

QString vxqWeekDayTitle(int weekDay)
{
    // Ordered from Monday, as weekdays are numbered from 1 for Monday to 7 for Sunday. A number
    // outside that range is clamped to the nearest end, so 0 reads as Monday and the array is
    // never overrun.
    static const char *const names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    return localized(names[std::clamp(weekDay, 1, 7) - 1]);
}

/** "h:mm a - h:mm a" of a range; an end of 00:00 is midnight. */
QString vxqRangeText(const AvailabilityRangeEntryDTO &range)
{
    const auto text = [](const QString &time) {
        // "13:30" becomes "1:30 PM" and "00:00" becomes "12:00 AM", in English whatever the
        // device's language. Text that does not parse as a time is shown as it came.
        const QTime read = QTime::fromString(time, QStringLiteral("HH:mm"));
        return read.isValid() ? QLocale(QLocale::English).toString(read, QStringLiteral("h:mm AP")) : time;
    };
    return QStringLiteral("%1 - %2").arg(text(range.startTime), text(range.endTime));
}

// Maps a threshold row's number and field to the value behind it, as a reference, so the same
// mapping serves reading and writing. Hours in a day has only a maximum and hours between shifts
// only a minimum; for these two isMax makes no difference. The caller must pass a kind from 0 to
// 3, because the cast does not check it.
std::optional<double> &vxqThresholdField(availability::ThresholdValues &values, int kind, bool isMax)
{
    switch (availability::ThresholdKind(kind)) {
    case availability::ThresholdKind::daysInWeek:
        return isMax ? values.daysInWeekMax : values.daysInWeekMin;
    case availability::ThresholdKind::hoursInWeek:
        return isMax ? values.hoursInWeekMax : values.hoursInWeekMin;
    case availability::ThresholdKind::hoursInDay:
        return values.hoursInDayMax;
    case availability::ThresholdKind::hoursBetweenShifts:
        break;
    }
    return values.hoursBetweenShiftMin;
}

/**
 * Creates the batch, then approves what it made when the user approves their own change, every approval
 * at once. What was made but not yet approved stays in `owed`, so a retry approves only that and never
 * makes the entries twice; the first failure, in the list's order, is the one shown.
 */
QCoro::Task<void> vxqSubmitAvailability(std::shared_ptr<VXQAvailabilityModel> model, QPointer<KVDataCache> cache,
    std::vector<AvailabilityEntry> entries, bool autoApprove,
    std::shared_ptr<std::vector<older::VXQAvailabilityEntryDTO>> owed)
{
    // An empty list means that nothing is waiting for approval, so the entries are made first. If
    // creating them throws, the list is still empty and the next attempt creates them again.
    if (owed->empty()) {
        auto creating = model->createAvailability(std::move(entries));
        std::vector<older::VXQAvailabilityEntryDTO> created = co_await std::move(creating);
        if (!autoApprove)
            co_return;
        // The list is filled before the approval starts, so a failure there finds the entries
        // already recorded. An entry that came back without an id is left out.
        for (auto &entry : created)
            if (!entry.entryId.isEmpty())
                owed->push_back(std::move(entry));
    }
    if (owed->empty())
        co_return;
    auto approving = VXQApprovalBatch(cache).batchApprove(*owed);
    const std::vector<NTOBatchApprovalResult> results = co_await std::move(approving);
    std::exception_ptr failure;
    std::vector<older::VXQAvailabilityEntryDTO> stillOwed;
    // Results are matched to entries by position. With A, B and C owed and only B failing, the
    // list becomes just B and B's error is thrown, so the next attempt approves B alone.
    for (std::size_t i = 0; i < results.size() && i < owed->size(); ++i) {
        if (results[i].succeeded())
            continue;
        if (!failure)
            failure = results[i].error;
        stillOwed.push_back(owed->at(i));
    }
    *owed = std::move(stillOwed);
    if (failure)
        std::rethrow_exception(failure);
}

// A free coroutine rather than a capturing lambda: its parameters are copied into the coroutine's
// own frame and outlive the closure that started it. The shared pointer held there keeps the model
// alive for the whole load, as load() itself takes only a weak one.
QCoro::Task<void> vxqLoadAvailability(std::shared_ptr<VXQAvailabilityModel> model)
{
    auto loading = VXQAvailabilityModel::load(model, KVDataCacheRefreshPolicy::always);
    co_await std::move(loading);
}

// Takes the entry by value, so the write does not depend on the lists staying as they were when
// the user confirmed.
QCoro::Task<void> vxqWriteEntry(std::shared_ptr<VXQAvailabilityModel> model, AvailabilityEntry entry, bool cancel)
{
    auto writing = cancel ? model->cancelAvailability(std::move(entry)) : model->deleteAvailability(std::move(entry));
    co_await std::move(writing);
}

} // namespace

// The model is built from m_deps and not from the parameter, which has been moved from by then.
// The list of entries awaiting approval is shared with the submit coroutine, so a write still
// under way has a valid list to update.
VXQAvailabilityViewController::VXQAvailabilityViewController(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent)
    , m_deps(std::move(deps))
    , m_model(std::make_shared<VXQAvailabilityModel>(m_deps.cache, m_deps.auth, m_deps.profileCreated))
    , m_load(this, [this](const std::exception_ptr &error) { showFailure(error); })
    , m_write(this, [this](const std::exception_ptr &error) { showFailure(error); })
    , m_owed(std::make_shared<std::vector<older::VXQAvailabilityEntryDTO>>())
{
    // The front's busy indicator runs while the list loads and while the submit form sends.
    const auto frontBusy = [this] { setFrontRefreshing(m_load.isBusy() || (m_write.isBusy() && m_writeSubmits)); };
    connect(&m_load, &ScreenRequest::busyChanged, this, frontBusy);
    connect(&m_write, &ScreenRequest::busyChanged, this, frontBusy);
    // Submit holds while anything is being written.
    connect(&m_write, &ScreenRequest::busyChanged, this, &VXQAvailabilityViewController::submitChanged);
    connect(&m_lines, &FormModel::rowTapped, this, [this](const QString &key) {
        // "<weekday><what>": the weekday's digit, then "s" its state, "r<n>" a range or "a" the add row.
        bool isRange = false;
        // For "3r1" this opens Wednesday with its second range, index 1. "3s" and "3a" are too
        // short to name a range, so they pass -1, and the trailing "a" tells the chooser to add a
        // range at once.
        const int range = key.size() > 2 && key.at(1) == u'r' ? key.mid(2).toInt(&isRange) : -1;
        openChooser(key.left(1).toInt(), key.endsWith(u'a'), isRange ? range : -1);
    });
    connect(&m_choices, &FormModel::rowTapped, this, &VXQAvailabilityViewController::chooserSelect);
    connect(&m_managers, &FormModel::rowTapped, this, &VXQAvailabilityViewController::selectManager);
    // The first function decides whether a text may stand in the field while it is typed; the
    // second runs when typing ends and hands back the tidied text for the field to show. The
    // textEdited connection below stores each accepted change in between.
    m_thresholds.setTextRule(
        {[this](const QString &key, const QString &text) { return thresholdAccepts(vxqThresholdKindOf(key), text); },
            [this](const QString &key, FormModel::Field field, const QString &text) {
                return finishThresholdText(vxqThresholdKindOf(key), field == FormModel::SecondField, text);
            }});
    connect(&m_thresholds, &FormModel::textEdited, this,
        [this](const QString &key, FormModel::Field field, const QString &text) {
            setThresholdText(vxqThresholdKindOf(key), field == FormModel::SecondField, text);
        });
}

VXQAvailabilityViewController::~VXQAvailabilityViewController() = default;

// The server ids of entries that were created but whose approval has not yet succeeded, in the
// order in which they will be tried again.
std::vector<QString> VXQAvailabilityViewController::unapprovedIds() const
{
    std::vector<QString> ids;
    for (const auto &entry : *m_owed)
        ids.push_back(entry.entryId);
    return ids;
}

// All three permissions are needed, and one of them belongs to the client rather than the
// employee. The answer decides both whether the submit form offers managers and whether submit()
// approves its own batch.
bool VXQAvailabilityViewController::hasAutoApprovePermission(AuthorizationProtocol &auth)
{
    return auth.hasEmployeePermission(KV_PERM::autoApproveAvailability)
        && auth.hasClientPermission(KV_PERM::pendingAvailabilityForStore)
        && auth.hasEmployeePermission(KV_PERM::pendingAvailability);
}

void VXQAvailabilityViewController::viewDidLoad()
{
    KVModuleMasterViewController::viewDidLoad();
    AnalyticsEventLogger([logger = m_deps.analytics] { return logger; }).logMyAvailabilityViewed();
    updateTitle();
    reload();
}

// Ignored while editing, because a load rebuilds the model's lists and the entries not yet sent
// exist only there.
void VXQAvailabilityViewController::refreshControlAction()
{
    if (!m_model->isEditMode())
        reload();
}

void VXQAvailabilityViewController::pullToRefresh()
{
    refreshControlAction();
}

void VXQAvailabilityViewController::reload()
{
    // A failed load leaves the entry on show selected; a load that came selects the first entry.
    const AvailabilityEntry *shown = selectedEntry();
    // The server's id is remembered instead of the key or the pointer, because the lists are
    // rebuilt by the load. An entry that was never saved has no id, and the selection then falls
    // back to the first entry.
    const QString shownId = shown ? shown->dto.entryId : QString();
    const auto finished = [this, shownId](bool failed) {
        if (const auto loadedAt = m_model->dataLoadDate())
            updateLastUpdated(*loadedAt);
        m_loaded = true;
        // The old key is dropped before the new selection is made. If the list turns out empty,
        // showEffectiveDate() selects nothing and the view is cleared, rather than keeping a key
        // that matches no entry.
        m_selectedKey.reset();
        int index = 0;
        const auto &list = m_model->availabilityList();
        // The search runs only after a failure; after a successful load the condition is false at
        // once and the index stays 0.
        for (std::size_t i = 0; failed && !shownId.isEmpty() && i < list.size(); ++i)
            if (list[i].dto.entryId == shownId)
                index = int(i);
        showEffectiveDate(index);
        updateTitle();
        Q_EMIT loadFinished();
    };
    m_load.run([model = m_model] { return vxqLoadAvailability(model); }, [finished] { finished(false); },
        [finished](const std::exception_ptr &) { finished(true); });
}

void VXQAvailabilityViewController::present(Alert alert) const
{
    m_deps.environment->presentAlert(std::move(alert));
}

void VXQAvailabilityViewController::showFailure(const std::exception_ptr &error) const
{
    present(KVErrorAlertControllerFactory::errorAlertControllerWithError(error));
}

QDate VXQAvailabilityViewController::today() const
{
    return m_deps.environment->today();
}

// Builds the rules for which days may be picked. Either of the two client permissions turns on the
// work-week rule, and only then is a start day worked out. If no work-week start is known,
// weekStartDay keeps the default of CalendarRules.
availability::CalendarRules VXQAvailabilityViewController::calendarRules() const
{
    availability::CalendarRules rules;
    rules.weekStartRule = m_deps.auth->hasClientPermission(KV_PERM::requiredEmployees)
        || m_deps.auth->hasClientPermission(KV_PERM::requiredEmployeesAlternate);
    if (rules.weekStartRule) {
        const QTimeZone zone(m_deps.auth->clientTimeZoneName().toUtf8());
        // The start is an instant, so its weekday depends on the time zone: Monday 02:00 in one
        // zone is still Sunday further west. It is therefore read in the client's zone, and in the
        // device's zone only when the client's zone name is not a valid one.
        if (const auto start = m_deps.auth->workWeekStart(Instant::now()))
            rules.weekStartDay = QDateTime::fromMSecsSinceEpoch(
                qint64(start->secondsSince1970 * 1000.0), zone.isValid() ? zone : QTimeZone::systemTimeZone())
                                     .date()
                                     .dayOfWeek();
    }
    return rules;
}

// Looks the key up afresh on each call, in the working list while editing and in the saved list
// otherwise. The result is null when nothing is selected or the key is no longer in that list. The
// pointer leads into the list, so it must not be kept across a change to it.
const AvailabilityEntry *VXQAvailabilityViewController::selectedEntry() const
{
    if (!m_selectedKey)
        return nullptr;
    for (const AvailabilityEntry &entry : m_model->availabilityList())
        if (entry.key == *m_selectedKey)
            return &entry;
    return nullptr;
}

// The one gate for changes to an entry: the chooser and the threshold fields both go through it.
// It gives an entry only in edit mode, only if the server does not hold it yet, and never the
// first in the list, even when that one is unsaved. Callers must expect null and leave the entry
// alone.
AvailabilityEntry *VXQAvailabilityViewController::editableSelected()
{
    const AvailabilityEntry *selected = selectedEntry();
    if (!selected || !m_model->isEditMode() || selected->isSaved())
        return nullptr;
    const auto &list = m_model->availabilityList();
    if (!list.empty() && list.front().key == selected->key)
        return nullptr;
    return m_model->workingEntry(selected->key);
}

// The entries that a submit sends: those without a server id, minus the placeholder, which has no
// id either but must not be created. These are copies, so submit() can fill in the manager and
// reason without touching the working list.
std::vector<AvailabilityEntry> VXQAvailabilityViewController::editList() const
{
    std::vector<AvailabilityEntry> list;
    for (const AvailabilityEntry &entry : m_model->workingList())
        if (!entry.isSaved() && !entry.dto.isFake)
            list.push_back(entry);
    return list;
}

bool VXQAvailabilityViewController::showsDelete() const
{
    const AvailabilityEntry *selected = selectedEntry();
    return selected && m_model->shouldShowDeleteButton(*selected);
}

// Being pending is not enough, since an entry added while editing can be pending too. Only one
// that the server holds has a request that can be withdrawn.
bool VXQAvailabilityViewController::showsBanner() const
{
    const AvailabilityEntry *selected = selectedEntry();
    return selected && selected->isPending() && selected->isSaved();
}

bool VXQAvailabilityViewController::showsCancelRequest() const
{
    return showsBanner() && !m_model->isEditMode();
}

// Covers the entries that editableSelected() refuses in edit mode, the saved ones and the first in
// the list. The two conditions must be kept in step, or a covered entry could be changed or an
// open one would ignore taps.
bool VXQAvailabilityViewController::showsOverlay() const
{
    const AvailabilityEntry *selected = selectedEntry();
    if (!selected || !m_model->isEditMode())
        return false;
    const auto &list = m_model->availabilityList();
    return selected->isSaved() || (!list.empty() && list.front().key == selected->key);
}

bool VXQAvailabilityViewController::showsThresholds() const
{
    return m_deps.auth->hasClientPermission(KV_PERM::availabilityThresholds);
}

// The key arrives as a double, which holds whole numbers exactly up to 2^53. The model counts its
// keys up from 1, so different keys stay different in this comparison. An unknown key changes
// nothing.
void VXQAvailabilityViewController::selectEntry(double key)
{
    const auto &list = m_model->availabilityList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (double(list[i].key) == key)
            return showEffectiveDate(int(i));
}

// An index outside the list leaves the selection as it was, but the view is still refreshed.
// Callers rely on that to clear the screen when the list is empty.
void VXQAvailabilityViewController::showEffectiveDate(int index)
{
    const auto &list = m_model->availabilityList();
    if (index >= 0 && index < int(list.size()))
        m_selectedKey = list[std::size_t(index)].key;
    refreshView();
}

// Rebuilds the weekday rows, threshold rows and chips from the selected entry, so it must run
// after each change to the entry or the selection. Without a selected entry both row lists are
// emptied. The weekday keys made here are the ones the rowTapped handler in the constructor takes
// apart, so their format has to change in both places together.
void VXQAvailabilityViewController::refreshView()
{
    const AvailabilityEntry *selected = selectedEntry();
    const bool editable = const_cast<VXQAvailabilityViewController *>(this)->editableSelected() != nullptr;
    QList<FormRow> lines;
    QList<FormRow> thresholds;
    const auto line = [&lines](QString key, FormModel::RowKind kind, QString title, QString accent, QString times,
                          bool opensChooser, QString icon = {}) {
        FormRow row;
        row.key = std::move(key);
        row.kind = kind;
        row.title = std::move(title);
        row.accent = std::move(accent);
        row.icon = std::move(icon);
        row.value = std::move(times);
        row.disclosure = opensChooser;
        row.enabled = kind != FormModel::Header;
        lines.push_back(std::move(row));
    };
    if (selected) {
        for (const WeekDay day : allCases(WeekDay::mon)) {
            const int wd = rawValue(day);
            const QString prefix = QString::number(wd);
            line(prefix + QStringLiteral("h"), FormModel::Header, vxqWeekDayTitle(wd), {}, {}, false);
            const auto state = availability::dayState(selected->dto.ranges, day);
            if (state == availability::DayState::partial) {
                int n = 0;
                // The number in the key is the position within rangesOfDay(). openChooser() fills
                // its own list with the same call, so "2r0" opens the range that this row shows.
                for (const auto &range : availability::rangesOfDay(selected->dto.ranges, day))
                    line(prefix + QStringLiteral("r") + QString::number(n++), FormModel::Range,
                        localized("Partially Available"), vxqPartialColor, vxqRangeText(range), editable,
                        vxqStateIcon(state));
                // Only a day that is already partly unavailable gets an add row. On a wholly
                // available or unavailable day the user taps the state row and chooses the partial
                // state there.
                if (editable)
                    line(prefix + QStringLiteral("a"), FormModel::Range, localized("Add Partially Unavailable Time"),
                        {}, {}, true);
            } else {
                const bool available = state == availability::DayState::available;
                line(prefix + QStringLiteral("s"), FormModel::Range,
                    available ? localized("Available") : localized("Unavailable"),
                    available ? vxqAvailableColor : vxqUnavailableColor, {}, editable, vxqStateIcon(state));
            }
        }
        if (showsThresholds()) {
            const availability::ThresholdValues values = selected->threshold.value_or(availability::ThresholdValues{});
            const bool thresholdsEditable = editable && selected->isPending();
            FormRow title;
            title.key = vxqThresholdPrefix + QStringLiteral("s");
            title.kind = FormModel::Header;
            title.title = localized("Schedule Threshold");
            title.enabled = false;
            thresholds.push_back(std::move(title));
            // The position in this table is the number cast to ThresholdKind, so its order must
            // follow the enum. hasMax is false where vxqThresholdField() has a single value for
            // the kind.
            const struct {
                const char *title;
                bool hasMax;
            } kinds[] = {{"Days Scheduled in a Week", true}, {"Hours Scheduled in a Week", true},
                {"Hours Scheduled in a Day", false}, {"Hours Between Scheduled Shifts", false}};
            for (int kind = 0; kind < 4; ++kind) {
                // vxqThresholdField() returns a reference that can be written through and so needs
                // an object that is not const. The copy lets it be used for reading alone.
                availability::ThresholdValues copy = values;
                FormRow row;
                row.key = vxqThresholdPrefix + QString::number(kind);
                row.kind = FormModel::Numbers;
                row.title = localized(kinds[kind].title);
                // Kind 2, hours in a day, has only an upper limit, so its single field is labelled
                // as the maximum.
                row.label = kind == 2 ? localized("Max") : localized("Min");
                row.value = availability::thresholdText(vxqThresholdField(copy, kind, false));
                if (kinds[kind].hasMax) {
                    row.secondLabel = localized("Max");
                    row.secondValue = availability::thresholdText(vxqThresholdField(copy, kind, true));
                }
                // A check speaks only where the numbers can be mended: a saved entry's stay as the server has them.
                if (thresholdsEditable)
                    row.message
                        = availability::thresholdError(availability::ThresholdKind(kind), values).value_or(QString());
                row.enabled = thresholdsEditable;
                thresholds.push_back(std::move(row));
            }
        }
    }
    m_lines.setRows(std::move(lines));
    m_thresholds.setRows(std::move(thresholds));
    rebuildChips();
    Q_EMIT changed();
}

void VXQAvailabilityViewController::rebuildChips()
{
    QList<EffectiveDateChip> chips;
    const QLocale locale = QLocale::system();
    for (const AvailabilityEntry &entry : m_model->availabilityList()) {
        EffectiveDateChip chip;
        chip.key = entry.key;
        const QDate day = entry.effectiveDay();
        // An entry can have no date, for instance a placeholder when the profile's creation date
        // is unknown. Its chip then shows a dash and no month.
        chip.month = day.isValid() ? locale.monthName(day.month(), QLocale::ShortFormat).toUpper() : QString();
        chip.day = day.isValid() ? QString::number(day.day()) : QStringLiteral("–");
        chip.selected = m_selectedKey && *m_selectedKey == entry.key;
        chip.pending = entry.isPending() && entry.isSaved();
        chips.push_back(std::move(chip));
    }
    // The add chip makes a fourth entry at most; every entry the server holds stays reachable all the same,
    // so that each can be withdrawn or deleted.
    if (m_model->availabilityList().size() <= vxqMostEntriesBeforeAdd) {
        EffectiveDateChip add;
        add.isAdd = true;
        chips.push_back(add);
    }
    m_chips.setItems(std::move(chips));
}

void VXQAvailabilityViewController::setPage(Page page)
{
    if (m_page == page)
        return;
    m_page = page;
    Q_EMIT pageChanged();
}

void VXQAvailabilityViewController::updateTitle()
{
    setModuleTitle(m_model->isEditMode() ? localized("Edit Availability") : localized("My Availability"));
}

// Edit mode is left first, so that showEffectiveDate(0) picks from the saved list. Entries
// awaiting approval must be forgotten here too: submitting creates entries only when that list is
// empty, so a leftover would make the next submit skip the new ones.
void VXQAvailabilityViewController::cancelEditMode()
{
    m_model->setEditMode(false);
    m_owed->clear();
    m_selectedKey.reset();
    setPage(Main);
    showEffectiveDate(0);
    updateTitle();
}

void VXQAvailabilityViewController::saveEditMode()
{
    if (!canSave())
        return;
    if (showsThresholds()) {
        // Every new entry's thresholds, not only the one on show: each of them is sent.
        for (const AvailabilityEntry &entry : editList())
            for (int kind = 0; kind < 4; ++kind)
                if (entry.threshold
                    && availability::thresholdError(availability::ThresholdKind(kind), *entry.threshold)) {
                    present(Alert{localized("Validation Error"),
                        localized("Please correct error(s) in schedule thresholds"), {AlertButton::ok()}, {}});
                    return;
                }
    }
    // The form starts afresh each time it is opened: no reason, and the manager already set on the
    // first new entry, or "Any" if it has none. This is done before the page changes, so the form
    // appears already filled in.
    m_reason.clear();
    const auto list = editList();
    m_managerTag
        = !list.empty() && list.front().dto.managerId ? QString::number(*list.front().dto.managerId) : vxqAnyManagerTag;
    rebuildManagers();
    Q_EMIT submitChanged();
    setPage(Submit);
}

void VXQAvailabilityViewController::deleteEffectiveDate()
{
    const AvailabilityEntry *selected = selectedEntry();
    if (!selected || !showsDelete())
        return;
    // A copy, because the answer to the alert comes later and the list may have been rebuilt by
    // then, which would leave the pointer dangling.
    const AvailabilityEntry entry = *selected;
    present(Alert{{}, localized("Are you sure you want to delete this effective date?"),
        {AlertButton{localized("Yes"), AlertButton::Style::defaultStyle,
             [this, entry] {
                 // Set before run(), since the busyChanged handler reads it to decide whether the
                 // front shows its busy indicator. A delete must not show it; only the submit form
                 // does.
                 m_writeSubmits = false;
                 m_write.run(
                     [model = m_model, entry] { return vxqWriteEntry(model, entry, false); }, [this] { afterWrite(); });
             }},
            AlertButton{localized("No"), AlertButton::Style::cancel, {}}},
        {}});
}

void VXQAvailabilityViewController::cancelPendingEffectiveDate()
{
    const AvailabilityEntry *selected = selectedEntry();
    if (!selected || !showsBanner())
        return;
    const AvailabilityEntry entry = *selected;
    present(Alert{{}, localized("Are you sure you want to cancel this effective date request?"),
        {AlertButton{localized("Yes"), AlertButton::Style::defaultStyle,
             [this, entry] {
                 m_writeSubmits = false;
                 m_write.run(
                     [model = m_model, entry] { return vxqWriteEntry(model, entry, true); }, [this] { afterWrite(); });
             }},
            AlertButton{localized("No"), AlertButton::Style::cancel, {}}},
        {}});
}

// In edit mode the delete only removed the entry from the working list, so there is nothing to
// fetch, and the first entry takes the place of the removed one. Otherwise the server's data
// changed and the list is loaded again.
void VXQAvailabilityViewController::afterWrite()
{
    if (m_model->isEditMode()) {
        m_selectedKey.reset();
        showEffectiveDate(0);
        return;
    }
    reload();
}

// ---- the effective-date picker

std::optional<QDateTime> VXQAvailabilityViewController::pickerEarliest() const
{
    const auto &cutOff = m_model->cutOffDate();
    // The cut-off counts with its time of day, read in the server's zone. With a cut-off at 17:30
    // there and the earliest day on the 13th, the limit is the 13th at 17:30 server time. Without
    // a cut-off or the permission it is the start of that day on the device.
    if (cutOff && m_deps.auth->hasClientPermission(KV_PERM::effectiveDateAvailability))
        return QDateTime(m_pickerEarliestDay, cutOff->toTimeZone(availability::serverTimeZone()).time(),
            availability::serverTimeZone());
    return QDateTime(m_pickerEarliestDay, QTime(0, 0));
}

void VXQAvailabilityViewController::addEffectiveDate()
{
    const auto &cutOff = m_model->cutOffDate();
    QDate earliest = today();
    if (cutOff && m_deps.auth->hasClientPermission(KV_PERM::effectiveDateAvailability))
        earliest = cutOff->toTimeZone(availability::serverTimeZone()).date();
    // The calendar rules have the last word on the earliest day. It must be set before
    // rebuildPicker(), which enables days by it, and it is also the day chosen when the picker
    // opens.
    m_pickerEarliestDay = calendarRules().adjustEarliestSelectableDate(earliest);
    m_picked = m_pickerEarliestDay;
    m_pickerMonth = QDate(m_pickerEarliestDay.year(), m_pickerEarliestDay.month(), 1);
    rebuildPicker();
    setPage(Picker);
}

QString VXQAvailabilityViewController::pickerMonthTitle() const
{
    return m_pickerMonth.isValid() ? QLocale::system().toString(m_pickerMonth, QStringLiteral("MMMM yyyy")) : QString();
}

bool VXQAvailabilityViewController::pickerTodayEnabled() const
{
    // Whether today starts the store's work week is the store's today, wherever the device is.
    const QTimeZone store(m_deps.auth->clientTimeZoneName().toUtf8());
    return calendarRules().isTodaySelectable(store.isValid() ? clockToday(store) : today());
}

void VXQAvailabilityViewController::rebuildPicker()
{
    QList<AvailabilityChoiceRow> days;
    if (m_pickerMonth.isValid()) {
        const int first = QLocale::system().firstDayOfWeek();
        // Steps back from the first of the month to the start of its week. Adding 7 keeps the
        // remainder from going negative: with weeks starting on Sunday (7) and the month on a
        // Wednesday (3), (3 - 7 + 7) % 7 is 3, so the grid starts three days earlier.
        const QDate gridStart = m_pickerMonth.addDays(-((m_pickerMonth.dayOfWeek() - first + 7) % 7));
        // The grid is six weeks, 42 days, enough for any month wherever it starts. This is its
        // last day, hence 41, and the flags are read below by the same day offsets.
        const QDate gridEnd = gridStart.addDays(41);
        const auto flags = calendarRules().availableDays(gridStart, gridEnd, m_pickerEarliestDay);
        const QDate latest = today().addYears(5);
        for (int i = 0; i < 42; ++i) {
            const QDate day = gridStart.addDays(i);
            AvailabilityChoiceRow row;
            row.tag = day.toString(Qt::ISODate);
            row.title = QString::number(day.day());
            row.checked = m_picked && *m_picked == day;
            // Where the rules give flags, they alone decide. Otherwise a day is open from the
            // earliest day up to five years from today, both included.
            row.enabled = flags ? (*flags)[std::size_t(i)] : day >= m_pickerEarliestDay && day <= latest;
            row.muted = day.month() != m_pickerMonth.month();
            days.push_back(std::move(row));
        }
    }
    m_pickerDays.setItems(std::move(days));
    Q_EMIT pickerChanged();
}

void VXQAvailabilityViewController::pickerShowMonth(int delta)
{
    // m_pickerMonth is kept on the first of the month, a day that every month has, so stepping
    // never has to shorten the date.
    m_pickerMonth = m_pickerMonth.addMonths(delta);
    rebuildPicker();
}

void VXQAvailabilityViewController::pickerSelectDay(const QString &isoDay)
{
    const QDate day = QDate::fromString(isoDay, Qt::ISODate);
    // Accepts only a day that is in the grid now and enabled, so a stale or closed day is ignored.
    // The method returns right after the rebuild, because that replaces the very rows being looped
    // over.
    for (const AvailabilityChoiceRow &row : m_pickerDays.items())
        if (row.tag == isoDay && row.enabled) {
            m_picked = day;
            rebuildPicker();
            return;
        }
}

void VXQAvailabilityViewController::pickerToday()
{
    if (!pickerTodayEnabled())
        return;
    m_picked = today();
    m_pickerMonth = QDate(today().year(), today().month(), 1);
    rebuildPicker();
}

void VXQAvailabilityViewController::pickerDone()
{
    if (!m_picked) {
        setPage(Main);
        return;
    }
    if (availability::refusesPickedDay(
            *m_picked, pickerEarliest(), m_deps.auth->hasClientPermission(KV_PERM::effectiveDateAvailability))) {
        // The picker stays open with the refused day still chosen.
        present(Alert{localized("Please select another date"), localized("You are not allowed to select this date"),
            {AlertButton::ok()}, {}});
        return;
    }
    setPage(Main);
    const QDate day = *m_picked;
    const auto dates = m_model->effectiveDates();
    // Two entries may not take effect on the same day. The picker is already closed at this point,
    // unlike for a refused day, so the user has to open it again.
    if (std::find(dates.begin(), dates.end(), day) != dates.end()) {
        present(Alert{localized("Error"), QStringLiteral("Dates can not overlap"), {AlertButton::ok()}, {}});
        return;
    }
    const int index = m_model->addEntry(
        day, m_deps.auth->hasClientPermission(KV_PERM::newAvailabilityStartsUnavailable), showsThresholds());
    // addEntry() sorts the entry in by date, so the new one is not necessarily last; the index it
    // returns is what brings it into view.
    showEffectiveDate(index);
    updateTitle();
}

void VXQAvailabilityViewController::pickerCancel()
{
    setPage(Main);
}

// ---- the day range chooser

QString VXQAvailabilityViewController::chooserTitle() const
{
    return vxqWeekDayTitle(m_chooserDay);
}

// Starts an edit of one weekday on a copy of its ranges. The entry itself is untouched until
// chooserDone(), which is why cancelling only has to change the page. Nothing happens if the
// selected entry cannot be edited or the number is not a weekday.
void VXQAvailabilityViewController::openChooser(int weekDay, bool fromAddRow, int rangeIndex)
{
    const AvailabilityEntry *entry = editableSelected();
    const auto day = kv::weekDay(weekDay);
    if (!entry || !day)
        return;
    m_chooserDay = weekDay;
    m_chooserState = int(availability::dayState(entry->dto.ranges, *day));
    m_partial.clear();
    if (m_chooserState == int(availability::DayState::partial))
        m_partial = availability::rangesOfDay(entry->dto.ranges, *day);
    m_editedRange.reset();
    m_recordRange.reset();
    // Opened from one of the day's ranges, that range is the one "Partially Available" edits.
    if (rangeIndex >= 0 && std::size_t(rangeIndex) < m_partial.size())
        m_recordRange = std::size_t(rangeIndex);
    // No choice is checked at first, even though m_chooserState already holds the day's present
    // state. Confirming straight away therefore keeps that state.
    m_chooserTag.clear();
    if (fromAddRow) {
        chooserAddRange();
        m_chooserTag = vxqPartialTag;
    }
    rebuildChoices();
    setPage(Chooser);
}

void VXQAvailabilityViewController::rebuildChoices()
{
    QList<FormRow> rows;
    const auto option = [&rows](const QString &tag, QString title, bool checked, availability::DayState state) {
        FormRow row = vxqCheckRow(tag, std::move(title), checked);
        row.icon = vxqStateIcon(state);
        rows.push_back(std::move(row));
    };
    option(vxqAvailableTag, localized("Available"), m_chooserTag == vxqAvailableTag, availability::DayState::available);
    option(vxqUnavailableTag, localized("Unavailable"), m_chooserTag == vxqUnavailableTag,
        availability::DayState::unavailable);
    option(vxqPartialTag, localized("Partially Available"), m_chooserTag == vxqPartialTag,
        availability::DayState::partial);
    // Only the choice carries the check mark; the ranges under it are what its pickers edit.
    for (std::size_t i = 0; i < m_partial.size(); ++i)
        rows.push_back(vxqCheckRow(vxqRangeTag + QString::number(i), vxqRangeText(m_partial[i]), false));
    m_choices.setRows(std::move(rows));
    Q_EMIT chooserChanged();
}

// m_recordRange remembers the range last pointed at, while m_editedRange is the one the time
// pickers change. Choosing a whole-day state clears both along with the ranges, so going back to
// the partial state afterwards starts with one new range.
void VXQAvailabilityViewController::chooserSelect(const QString &tag)
{
    if (tag == vxqAvailableTag || tag == vxqUnavailableTag) {
        m_partial.clear();
        m_editedRange.reset();
        m_recordRange.reset();
        m_chooserState
            = int(tag == vxqAvailableTag ? availability::DayState::available : availability::DayState::unavailable);
        m_chooserTag = tag;
    } else if (tag == vxqPartialTag || tag.startsWith(vxqRangeTag)) {
        if (m_partial.empty()) {
            chooserAddRange();
        } else {
            bool ok = false;
            // For "partialRangeIndex0" this reads 0. The tag of the partial choice itself yields
            // no number, so the remembered range stays; if the chooser was opened from the second
            // range, that one is edited, and with none remembered the first is.
            const auto index = tag.mid(vxqRangeTag.size()).toULongLong(&ok);
            if (ok && index < m_partial.size())
                m_recordRange = std::size_t(index);
            m_editedRange = m_recordRange.value_or(0);
        }
        m_chooserState = int(availability::DayState::partial);
        m_chooserTag = vxqPartialTag;
    }
    rebuildChoices();
}

// Appends a range from 08:00 to 17:00 and makes it the one being edited. It can overlap a range
// the day already has; that is allowed while the chooser is open and checked in chooserDone().
void VXQAvailabilityViewController::chooserAddRange()
{
    AvailabilityRangeEntryDTO range;
    range.weekDay = kv::weekDay(m_chooserDay).value_or(WeekDay::mon);
    range.startTime = QStringLiteral("08:00");
    range.endTime = QStringLiteral("17:00");
    range.id = std::int64_t(m_partial.size()) + 1;
    m_partial.push_back(range);
    m_editedRange = m_partial.size() - 1;
    m_recordRange = m_editedRange;
    m_chooserState = int(availability::DayState::partial);
    m_chooserTag = vxqPartialTag;
    rebuildChoices();
    Q_EMIT rangeAdded();
}

void VXQAvailabilityViewController::setRangeStart(const QString &time)
{
    // Without a range being edited there is nothing to change, as after a whole-day state was
    // chosen. Whenever m_editedRange is set it must be a valid index into m_partial, so the two
    // are always changed together.
    if (!m_editedRange)
        return;
    m_partial[*m_editedRange] = availability::withStart(m_partial[*m_editedRange], time);
    rebuildChoices();
}

void VXQAvailabilityViewController::setRangeEnd(const QString &time)
{
    if (!m_editedRange)
        return;
    m_partial[*m_editedRange] = availability::withEnd(m_partial[*m_editedRange], time);
    rebuildChoices();
}

void VXQAvailabilityViewController::chooserDone()
{
    // An overlap keeps the chooser open with the ranges as they are, so the user can correct them.
    if (m_chooserState == int(availability::DayState::partial) && availability::dayRangesOverlap(m_partial)) {
        present(Alert{localized("Time range error"), localized("Time range can't overlap"), {AlertButton::ok()}, {}});
        return;
    }
    AvailabilityEntry *entry = editableSelected();
    const auto day = kv::weekDay(m_chooserDay);
    if (entry && day) {
        auto &ranges = entry->dto.ranges;
        // The stored ranges are the unavailable times, and the day's old ones all go before the
        // new state is written. Available needs nothing more: a day with no ranges is available.
        std::erase_if(ranges, [&](const AvailabilityRangeEntryDTO &r) { return r.weekDay == *day; });
        if (m_chooserState == int(availability::DayState::unavailable)) {
            // A range from 00:00 to 00:00 stands for the whole day being unavailable.
            AvailabilityRangeEntryDTO marker;
            marker.weekDay = *day;
            marker.startTime = QStringLiteral("00:00");
            marker.endTime = QStringLiteral("00:00");
            ranges.push_back(marker);
        } else if (m_chooserState == int(availability::DayState::partial)) {
            for (const AvailabilityRangeEntryDTO &range : availability::rangesOfDay(m_partial, *day))
                if (range.startTime != range.endTime)
                    ranges.push_back(range);
        }
    }
    setPage(Main);
    refreshView();
}

void VXQAvailabilityViewController::chooserCancel()
{
    setPage(Main);
}

// ---- thresholds

bool VXQAvailabilityViewController::thresholdAccepts(int kind, const QString &text) const
{
    // The clamp keeps the cast within the enum: a key that names no kind comes in as -1 and is
    // judged as kind 0. Nothing is stored for it, since setThresholdText() rejects such a number.
    return availability::thresholdAcceptsText(availability::ThresholdKind(std::clamp(kind, 0, 3)), text);
}

void VXQAvailabilityViewController::setThresholdText(int kind, bool isMax, const QString &text)
{
    // Besides being editable the entry must be pending, the same condition under which
    // refreshView() enables the fields. An entry without thresholds gets an empty set on the first
    // edit, and the refresh afterwards brings the error messages up to date.
    AvailabilityEntry *entry = editableSelected();
    if (!entry || !entry->isPending() || kind < 0 || kind > 3)
        return;
    if (!entry->threshold)
        entry->threshold = availability::ThresholdValues{};
    vxqThresholdField(*entry->threshold, kind, isMax) = availability::parseThreshold(text);
    refreshView();
}

QString VXQAvailabilityViewController::finishThresholdText(int kind, bool isMax, const QString &text)
{
    // The tidied text is both stored and returned, so that the field and the entry agree. It is
    // returned even when the entry cannot be edited and nothing was stored.
    const QString normalized = availability::normalizedThresholdText(text);
    setThresholdText(kind, isMax, normalized);
    return normalized;
}

// ---- the submit form

bool VXQAvailabilityViewController::canSubmit() const
{
    // " ab " has only two characters once trimmed and is too short. A write under way also blocks,
    // so a second tap cannot send the batch twice.
    return m_reason.trimmed().size() >= vxqReasonMinimum && !m_write.isBusy();
}

bool VXQAvailabilityViewController::showsManagers() const
{
    return !hasAutoApprovePermission(*m_deps.auth) && !m_deps.auth->hasClientPermission(KV_PERM::effectiveDateEditList);
}

void VXQAvailabilityViewController::setReason(const QString &text)
{
    // The limit applies to the trimmed text, so 256 characters with a space after them still pass.
    // On refusal the old reason is kept and sent back with the signal, for the field to return to.
    // What is accepted is stored with its spaces, and submit() trims it.
    if (text.trimmed().size() > vxqReasonLimit) {
        Q_EMIT reasonRefused(m_reason);
        return;
    }
    m_reason = text;
    Q_EMIT submitChanged();
}

void VXQAvailabilityViewController::rebuildManagers()
{
    QList<FormRow> rows;
    if (showsManagers()) {
        rows.push_back(vxqCheckRow(vxqAnyManagerTag, localized("Any"), m_managerTag == vxqAnyManagerTag));
        for (const auto &manager : m_model->managers())
            if (manager.visible && manager.managerId) {
                const QString tag = QString::number(*manager.managerId);
                rows.push_back(vxqCheckRow(tag, manager.fullName(), m_managerTag == tag));
            }
    }
    m_managers.setRows(std::move(rows));
}

void VXQAvailabilityViewController::selectManager(const QString &tag)
{
    m_managerTag = tag;
    rebuildManagers();
}

void VXQAvailabilityViewController::submit()
{
    if (!canSubmit())
        return;
    const bool autoApprove = hasAutoApprovePermission(*m_deps.auth);
    std::optional<std::int64_t> manager;
    // A user who approves their own change is named as the manager. Otherwise it is the chosen
    // one, and the field stays empty for "Any" or when the form offers no managers.
    if (autoApprove)
        manager = m_deps.auth->userId();
    else if (showsManagers() && m_managerTag != vxqAnyManagerTag)
        manager = m_managerTag.toLongLong();
    // The manager and reason go only into these copies. If the write fails, the working list is as
    // it was and the form can be sent again.
    std::vector<AvailabilityEntry> entries = editList();
    for (AvailabilityEntry &entry : entries) {
        entry.dto.managerId = manager;
        entry.dto.reason = m_reason.trimmed();
    }
    Q_EMIT submitChanged();
    m_writeSubmits = true;
    m_write.run([model = m_model, cache = m_deps.cache, entries, autoApprove,
                    owed = m_owed] { return vxqSubmitAvailability(model, cache, entries, autoApprove, owed); },
        [this] {
            // Reached only when everything was created and, where needed, approved. Edit mode ends
            // before the reload, so the load fills a screen that shows the saved list again. After
            // a failure none of this runs: the form stays open and the entries still awaiting
            // approval are kept for the next attempt.
            m_owed->clear();
            m_model->setEditMode(false);
            setPage(Main);
            updateTitle();
            Q_EMIT submitted();
            reload();
        },
        [this](const std::exception_ptr &) { Q_EMIT submitChanged(); });
}

void VXQAvailabilityViewController::cancelSubmit()
{
    // Goes back to editing with the working list intact. The reason typed so far is not kept,
    // since saveEditMode() clears it when the form is opened again.
    setPage(Main);
}

} // namespace kv
