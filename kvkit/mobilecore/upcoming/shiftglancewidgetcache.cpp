/*
 * Stores a schedule configuration and a shift list as JSON in a defaults store, next to a boolean
 * flag, and reads a layout name kept per user. Reads of the two JSON values go through decodeAt
 * and writes through encodeAt, which turn a thrown exception into a logged warning, so callers see
 * an absent value instead of an error. Saving either value does not raise the flag; a caller that
 * wants the data picked up has to set it separately.
 */
#include "mobilecore/upcoming/shiftglancewidgetcache.h"

#include "dto/coding/json.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/shiftdto.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"

#include <QDebug>

namespace kv {

namespace {

DefaultsStore &sharedSuite()
{
    DefaultsStore *group = UserDefaults::groupHostedAppUserDefaults();
    return group ? *group : UserDefaults::standard();
}

QString key(const char16_t *name)
{
    return QString::fromUtf16(name);
}

std::optional<QByteArray> bytesAt(const DefaultsStore &store, const QString &name)
{
    const QVariant value = store.value(name);
    // An invalid variant means the key is missing. A stored but empty value is valid and still
    // goes to the decoder.
    if (!value.isValid())
        return std::nullopt;
    return value.toByteArray();
}

template <class T> std::optional<T> decodeAt(const DefaultsStore &store, const QString &name, const char *failure)
{
    const auto bytes = bytesAt(store, name);
    if (!bytes)
        return std::nullopt;
    try {
        return json::decode<T>(*bytes);
    } catch (const std::exception &error) {
        qWarning().noquote() << QString::fromLatin1(failure) + QString::fromUtf8(error.what());
        return std::nullopt;
    }
}

template <class T> void encodeAt(DefaultsStore &store, const QString &name, const T &value, const char *failure)
{
    try {
        // The encoding runs before the store is touched, so when it throws, the earlier value
        // under this name stays.
        store.setValue(name, json::encode(value));
    } catch (const std::exception &error) {
        qWarning().noquote() << QString::fromLatin1(failure) + QString::fromUtf8(error.what());
    }
}

} // namespace

ShiftGlanceWidgetCache::ShiftGlanceWidgetCache() : m_store(&sharedSuite())
{
}

ShiftGlanceWidgetCache::ShiftGlanceWidgetCache(DefaultsStore &store) : m_store(&store)
{
}

bool ShiftGlanceWidgetCache::shouldUseCache() const
{
    return m_store->value(key(useCacheKey)).toBool();
}

void ShiftGlanceWidgetCache::setShouldUseCache(bool value)
{
    m_store->setValue(key(useCacheKey), value);
}

std::shared_ptr<const ScheduleConfigDTO> ShiftGlanceWidgetCache::getConfig() const
{
    return decodeAt<ScheduleConfigDTOPtr>(*m_store, key(scheduleConfigKey), "Failed to decode cached config: ")
        .value_or(nullptr);
}

std::optional<std::vector<ShiftDTOPtr>> ShiftGlanceWidgetCache::getShifts() const
{
    return decodeAt<std::vector<ShiftDTOPtr>>(*m_store, key(shiftsKey), "Failed to decode cached shifts: ");
}

void ShiftGlanceWidgetCache::saveConfig(const ScheduleConfigDTO &config)
{
    encodeAt(*m_store, key(scheduleConfigKey), config, "Failed to save config to cache: ");
}

void ShiftGlanceWidgetCache::saveShifts(const std::vector<ShiftDTOPtr> &shifts)
{
    encodeAt(*m_store, key(shiftsKey), shifts, "Failed to save shifts to cache: ");
}

QString ShiftGlanceWidgetCache::getSelectedShiftView(const QString &username) const
{
    // The user name is appended to the key with no separator: for "ann" the key is
    // "selectedShiftViewann".
    const QVariant value = m_store->value(key(selectedShiftViewKey) + username);
    return value.isValid() ? value.toString() : QString();
}

void ShiftGlanceWidgetCache::clearCache()
{
    // The layouts chosen per user are not removed here, so they outlast a clear.
    m_store->remove(key(scheduleConfigKey));
    m_store->remove(key(shiftsKey));
    m_store->remove(key(useCacheKey));
}

} // namespace kv
