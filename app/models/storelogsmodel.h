#pragma once

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace kv::older {

/** The translation set of the store logs: one map from a server term to its text in the app's language. */
using StoreLogsTranslationSet = std::vector<QHash<QString, QString>>;

/**
 * Base of the store-log models: the server sends some names (feedback topics, actions, injury kinds)
 * as fixed English terms, which the store logs show in the app's language where the server allows it.
 */
class KVQTLStoreLogsModel {
public:
    /** The process-wide translation set, built from the string table on first use. */
    [[nodiscard]] static const StoreLogsTranslationSet &localizationDataSource();
    /** A translation set built from the string table as it is now (every term maps to itself when untranslated). */
    [[nodiscard]] static StoreLogsTranslationSet buildLocalizationDataSource();
    /** The server terms the set translates, in the string table's order. */
    [[nodiscard]] static const std::vector<const char *> &translatableTerms();

    /**
     * The value unchanged when it is absent or `ifNeeded` is off; otherwise its entry in the data
     * source's first map, or the value itself when the map has none.
     */
    [[nodiscard]] static std::optional<QString> translateValue(
        const std::optional<QString> &value, const StoreLogsTranslationSet &dataSource, bool ifNeeded);
};

} // namespace kv::older
