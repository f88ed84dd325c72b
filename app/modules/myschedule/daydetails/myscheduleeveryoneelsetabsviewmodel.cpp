/*
 * Drives the coworkers screen of one day: it names the screen and its way back, remembers which of
 * the two lists is chosen, and tells the view when data is ready. The rows and the loading belong
 * to a child view model. Each appearance of the screen lowers the loaded flag and starts a fetch
 * there; the child's loading signal then raises the flag again. Row changes in either list are
 * forwarded as one signal, which makes the view read the empty state anew.
 */
#include "myschedule/daydetails/myscheduleeveryoneelsetabsviewmodel.h"

#include "myschedule/daydetails/myscheduleeveryoneelseviewmodel.h"
#include "myschedule/myschedulerows.h"

#include "dto/calendar/storeformatters.h"
#include "foundation/localized.h"

namespace kv {

namespace {

// Each word's first letter upper case, the rest lower case.
QString capitalizedWords(const QString &text)
{
    // Lowering everything first lets "AVAILABLE shifts" become "Available Shifts". Only white
    // space opens a new word, so "non-working" gives "Non-working".
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar &c : out) {
        if (c.isSpace()) {
            wordStart = true;
        } else if (wordStart) {
            c = c.toUpper();
            wordStart = false;
        }
    }
    return out;
}

} // namespace

MyScheduleEveryoneElseTabsViewModel::MyScheduleEveryoneElseTabsViewModel(Dependencies deps,
    std::shared_ptr<const MyScheduleDayRow> day, bool isAvailable, DayStatus dayStatus, QObject *parent)
    : ViewController(parent)
    , m_deps(std::move(deps))
    , m_day(std::move(day))
    , m_isAvailable(isAvailable)
    , m_dayStatus(dayStatus)
    , m_lists(new MyScheduleEveryoneElseViewModel(m_deps.auth, m_deps.service, m_deps.contacts, this))
{
    // The empty state depends on the row count, so resets, insertions and removals of both lists
    // are watched; plain data changes cannot alter it and are left out.
    connect(
        m_lists->working(), &QAbstractItemModel::modelReset, this, &MyScheduleEveryoneElseTabsViewModel::listsChanged);
    connect(m_lists->working(), &QAbstractItemModel::rowsInserted, this,
        &MyScheduleEveryoneElseTabsViewModel::listsChanged);
    connect(
        m_lists->working(), &QAbstractItemModel::rowsRemoved, this, &MyScheduleEveryoneElseTabsViewModel::listsChanged);
    connect(m_lists->notWorking(), &QAbstractItemModel::modelReset, this,
        &MyScheduleEveryoneElseTabsViewModel::listsChanged);
    connect(m_lists->notWorking(), &QAbstractItemModel::rowsInserted, this,
        &MyScheduleEveryoneElseTabsViewModel::listsChanged);
    connect(m_lists->notWorking(), &QAbstractItemModel::rowsRemoved, this,
        &MyScheduleEveryoneElseTabsViewModel::listsChanged);
    // Loaded is the opposite of loading. The comparison avoids a repeated signal, since
    // viewWillAppear lowers the flag itself before the load starts.
    connect(m_lists, &MyScheduleEveryoneElseViewModel::loadingChanged, this, [this] {
        const bool loaded = !m_lists->loading();
        if (loaded == m_isDataLoaded)
            return;
        m_isDataLoaded = loaded;
        Q_EMIT isDataLoadedChanged();
    });
}

MyScheduleEveryoneElseTabsViewModel::~MyScheduleEveryoneElseTabsViewModel() = default;

void MyScheduleEveryoneElseTabsViewModel::viewWillAppear()
{
    // Shown again (a message composer closed over it): the day loads again.
    const QString shown = day();
    // Without a day row there is nothing to fetch, and the loaded flag stays as it is.
    if (shown.isEmpty())
        return;
    m_isDataLoaded = false;
    Q_EMIT isDataLoadedChanged();
    m_lists->fetchData(shown);
    // A load that has already ended inside fetchData brings no further loading change, so the flag
    // is raised here. Otherwise the handler from the constructor does it later.
    if (!m_lists->loading()) {
        m_isDataLoaded = true;
        Q_EMIT isDataLoadedChanged();
    }
}

QString MyScheduleEveryoneElseTabsViewModel::day() const
{
    // The date is written in the row's own time zone; in another zone the same instant could fall
    // on the neighbouring day.
    return m_day ? dateClientTz(m_day->timeZone).string(m_day->date) : QString();
}

QString MyScheduleEveryoneElseTabsViewModel::title() const
{
    if (m_dayStatus == DayStatus::Scheduled)
        return localized("Everyone else");
    return m_day ? dateFormatter(QStringLiteral("EEE, MMM d"), m_day->timeZone).string(m_day->date) : QString();
}

QString MyScheduleEveryoneElseTabsViewModel::backButtonTitle() const
{
    // An unscheduled day goes back to the schedule list whatever m_isAvailable says.
    if (m_dayStatus == DayStatus::Unscheduled)
        return localized("My Schedule");
    return capitalizedWords(m_isAvailable ? localized("Available Shifts") : localized("My Shift"));
}

void MyScheduleEveryoneElseTabsViewModel::setWorkingShiftSelectedItem(WorkingShiftType item)
{
    if (item == m_selected)
        return;
    m_selected = item;
    Q_EMIT workingShiftSelectedItemChanged();
    // The rows are the same, but the empty state now looks at the other list and has to be read
    // again.
    Q_EMIT listsChanged();
}

bool MyScheduleEveryoneElseTabsViewModel::isEmptyViewShown() const
{
    const CoworkerRowsModel *shown
        = m_selected == WorkingShiftType::NotWorking ? m_lists->notWorking() : m_lists->working();
    return shown->rowCount() == 0;
}

void MyScheduleEveryoneElseTabsViewModel::close()
{
    // The callback is optional; without it the request to close does nothing.
    if (m_deps.close)
        m_deps.close();
}

} // namespace kv
