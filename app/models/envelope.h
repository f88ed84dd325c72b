#pragma once

#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamAttributes>

#include <cstdint>
#include <map>
#include <optional>

namespace kv::older {

/** Why an XML answer could not be read, and where. */
struct XMLReadError {
    QString reason;
    /** The innermost open element when the reader stopped; empty before the first one. */
    QString element;
    qint64 line = 0;
    qint64 column = 0;

    /** "<reason> in element "<element>" (line L, column C)". */
    [[nodiscard]] QString description() const;
};

/**
 * Base parser of the older XML answers. parse() reads the whole body at once with a streaming reader
 * (no DTD, no entity declarations, a nesting limit), collects the text of each element, fills the
 * envelope fields and hands every element to the subclass first. A body that cannot be read leaves
 * `success` false, `error` set to a text naming the element where reading stopped, and the subclass's
 * collections empty: a half-read answer is never kept.
 */
class Envelope {
public:
    /** Deeper nesting than this is refused (no answer of the older road comes near it). */
    static constexpr int maximumDepth = 64;

    Envelope();
    virtual ~Envelope();
    Envelope(const Envelope &) = default;
    Envelope &operator=(const Envelope &) = default;

    /** Reads the answer; returns the receiver. */
    Envelope &parse(QByteArrayView data);

    // ---- the envelope fields
    bool success = false;
    /** The server's error text; none when it sent none. After a failed read, the read error. */
    std::optional<QString> error;
    std::optional<QString> errorCode;
    std::optional<QString> clientAddress;
    std::optional<QString> clientId;
    std::optional<QString> clientName;
    std::optional<QString> currencyCode;
    std::optional<QString> productType;
    std::optional<QString> shouldShowStartUpForm;
    std::optional<QString> token;
    std::optional<QString> idmUsername;
    std::optional<QString> userId;
    std::optional<QString> userFirstName;
    std::optional<QString> userLastName;
    std::optional<QString> userPhone;
    std::optional<QString> userEmail;
    std::optional<QString> hasASCAccess;
    std::optional<QString> scheduleMinuteInterval;
    std::optional<QString> pushLocale;
    std::optional<QString> timeZone;
    std::optional<QString> businessDayStart;
    std::optional<QString> module;
    std::optional<QString> employee;
    /** "additionalClient" elements: client id ("id") to name ("name"). */
    std::map<QString, QString> additionalClients;
    /** The "count" of "preloadCount". */
    std::optional<std::int64_t> preloadCount;
    /** The "weekStart" attribute of "clientName". */
    std::optional<QString> weekStart;
    /** "setting" elements of "companySettingsList": "name" to "value". */
    std::optional<QMap<QString, QString>> companySettings;
    /** "replaceString" elements of "replaceStrings": "key" to "value". */
    std::optional<QMap<QString, QString>> replaceStrings;
    /** The texts of the "module" elements inside "modules", in order. */
    std::optional<QStringList> modules;
    /** "employee" elements of "nonworking": the "id" attribute to the element's text. */
    std::optional<std::map<QString, QString>> nonWorkingPreferredNamesById;

    /** The failure of the last read; none when it succeeded. */
    [[nodiscard]] const std::optional<XMLReadError> &readError() const { return m_readError; }

protected:
    /** Called at each element start, before the envelope's own handling. */
    virtual void didStartElement(const QString &name, const QXmlStreamAttributes &attributes);
    /** Called at each element end with its text in currentStringValue, before the envelope clears it. */
    virtual void didEndElement(const QString &name);
    /** The root elements this answer may have; empty: any. */
    [[nodiscard]] virtual QStringList acceptedRootElements() const;
    /** Empties what the subclass has read; called when a read fails. */
    virtual void discardParsedContent();
    /** Stops the read: the answer lacks something the subclass cannot do without. */
    void failParse(const QString &reason);

    /** The text of the element being read; none before any text arrived. */
    std::optional<QString> currentStringValue;

private:
    void envelopeStartElement(const QString &name, const QXmlStreamAttributes &attributes);
    void envelopeEndElement(const QString &name);
    void resetEnvelope();

    std::optional<XMLReadError> m_readError;
    std::optional<QString> m_failure;
    std::optional<QString> m_nonWorkingEmployeeId;
};

/** An attribute's value; none when the element does not carry it. */
[[nodiscard]] std::optional<QString> attributeValue(const QXmlStreamAttributes &attributes, const QString &name);

} // namespace kv::older
