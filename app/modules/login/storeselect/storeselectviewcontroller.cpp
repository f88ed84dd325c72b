/*
 * Lists the user's stores, tracks which one is marked and turns Done or Cancel into a call of the
 * completion. viewDidLoad fills the name-to-id map and the sorted names; searching derives the
 * filtered names from those, and row numbers from the view index the filtered list. The mark is
 * held as an id, not a row, so it survives filtering. Done on the console row takes another path:
 * a token is fetched, the answer parsed and an address opened, without the completion being
 * called.
 */
#include "login/storeselect/storeselectviewcontroller.h"

#include "login/storeselect/storechooserenvironment.h"

#include "dto/coding/json.h"
#include "mobilecore/util/errormodel.h"
#include "uicomponents/alerts/alert.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

// The store console's hand-off answer: a status and, for status 0, the token.
struct StoreConsoleAnswer {
    // Starts at a failure value, so an answer without a usable status can't pass for success,
    // which is 0.
    std::int64_t statusCode = -1;
    QString token;
};

namespace {

// Members of an unexpected kind are skipped and keep their defaults. Malformed JSON leaves as
// json::DecodingError, which openStoreConsole catches.
StoreConsoleAnswer readStoreConsoleAnswer(const QByteArray &body)
{
    StoreConsoleAnswer answer;
    const json::Document document(body);
    const json::Value &root = document.root();
    if (root.kind() != json::Kind::object)
        return answer;
    json::ObjectCursor members(root);
    std::string_view key;
    json::Value value;
    while (members.next(key, value)) {
        if (key == "statusCode" && value.kind() == json::Kind::signedInteger)
            answer.statusCode = value.int64Value();
        else if (key == "statusCode" && value.kind() == json::Kind::unsignedInteger)
            answer.statusCode = std::int64_t(value.uint64Value());
        else if (key == "token" && value.kind() == json::Kind::string)
            answer.token = QString::fromUtf8(value.stringView().data(), qsizetype(value.stringView().size()));
    }
    return answer;
}

} // namespace

StoreSelectViewController::StoreSelectViewController(
    std::shared_ptr<StoreChooserEnvironment> environment, Options options, Completion completion, QObject *parent)
    : ViewController(parent)
    , m_environment(std::move(environment))
    , m_options(options)
    , m_completion(std::move(completion))
    , m_request(this, [this](const std::exception_ptr &failure) {
        // A failed request is reported here; the failure callback in downloadASCToken therefore
        // only restores the mark.
        m_environment->showAlert(Alert{localizedDescription(failure), QString(), {AlertButton::ok()}, {}});
    })
{
    m_activity.setSpinner(m_options.spinner);
    connect(&m_request, &ScreenRequest::busyChanged, this, [this] {
        // The indicator takes every tap on the list while the hand-off runs, as it does on every screen.
        m_activity.setShown(m_request.isBusy());
        Q_EMIT busyChanged();
    });
}

StoreSelectViewController::~StoreSelectViewController() = default;

QString StoreSelectViewController::aboveStoreConsoleName()
{
    return QCoreApplication::translate("Localizable", "Above Store Console");
}

int StoreSelectViewController::contentHeightFor(int rows)
{
    // 13 rows give 572; 14 rows give 14 * 44 = 616, and 20 rows still 616, so the height stops
    // growing without a jump.
    return rows >= 14 ? 616 : 44 * rows;
}

// Must run once per chooser, since the names are appended to the sorted list without clearing it.
// The mark is set before listChanged and the viewed event, because both depend on it.
void StoreSelectViewController::viewDidLoad()
{
    m_environment->logScreenView(u"Store Switch Screen"_s);
    m_allClients = m_environment->additionalClients();
    for (const auto &entry : m_allClients)
        m_sortedStoreNames.append(entry.first);
    // The map hands the names over in case-sensitive order; the stable sort keeps that order for
    // names that differ only in case, so "Bar" stays before "bar".
    std::stable_sort(m_sortedStoreNames.begin(), m_sortedStoreNames.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    if (m_options.isPad && m_environment->hasASCAccess()) {
        // Added after the sort, so that the console row comes first whatever its translated name
        // is.
        m_allClients.insert_or_assign(aboveStoreConsoleName(), consoleEntry);
        m_sortedStoreNames.prepend(aboveStoreConsoleName());
    }
    m_filteredStoreNames = m_sortedStoreNames;
    m_selectedId = currentStore();
    Q_EMIT listChanged();
    m_environment->logSelectStoreViewed(selectedStoreName());
}

void StoreSelectViewController::viewWillAppear()
{
    const int row = findSelectedRow();
    if (row >= 0)
        Q_EMIT scrollToRowRequested(row);
}

void StoreSelectViewController::viewDidAppear()
{
    // Again once on screen: the list has its rows laid out only now.
    viewWillAppear();
}

StoreId StoreSelectViewController::currentStore() const
{
    // The session's id, or the console's entry when it has none.
    return StoreId::fromText(m_environment->currentClientId()).value_or(consoleEntry);
}

// Names are the only link between a row and its id, so every listed name needs an entry in the
// map.
std::optional<StoreId> StoreSelectViewController::idOf(const QString &name) const
{
    const auto it = m_allClients.find(name);
    if (it == m_allClients.end())
        return std::nullopt;
    return it->second;
}

// Compares with the marked id, unlike findSelectedRow, which looks for the session's store. A
// search that filters the marked store out gives -1 while the mark itself stays.
int StoreSelectViewController::selectedRow() const
{
    for (int row = 0; row < m_filteredStoreNames.size(); ++row) {
        if (idOf(m_filteredStoreNames.at(row)) == m_selectedId)
            return row;
    }
    return -1;
}

int StoreSelectViewController::findSelectedRow() const
{
    if (m_filteredStoreNames.isEmpty())
        return -1;
    const bool remembered = m_environment->defaultStoreId().has_value();
    // Without a remembered default store the list starts at its top, even if the session has a
    // current store further down.
    if (!remembered)
        return 0;
    const QString current = m_environment->currentClientId();
    for (int row = 0; row < m_filteredStoreNames.size(); ++row) {
        const auto id = idOf(m_filteredStoreNames.at(row));
        if (id && id->toText() == current)
            return row;
    }
    return -1;
}

QString StoreSelectViewController::selectedStoreName() const
{
    QString idText = m_selectedId.toText();
    // The console's id names no store, so while it is marked the events carry the name of the
    // default store, if one is remembered and listed.
    if (m_selectedId == consoleEntry) {
        if (const auto stored = m_environment->defaultStoreId())
            idText = *stored;
    }
    // Searches the full list, so that the name is found even when the search field hides its row.
    for (const QString &name : m_sortedStoreNames) {
        const auto id = idOf(name);
        if (id && id->toText() == idText)
            return name;
    }
    return QString();
}

void StoreSelectViewController::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    // Emitted before the rows are rebuilt: a slot on this signal sees the new text with the old
    // rows and has to wait for listChanged.
    Q_EMIT searchTextChanged();
    // An empty search lists every store: a cleared field must not leave the user with nothing to pick.
    if (text.isEmpty()) {
        m_filteredStoreNames = m_sortedStoreNames;
    } else {
        m_filteredStoreNames.clear();
        // Filters the full list rather than the previous result, so deleting a character brings
        // rows back. With "Bar", "Foo" and "Food", the text "foo" leaves the last two.
        for (const QString &name : m_sortedStoreNames) {
            if (name.contains(text, Qt::CaseInsensitive))
                m_filteredStoreNames.append(name);
        }
    }
    Q_EMIT listChanged();
}

void StoreSelectViewController::searchCancelled()
{
    setSearchText(QString());
    // setSearchText returns early when the field was already empty, so the full list is set and
    // announced here as well, before the row to scroll to is worked out.
    m_filteredStoreNames = m_sortedStoreNames;
    Q_EMIT listChanged();
    const int row = selectedRow();
    if (row >= 0)
        Q_EMIT scrollToRowRequested(row);
}

void StoreSelectViewController::didSelectRow(int row)
{
    if (row < 0 || row >= m_filteredStoreNames.size())
        return;
    const auto id = idOf(m_filteredStoreNames.at(row));
    // A tap on the marked row changes nothing and emits nothing.
    if (!id || *id == m_selectedId)
        return;
    m_selectedId = *id;
    Q_EMIT listChanged();
}

void StoreSelectViewController::doneButtonPressed()
{
    m_environment->logSelectStoreDoneButtonClicked(selectedStoreName());
    // The id alone doesn't decide: it also stands for a session without a usable store id. The
    // hand-off needs the console row to be in the map too.
    if (m_selectedId == consoleEntry && idOf(aboveStoreConsoleName()) == consoleEntry) {
        downloadASCToken();
        return;
    }
    if (m_completion)
        m_completion(m_selectedId);
}

void StoreSelectViewController::cancelButtonPressed()
{
    m_environment->logSelectStoreCancelButtonClicked(selectedStoreName());
    if (m_completion)
        m_completion(std::nullopt);
}

void StoreSelectViewController::downloadASCToken()
{
    m_request.run([this] { return m_environment->downloadASCToken(); },
        [this](const QByteArray &body) {
            // The mark goes back to the session's store before the console opens, so the console
            // row doesn't stay marked behind the browser.
            remarkCurrentStore();
            openStoreConsole(body);
        },
        [this](const std::exception_ptr &) { remarkCurrentStore(); });
}

void StoreSelectViewController::remarkCurrentStore()
{
    m_selectedId = currentStore();
    Q_EMIT listChanged();
    if (const int row = findSelectedRow(); row >= 0)
        Q_EMIT scrollToRowRequested(row);
}

void StoreSelectViewController::openStoreConsole(const QByteArray &body)
{
    StoreConsoleAnswer answer;
    try {
        answer = readStoreConsoleAnswer(body);
    } catch (const json::DecodingError &) {
        answer.statusCode = -1;
    }
    // A status of 0 with an empty token is a failure as well; the address is built only when both
    // are good.
    if (answer.statusCode != 0 || answer.token.isEmpty()) {
        m_environment->showAlert(Alert{
            QCoreApplication::translate("Localizable", "ErrorMsgTimeoutTitle"), QString(), {AlertButton::ok()}, {}});
        return;
    }
    const QString base = m_environment->serviceUrl();
    // Plain concatenation: the server address has to come without a trailing slash, or the path
    // would start with two.
    QUrl url(base + u"/kv/asc"_s);
    // Encoded by hand because a raw "&" in the token would end the parameter: "a&b" travels as
    // "a%26b".
    url.setQuery(u"token="_s + QString::fromLatin1(QUrl::toPercentEncoding(answer.token)));
    m_environment->openExternally(url);
}

} // namespace kv
