#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

namespace kv {

struct PlatformError;

/** Helpers of the older services and screens. */
class Utils {
public:
    Utils() = delete;

    /** a, one space, b. */
    [[nodiscard]] static QString concatStrings(const QString &a, const QString &second);
    /** a followed by b. */
    [[nodiscard]] static QString concatStringsNoSpace(const QString &a, const QString &second);
    /** The standard defaults value of the key read as a flag; `def` when nothing is stored. */
    [[nodiscard]] static bool readDefault(const QString &key, bool def);

    /**
     * The property list in the file of that name in the caches directory, in any format libplist
     * reads (binary, XML); none when the file is missing, holds no property list, or the name is
     * not a plain file name. Dictionaries become QVariantMap, arrays QVariantList, dates QDateTime.
     */
    [[nodiscard]] static std::optional<QVariant> readPListFromFile(const QString &fileName);
    /**
     * Writes the value as a binary property list to the file of that name in the caches
     * directory, atomically. True only when the file was written.
     */
    [[nodiscard]] static bool writePListToFile(const QVariant &object, const QString &filename);
    /** Removes the property-list file of that name from the caches folder; true when none is left. */
    static bool removePListFile(const QString &fileName);

    /** "<employee id>|calSyncEnabled". */
    [[nodiscard]] static QString calSyncPreferenceName(const QString &employeeId);
    /** The time-out text for code -1001, otherwise the error's own description. */
    [[nodiscard]] static QString localizedMessageForError(const PlatformError &error);
    /** The time-out title for code -1001, otherwise the failure reason, otherwise "Error". */
    [[nodiscard]] static QString localizedTitleForError(const PlatformError &error);

    [[nodiscard]] static bool isValidEmail(const QString &text);
    /** The ASCII digits of the text, in order. */
    [[nodiscard]] static QString normalizedPhoneNumber(const QString &text);
    /** "(555) 123-4567", "555-1234", or the digits unchanged below 4 and from 11 digits. */
    [[nodiscard]] static QString formatPhoneNumber(const QString &text);
    /** key=value pairs joined by "&", values form-encoded, in the map's order. */
    [[nodiscard]] static QString buildBodyString(const QMap<QString, QString> &parameters);
    /** application/x-www-form-urlencoded: letters, digits and *-._ stay, a space becomes "+". */
    [[nodiscard]] static QString percentEncodedStringFromString(const QString &text);
    /** Percent-encodes what a URL query may not hold (RFC 3986 query characters stay). */
    [[nodiscard]] static QString URLEncode(const QString &text);
};

} // namespace kv
