#include "staffviewcontroller.h"

#include "staffenvironment.h"

#include "messages/messagingcomposeviewcontroller.h"

#include "datacache/kvdatacache.h"
#include "foundation/localized.h"
#include "shell/contacts/contactactionsservice.h"
#include "uicore/alerts/kverroralertcontrollerfactory.h"
#include "uicore/editors/commonimageviewcontroller.h"
#include "uicore/photos/photocache.h"
#include "uicore/reveal/revealfrontviewcontroller.h"
#include "uicore/reveal/revealviewcontrollerhelper.h"
#include "uicore/reveal/shellnotifications.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"

#include "foundation/platformerror.h"
#include "mobilecore/network/requestlayererror.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/notificationcenter.h"
#include "mobilecore/util/userdefaults.h"

#include "foundation/instant.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QLocale>

#include <stdexcept>

namespace kv {

// Outside the anonymous namespace: coroutine frames of a unity unit hold no file-local types.
namespace staffview {

// The contact book always from the server; a failure is thrown so that the screen keeps it.
QCoro::Task<void> loadStaffContacts(QPointer<KVDataCache> cache)
{
    if (!cache)
        co_return;
    auto load = cache->contactsLoadDataWithRefresh(KVDataCacheRefreshPolicy::always);
    const KVDataCacheLoadResult result = co_await std::move(load);
    if (result.failed() && result.error)
        std::rethrow_exception(result.error);
    if (result.failed())
        throw std::runtime_error("The staff list could not be loaded.");
}

} // namespace staffview

StaffViewController::StaffViewController(Dependencies deps, QObject *parent)
    : KVModuleMasterViewController(parent)
    , m_deps(std::move(deps))
    , m_alerts(new AlertPresenter(this))
    // A failed load shows as the list's banner, never as an alert.
    , m_request(std::make_unique<ScreenRequest>(this))
{
    connect(m_request.get(), &ScreenRequest::busyChanged, this, [this] { showBusy(m_request->isBusy()); });
}

StaffViewController::~StaffViewController()
{
    // A load cut short by the screen going leaves the front it spun usable.
    disconnect(m_request.get(), nullptr, this, nullptr);
    showBusy(false);
}

void StaffViewController::viewDidLoad()
{
    KVModuleMasterViewController::viewDidLoad();
    setModuleTitle(localized("Staff"));
    m_deps.environment->logStaffViewed();
    m_hasPerformedInitialDataLoad = true;
    // The side menu opening over the list ends a search.
    if (NotificationCenter *center = notifications())
        center->observe(ShellNotifications::revealFrontDidMoveRight(), this, [this](const Notification &) {
            const bool searching = m_inSearch;
            cancelSearch();
            if (searching)
                Q_EMIT searchEnded();
        });
    load();
}

void StaffViewController::viewWillAppear()
{
    KVModuleMasterViewController::viewWillAppear();
    setModuleTitle(localized("Staff"));
}

void StaffViewController::refreshControlAction()
{
    reload();
}

void StaffViewController::reload()
{
    load();
}

void StaffViewController::load()
{
    m_photoNoticeShown = false;
    m_request->run([cache = m_deps.cache] { return staffview::loadStaffContacts(cache); },
        [this] { finishLoad(false); },
        // A failed load keeps the people last loaded.
        [this](const std::exception_ptr &) { finishLoad(true); });
}

void StaffViewController::showBusy(bool busy)
{
    // The front spins over the module and takes no touch until the load ends, as the older lists do.
    if (busy) {
        m_busyFront = revealFrontViewController();
        if (m_busyFront)
            m_busyFront->beginRefreshing();
    } else if (m_busyFront) {
        m_busyFront->endRefreshing();
        m_busyFront.clear();
    }
}

void StaffViewController::finishLoad(bool failed)
{
    m_loaded = true;
    constexpr double staffStaleSeconds = 300;
    const auto date = m_deps.cache ? m_deps.cache->lastRefresh(DataCacheKey::contacts) : std::nullopt;
    const bool stale = !date || Instant::now().secondsSince1970 - date->secondsSince1970 > staffStaleSeconds;
    m_hasPerformedInitialDataLoad = !failed || !stale;
    // A refused answer records no transfer error: the failed load itself says the people are not as shown.
    const bool loadError = failed || (m_deps.cache && m_deps.cache->lastRefreshError(DataCacheKey::contacts));
    m_shouldShowLoadDataErrorBanner = stale || loadError;
    showLoadDataErrorBanner(&m_loadDataErrorView, date, m_shouldShowLoadDataErrorBanner);
    rebuild();
    if (!failed && date)
        updateLastUpdated(QDateTime::fromMSecsSinceEpoch(qint64(date->secondsSince1970 * 1000)));
    // A tablet shows the first person of the list after every load.
    if (m_deps.isPad) {
        const StaffPerson *first = nullptr;
        if (m_inSearch && !m_found.empty())
            first = &m_found.front();
        else if (!m_inSearch && !m_sections.empty() && !m_sections.front().people.empty())
            first = &m_sections.front().people.front();
        if (first)
            openPerson(first->contactId);
    }
}

void StaffViewController::rebuild()
{
    const auto parser = m_deps.cache ? m_deps.cache->contactsParser() : nullptr;
    m_sections = parser ? staffSections(parser->contacts,
                     [&parser](const older::Contact &contact) {
                         QStringList names = parser->getSchedulesForContact(contact);
                         names.sort(Qt::CaseInsensitive);
                         return names;
                     })
                        : std::vector<StaffSection>{};
    if (m_inSearch)
        m_found = staffSearch(m_sections, m_searchText.isEmpty() ? std::nullopt : std::optional<QString>(m_searchText));
    const QString selected = m_person ? m_person->contactId : QString();
    QList<StaffRow> rows;
    const auto addPerson = [this, &rows, &selected](const StaffPerson &person) {
        StaffRow row;
        row.contactId = person.contactId;
        row.title = person.displayName.isEmpty() ? localized("No Name") : person.displayName.trimmed();
        row.detail = person.schedules;
        row.photo = m_deps.photos ? m_deps.photos->photoUrl(person.imageURL) : QUrl();
        row.selected = person.contactId == selected;
        rows << row;
    };
    if (m_inSearch) {
        for (const auto &person : m_found)
            addPerson(person);
    } else {
        for (const auto &section : m_sections) {
            StaffRow header;
            header.isHeader = true;
            header.title = section.key;
            rows << header;
            for (const auto &person : section.people)
                addPerson(person);
        }
    }
    m_rows.setItems(rows);
    Q_EMIT listChanged();
}

QStringList StaffViewController::sectionIndex() const
{
    QStringList index;
    if (m_inSearch)
        return index;
    // Until a load counts as done the index starts with an empty title.
    if (!m_hasPerformedInitialDataLoad)
        index << QString();
    for (const auto &section : m_sections)
        index << section.key;
    return index;
}

int StaffViewController::rowForSection(const QString &key) const
{
    const QList<StaffRow> &rows = m_rows.items();
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).isHeader && rows.at(i).title == key)
            return int(i);
    return 0;
}

void StaffViewController::beginSearch()
{
    if (m_inSearch)
        return;
    m_inSearch = true;
    // Until a word is typed the search shows everybody by name.
    m_searchText.clear();
    rebuild();
    // A tablet's search widens the list beside the detail.
    if (m_deps.isPad)
        if (RevealViewControllerHelper *helper = revealViewControllerHelper())
            helper->willBeginSearchingMasterView();
}

void StaffViewController::setSearchText(const QString &text)
{
    if (!m_inSearch)
        m_inSearch = true;
    m_searchText = text;
    rebuild();
}

void StaffViewController::cancelSearch()
{
    if (!m_inSearch)
        return;
    m_inSearch = false;
    m_searchText.clear();
    m_found.clear();
    rebuild();
}

void StaffViewController::openPerson(const QString &contactId)
{
    for (const auto &section : m_sections)
        for (const auto &person : section.people)
            if (person.contactId == contactId) {
                m_person = person;
                m_deps.environment->logDetailViewed();
                Q_EMIT detailChanged();
                rebuild();
                return;
            }
}

void StaffViewController::tapPerson(const QString &contactId)
{
    // The list's own tap (which would widen it) started with this one: the row wins.
    stopMasterViewTapTimer();
    if (m_deps.isPad)
        didTapMasterViewCell();
    openPerson(contactId);
}

void StaffViewController::detailTapped()
{
    if (m_deps.isPad)
        didTapMasterViewCell();
}

void StaffViewController::closeDetail()
{
    if (!m_person)
        return;
    m_person.reset();
    Q_EMIT detailChanged();
    rebuild();
}

StaffEnvironment::~StaffEnvironment() = default;

bool StaffViewController::canMessage() const
{
    return m_deps.environment->mayMessageCoworkers();
}

QUrl StaffViewController::detailPhoto() const
{
    return m_person && m_deps.photos ? m_deps.photos->photoUrl(m_person->imageURL) : QUrl();
}

ImageCache *StaffViewController::photos() const
{
    return m_deps.photos.get();
}

void StaffViewController::photoUnreachable(const QString &message)
{
    if (m_photoNoticeShown)
        return;
    m_photoNoticeShown = true;
    PlatformError error;
    error.domain = QString::fromLatin1(transportErrorDomain);
    error.localizedDescription = message;
    Alert alert = KVErrorAlertControllerFactory::errorAlertControllerWithError(error);
    m_deps.environment->logAlert(alert.title, alert.message);
    m_alerts->present(std::move(alert));
}

QString StaffViewController::phoneText() const
{
    if (!m_person || !m_person->phone || m_person->phone->isEmpty())
        return {};
    return *m_person->phone == u"no number" ? localized("NoNumber") : *m_person->phone;
}

QString StaffViewController::emailText() const
{
    return m_person ? m_person->email.value_or(QString()) : QString();
}

void StaffViewController::act(int action)
{
    if (!m_person)
        return;
    // The actions service cleans numbers and checks addresses before anything is opened.
    switch (action) {
    case Call:
        if (canCall() && m_deps.actions)
            m_deps.actions->callPhone(m_person->phone);
        break;
    case Text:
        if (canCall() && m_deps.actions)
            m_deps.actions->sendSms(m_person->phone);
        break;
    case Email:
        if (canEmail() && m_deps.actions)
            m_deps.actions->sendEmail(m_person->email);
        break;
    case Message:
        if (!canMessage() || m_compose)
            return;
        if (m_deps.defaults
            && m_deps.defaults->value(UserDefaults::keyName(UserDefaults::Keys::acceptTermOfUseFlag)).toBool()) {
            openCompose();
        } else {
            m_termsShown = true;
            Q_EMIT messageChanged();
        }
        break;
    default:
        break;
    }
}

void StaffViewController::acceptTerms()
{
    if (!m_termsShown)
        return;
    m_termsShown = false;
    if (m_deps.defaults)
        m_deps.defaults->setValue(UserDefaults::keyName(UserDefaults::Keys::acceptTermOfUseFlag), true);
    Q_EMIT messageChanged();
    openCompose();
}

void StaffViewController::declineTerms()
{
    if (!m_termsShown)
        return;
    // Declined: nothing is kept, so the terms come again next time.
    m_termsShown = false;
    Q_EMIT messageChanged();
}

void StaffViewController::openPhoto()
{
    if (!m_person || m_photoViewer || !m_deps.photos)
        return;
    // The picture the detail shows, from the picture cache; nothing opens while only the grey avatar shows.
    const QUrl url = m_deps.photos->photoUrl(m_person->imageURL);
    const auto stored = url.isEmpty() ? std::nullopt : m_deps.photos->cachedResponse(url);
    const QImage image = stored ? QImage::fromData(stored->data) : QImage();
    if (image.isNull())
        return;
    m_photoViewer = new CommonImageViewController(this);
    m_photoViewer->configure(m_person->displayName, image, [this] { closePhoto(); });
    Q_EMIT photoViewerChanged();
}

void StaffViewController::closePhoto()
{
    if (!m_photoViewer)
        return;
    // The viewer is inside its Done: it goes once that returned.
    m_photoViewer->deleteLater();
    m_photoViewer = nullptr;
    Q_EMIT photoViewerChanged();
}

void StaffViewController::openCompose()
{
    if (!m_person || m_compose)
        return;
    MessagingComposeViewController::Dependencies deps;
    deps.cache = m_deps.cache;
    deps.ownId = m_deps.environment->ownId();
    // The message goes to the person chosen here.
    deps.canChangeRecipients = false;
    deps.offersSchedules = false;
    MessagingComposeViewController::Draft draft;
    draft.title = localized("New Message");
    draft.recipients = {m_person->contactId};
    draft.defaultRecipientName = m_person->displayName;
    m_compose = new MessagingComposeViewController(std::move(deps), std::move(draft), this);
    connect(m_compose, &MessagingComposeViewController::sent, this, &StaffViewController::closeCompose);
    connect(m_compose, &MessagingComposeViewController::cancelled, this, &StaffViewController::closeCompose);
    Q_EMIT messageChanged();
}

void StaffViewController::closeCompose()
{
    if (!m_compose)
        return;
    // The compose screen is inside its own signal: it goes once that returned.
    m_compose->deleteLater();
    m_compose = nullptr;
    Q_EMIT messageChanged();
}

} // namespace kv
