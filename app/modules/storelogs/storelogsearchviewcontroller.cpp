/*
 * Runs searches through the model shared with the list and holds what the user chose for them:
 * journal, days and menu state. The getters derive their values on each call from the model and
 * the optional choices, so an unset choice follows the current permissions and business day. A
 * search switches the model to search mode, and its answer or failure is announced by signals.
 * Cancel switches the mode off again and forgets the text and the journal, but keeps chosen days.
 */
#include "storelogsearchviewcontroller.h"

#include "kvqtlmodel.h"
#include "storelogsupport.h"

#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"
#include "services/olderroadfailure.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"

#include <QCoro/QCoroTask>

#include <algorithm>

namespace kv {

StoreLogSearchViewController::StoreLogSearchViewController(std::shared_ptr<KVQTLModel> model, QObject *parent)
    : kv::ViewController(parent)
    , m_model(std::move(model))
    , m_alerts(new AlertPresenter(this))
    , m_request(std::make_unique<ScreenRequest>(this, m_alerts))
{
}

StoreLogSearchViewController::~StoreLogSearchViewController() = default;

bool StoreLogSearchViewController::searchMode() const
{
    return m_model->isSearchMode();
}

QString StoreLogSearchViewController::summary() const
{
    // While a further search runs, this still names the text of the earlier results, because
    // m_searchedText changes only on success or cancel.
    return searchMode() ? localized("SearchResultsLabelWithFormat").arg(m_searchedText) : QString();
}

KVQTLHelper::SearchRange StoreLogSearchViewController::range() const
{
    if (m_range)
        return *m_range;
    // Both days start on the business today of the journal the category starts with, whichever tab is shown.
    const std::vector<KVQTLListType> allowed = journals();
    // Without permission for either journal the daily log stands in, so that front is not called
    // on an empty vector.
    const KVQTLListType first = allowed.empty() ? KVQTLListType::dailyLog : allowed.front();
    const QDate today = storelogs::storeDay(*m_model, m_model->headerTodayForList(first));
    return {today, today};
}

QString StoreLogSearchViewController::startText() const
{
    // The start of the store day is formatted in the model's time zone; another zone could print a
    // neighbouring day.
    return KVDateTimeFormatter::initMonthDayYearClientTimeZone(m_model->timeZoneName())
        .stringFromDate(storelogs::storeDayStart(*m_model, range().start));
}

QString StoreLogSearchViewController::endText() const
{
    return KVDateTimeFormatter::initMonthDayYearClientTimeZone(m_model->timeZoneName())
        .stringFromDate(storelogs::storeDayStart(*m_model, range().end));
}

QDateTime StoreLogSearchViewController::startDate() const
{
    return storelogs::pickerDate(range().start);
}

QDateTime StoreLogSearchViewController::endDate() const
{
    return storelogs::pickerDate(range().end);
}

QDateTime StoreLogSearchViewController::pickerToday() const
{
    // Follows the chosen journal, unlike the default in range, which stays with the first allowed
    // one.
    return storelogs::pickerDate(storelogs::storeDay(*m_model, m_model->headerTodayForList(chosenCategory())));
}

void StoreLogSearchViewController::setStart(const QDateTime &picked)
{
    // Builds on range, so the first pick also fixes the other day, which until then followed the
    // business today.
    m_range = KVQTLHelper::searchRangeWithStart(range(), picked.date());
    Q_EMIT searchChanged();
}

void StoreLogSearchViewController::setEnd(const QDateTime &picked)
{
    m_range = KVQTLHelper::searchRangeWithEnd(range(), picked.date());
    Q_EMIT searchChanged();
}

std::vector<KVQTLListType> StoreLogSearchViewController::journals() const
{
    // This order is what categories shows and what chooseCategory indexes, so all three must
    // agree. A user with only the staff journal has it at index 0.
    std::vector<KVQTLListType> found;
    if (m_model->hasDailyLogPermission())
        found.push_back(KVQTLListType::dailyLog);
    if (m_model->hasStaffJournalPermission())
        found.push_back(KVQTLListType::staffJournal);
    return found;
}

KVQTLListType StoreLogSearchViewController::chosenCategory() const
{
    const std::vector<KVQTLListType> allowed = journals();
    // The choice is checked again on each call, so one whose permission has gone falls back to the
    // first allowed journal.
    if (m_category && std::find(allowed.begin(), allowed.end(), *m_category) != allowed.end())
        return *m_category;
    return allowed.empty() ? KVQTLListType::dailyLog : allowed.front();
}

QStringList StoreLogSearchViewController::categories() const
{
    QStringList titles;
    for (const KVQTLListType journal : journals())
        titles << KVQTLHelper::tabTitle(int(journal));
    return titles;
}

QString StoreLogSearchViewController::categoryText() const
{
    return KVQTLHelper::tabTitle(int(chosenCategory()));
}

void StoreLogSearchViewController::openCategoryMenu()
{
    m_categoryMenuOpen = true;
    Q_EMIT searchChanged();
}

void StoreLogSearchViewController::closeCategoryMenu()
{
    m_categoryMenuOpen = false;
    Q_EMIT searchChanged();
}

void StoreLogSearchViewController::chooseCategory(int index)
{
    const std::vector<KVQTLListType> allowed = journals();
    // An index outside the list leaves the choice as it was; the menu closes either way, and its
    // signal also announces the new category.
    if (index >= 0 && std::size_t(index) < allowed.size())
        m_category = allowed[std::size_t(index)];
    closeCategoryMenu();
}

void StoreLogSearchViewController::search(const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    // The request captures this shared pointer and the criteria by value, so its work does not
    // depend on the controller's members.
    std::shared_ptr<KVQTLModel> model = m_model;
    older::TarnleySearchEntryDTO criteria;
    criteria.searchText = text.trimmed();
    const KVQTLHelper::SearchRange days = range();
    // Both bounds are sent as the start of their day, so a search over a single day sends two
    // equal instants.
    criteria.startSearchDate = storelogs::storeDayStart(*m_model, days.start);
    criteria.endSearchDate = storelogs::storeDayStart(*m_model, days.end);
    const KVQTLListType category = chosenCategory();
    const QString searched = text.trimmed();
    const bool started = m_request->run(
        [model, category, criteria] {
            // Set inside the work, so a request that does not start leaves the mode alone.
            model->setSearchMode(true);
            return fromOlderRoad(model->search(category, criteria));
        },
        [this, searched](const std::vector<StoreLogItem> &) {
            // Taken over only now, so that summary and results change together.
            m_searchedText = searched;
            Q_EMIT searchChanged();
            Q_EMIT resultsChanged();
        },
        // The previous results stay, under their own search text; without any, the list stays on its days.
        [this](const std::exception_ptr &) {
            // An empty text means no search has succeeded since the last cancel, so there are no
            // results to go back to.
            if (m_searchedText.isEmpty())
                m_model->setSearchMode(false);
            Q_EMIT searchChanged();
            Q_EMIT resultsChanged();
        });
    // When run declines to start, the open entry and the shown state stay untouched.
    if (started) {
        Q_EMIT listReplaced();
        Q_EMIT searchChanged();
    }
}

void StoreLogSearchViewController::cancel()
{
    m_model->setSearchMode(false);
    // Must be emptied, or a later failed search would take these abandoned results for ones to
    // keep and stay in search mode.
    m_searchedText.clear();
    // The next search starts over with the first journal, as a new search form would.
    m_category.reset();
    Q_EMIT listReplaced();
    Q_EMIT searchChanged();
    Q_EMIT resultsChanged();
}

} // namespace kv
