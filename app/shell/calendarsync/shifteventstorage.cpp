/*
 * Keeps the list of shift and event pairs as one JSON item in the calendar keychain, under a key
 * made from the signed-in client and user. An operation takes the key from the session, opens the
 * keychain, then reads, writes or removes the item. Standard exceptions on the way are logged and
 * go no further, so the caller sees an empty list or a finished task.
 */
#include "calendarsync/shifteventstorage.h"

#include "calendarsync/calendarsynclog.h"

#include "mobilecore/session/authorizationprotocol.h"
#include "mobilecore/session/keychainerror.h"
#include "mobilecore/session/keychaingateway.h"
#include "mobilecore/session/keychainitemset.h"

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace kv {

// The names are the keys of the stored JSON; renaming one would cut off lists already saved.
const json::Fields<ShiftEventInfoModel> &ShiftEventInfoModel::jsonFields()
{
    static const json::Fields<ShiftEventInfoModel> fields("ShiftEventInfoModel",
        {
            json::required("shiftId", &ShiftEventInfoModel::shiftId),
            json::required("eventId", &ShiftEventInfoModel::eventId),
        });
    return fields;
}

ShiftEventStorageProtocol::~ShiftEventStorageProtocol() = default;

namespace {

// `what` completes the sentence, so callers pass a participle such as "stored".
void logShiftEventKeychainFailure(const char *what, const std::exception &e)
{
    qCWarning(lcCalendarSync, "the remembered calendar events could not be %s: %s", what, e.what());
}

} // namespace

ShiftEventKeychain::ShiftEventKeychain(
    std::shared_ptr<KeychainBackend> backend, std::shared_ptr<AuthorizationProtocol> session)
    : m_backend(std::move(backend)), m_session(std::move(session))
{
}

ShiftEventKeychain::~ShiftEventKeychain() = default;

QString ShiftEventKeychain::key() const
{
    // The ids follow each other directly: client "ab" and user 7 give "ShiftEventKeychain-ab7".
    // Another format would no longer find lists saved under this one.
    return u"ShiftEventKeychain-"_s + m_session->clientIdString() + QString::number(m_session->userId());
}

QCoro::Task<void> ShiftEventKeychain::save(std::vector<ShiftEventInfoModel> models)
{
    // Taken before the first co_await, so a change of user while the keychain opens cannot send
    // this list to another user's item.
    const QString itemKey = key();
    try {
        const QByteArray data = json::encode(models);
        auto opening = KeychainGateway::calendarKeychain(m_backend);
        const KeychainItemSet items = co_await std::move(opening);
        auto writing = items.write(itemKey, data);
        co_await std::move(writing);
    } catch (const std::exception &e) {
        logShiftEventKeychainFailure("stored", e);
    }
}

QCoro::Task<std::vector<ShiftEventInfoModel>> ShiftEventKeychain::getEventModels()
{
    const QString itemKey = key();
    std::vector<ShiftEventInfoModel> models;
    try {
        auto opening = KeychainGateway::calendarKeychain(m_backend);
        const KeychainItemSet items = co_await std::move(opening);
        auto reading = items.read(itemKey);
        const std::optional<QByteArray> data = co_await std::move(reading);
        // No item is not an error: the list stays empty and nothing is logged.
        if (data)
            models = json::decode<std::vector<ShiftEventInfoModel>>(*data);
    } catch (const std::exception &e) {
        logShiftEventKeychainFailure("read", e);
        models.clear();
    }
    co_return models;
}

QCoro::Task<void> ShiftEventKeychain::clear()
{
    auto saving = save({});
    co_await std::move(saving);
}

QCoro::Task<void> ShiftEventKeychain::remove()
{
    // The session must still name the user when this is called; after that the logout may go on,
    // as the key is already a copy.
    const QString itemKey = key();
    try {
        auto opening = KeychainGateway::calendarKeychain(m_backend);
        const KeychainItemSet items = co_await std::move(opening);
        auto removing = items.remove(itemKey);
        co_await std::move(removing);
    } catch (const std::exception &e) {
        logShiftEventKeychainFailure("removed", e);
    }
}

} // namespace kv
