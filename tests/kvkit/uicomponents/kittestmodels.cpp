/*
 * Plays a store switcher's model whose slow part the test controls. Setters keep the value and
 * emit changed(), and several first write a line to a string list held by reference, which has to
 * outlive the model. A switch is a coroutine: manageStore() parks on switchFinished() until
 * finishSwitch() leaves an outcome in m_failure and emits that signal.
 */
#include "kittestmodels.h"

#include <QCoro/QCoroSignal>

#include <stdexcept>

namespace kv::test {

RecordingStoreModel::RecordingStoreModel(QStringList &log, QObject *parent)
    : SelectStoreViewModelProtocol(parent)
    , current(StoreId(1), QStringLiteral("Main Street"), StoreItemType::storeClient)
    , m_log(log)
{
}

QList<StoreItem> RecordingStoreModel::displayStores() const
{
    QList<StoreItem> shown;
    for (const StoreItem &store : stores) {
        if (m_search.isEmpty() || store.name().contains(m_search))
            shown << store;
    }
    return shown;
}

void RecordingStoreModel::setSelectedStore(std::optional<StoreItem> store)
{
    m_log << QStringLiteral("select ") + (store ? store->name() : QStringLiteral("none"));
    selected = std::move(store);
    Q_EMIT changed();
}

void RecordingStoreModel::setError(std::optional<ErrorModel> error)
{
    m_log << (error ? QStringLiteral("error set") : QStringLiteral("error cleared"));
    m_error = std::move(error);
    Q_EMIT changed();
}

void RecordingStoreModel::setSearchString(const QString &text)
{
    m_log << QStringLiteral("search ") + text;
    m_search = text;
    Q_EMIT changed();
}

void RecordingStoreModel::setShowingSelectStorePicker(bool showing)
{
    m_showing = showing;
    Q_EMIT changed();
}

void RecordingStoreModel::setAboveStoreURL(std::optional<QUrl> url)
{
    m_aboveStore = std::move(url);
    Q_EMIT changed();
}

QCoro::Task<void> RecordingStoreModel::manageStore(std::optional<StoreItem> store)
{
    m_log << QStringLiteral("manage ") + (store ? store->name() : QStringLiteral("none"));
    ++runningSwitches;
    // An emit made before this wait begins is missed, so finishSwitch() has to come after
    // manageStore() has got this far; runningSwitches tells a test whether it has.
    co_await qCoro(this, &RecordingStoreModel::switchFinished);
    --runningSwitches;
    // Taking the failure out with exchange leaves nullopt behind, so it cannot fail the next
    // switch as well.
    if (const std::optional<QString> failure = std::exchange(m_failure, std::nullopt)) {
        setError(ErrorModel(std::make_exception_ptr(std::runtime_error(failure->toStdString()))));
        co_return;
    }
    if (store)
        current = *store;
    Q_EMIT changed();
}

void RecordingStoreModel::finishSwitch(std::optional<QString> failure)
{
    // Stored before the emit, because the resumed coroutine reads it.
    m_failure = std::move(failure);
    Q_EMIT switchFinished();
}

void RecordingStoreModel::clear()
{
    m_log << QStringLiteral("clear");
    // While an error is set, the search, the picker flag and the selection survive; only the log
    // line is written.
    if (m_error)
        return;
    m_search.clear();
    m_showing = false;
    selected = current;
    Q_EMIT changed();
}

} // namespace kv::test
