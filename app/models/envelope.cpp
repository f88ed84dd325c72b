/*
 * Reads an XML answer in one forward pass and fills the fields common to the answers, while
 * subclasses collect their own content through virtual hooks. For each start and end tag, parse
 * calls the subclass's hook first and then the envelope's own handler; text between tags gathers
 * in currentStringValue. A hook reports bad content through failParse, and the reader's errors and
 * the structural limits end in the same place. After any failure success is false, error holds a
 * description and the subclass is told to discard what it read.
 */
#include "models/envelope.h"

#include "models/jsonvalue.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>
#include <QXmlStreamReader>

namespace kv::older {

namespace {

Q_LOGGING_CATEGORY(lcOlderXml, "kelvaro.models.xml")

// Answers from this size on are noted, with the thread that reads them: the thread that draws must not.
constexpr qsizetype largeXmlAnswerBytes = qsizetype{256} * 1024;

void noteLargeXmlAnswer(qsizetype size)
{
    const QCoreApplication *application = QCoreApplication::instance();
    // Without an application object there is no main thread to compare with, and the note then
    // says worker thread.
    const bool onMain = application && QThread::currentThread() == application->thread();
    qCDebug(lcOlderXml, "reading an answer of %lld KB on %s", static_cast<long long>(size / 1024),
        onMain ? "the main thread" : "a worker thread");
}

} // namespace

QString XMLReadError::description() const
{
    QString text = reason;
    if (!element.isEmpty())
        text += QStringLiteral(" in element \"") + element + QLatin1Char('"');
    if (line > 0)
        text += QStringLiteral(" (line %1, column %2)").arg(line).arg(column);
    return text;
}

std::optional<QString> attributeValue(const QXmlStreamAttributes &attributes, const QString &name)
{
    // Keeps a missing attribute apart from an empty one: the first gives none, the second an empty
    // text.
    if (!attributes.hasAttribute(name))
        return std::nullopt;
    return attributes.value(name).toString();
}

Envelope::Envelope() = default;
Envelope::~Envelope() = default;

void Envelope::didStartElement(const QString &, const QXmlStreamAttributes &)
{
}
void Envelope::didEndElement(const QString &)
{
}
QStringList Envelope::acceptedRootElements() const
{
    // An empty list means that parse accepts any root element.
    return {};
}
void Envelope::discardParsedContent()
{
}

void Envelope::failParse(const QString &reason)
{
    // The first reason wins, as later ones may just follow from it. This does not interrupt the
    // hook that calls it; parse looks at the reason once both handlers for the tag have run.
    if (!m_failure)
        m_failure = reason;
}

void Envelope::resetEnvelope()
{
    // A parser may be used for one answer after another: nothing of the last one stays.
    success = false;
    error.reset();
    errorCode.reset();
    clientAddress.reset();
    clientId.reset();
    clientName.reset();
    currencyCode.reset();
    productType.reset();
    shouldShowStartUpForm.reset();
    token.reset();
    idmUsername.reset();
    userId.reset();
    userFirstName.reset();
    userLastName.reset();
    userPhone.reset();
    userEmail.reset();
    hasASCAccess.reset();
    scheduleMinuteInterval.reset();
    pushLocale.reset();
    timeZone.reset();
    businessDayStart.reset();
    module.reset();
    employee.reset();
    additionalClients.clear();
    preloadCount.reset();
    weekStart.reset();
    companySettings.reset();
    replaceStrings.reset();
    modules.reset();
    nonWorkingPreferredNamesById.reset();
    currentStringValue.reset();
    m_readError.reset();
    m_failure.reset();
    m_nonWorkingEmployeeId.reset();
}

Envelope &Envelope::parse(QByteArrayView data)
{
    resetEnvelope();
    if (data.size() >= largeXmlAnswerBytes)
        noteLargeXmlAnswer(data.size());
    QXmlStreamReader reader(data.toByteArray());
    QStringList open;

    const auto stop = [&](const QString &reason) {
        // Names the innermost open element, so the order in which names enter and leave the list
        // decides what the message says.
        m_readError = XMLReadError{
            reason, open.isEmpty() ? QString() : open.last(), reader.lineNumber(), reader.columnNumber()};
    };

    // Calling stop just records the error. The break after it leaves the switch, and this
    // condition then ends the loop.
    while (!m_readError && !reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        switch (token) {
        case QXmlStreamReader::DTD:
            // Declarations could define entities that expand without bound or point outside the answer.
            stop(QStringLiteral("Document type declarations are not accepted"));
            break;
        case QXmlStreamReader::EntityReference:
            // Predefined entities such as the one for the ampersand are not affected: the reader
            // delivers them as ordinary characters.
            stop(QStringLiteral("Entity references are not accepted"));
            break;
        case QXmlStreamReader::StartElement: {
            const QString name = reader.name().toString();
            if (open.isEmpty()) {
                const QStringList roots = acceptedRootElements();
                if (!roots.isEmpty() && !roots.contains(name)) {
                    // Added before stop so that the message can name the refused root.
                    open.append(name);
                    stop(QStringLiteral("Unexpected root element"));
                    break;
                }
            }
            open.append(name);
            if (open.size() > maximumDepth) {
                stop(QStringLiteral("The elements are nested too deeply"));
                break;
            }
            // Text therefore counts from the last tag on. In <a>x<b>y</b>z</a>, the end of b sees
            // "y" and the end of a sees "z"; the "x" is dropped here when b starts.
            currentStringValue.reset();
            const QXmlStreamAttributes attributes = reader.attributes();
            didStartElement(name, attributes);
            envelopeStartElement(name, attributes);
            if (m_failure)
                stop(*m_failure);
            break;
        }
        case QXmlStreamReader::Characters:
            // Appended in place: a text that comes in many pieces (split by comments and CDATA sections)
            // costs in proportion to its length, not to its length times its pieces.
            if (!currentStringValue)
                currentStringValue.emplace();
            currentStringValue->append(reader.text());
            break;
        case QXmlStreamReader::EndElement: {
            const QString name = reader.name().toString();
            // Both handlers need the element's text, so they run before it is reset. The subclass
            // comes first and sees the envelope's fields as they were before this element.
            didEndElement(name);
            envelopeEndElement(name);
            currentStringValue.reset();
            if (m_failure) {
                // The element is still in the open list here, so the message names the one whose
                // end failed.
                stop(*m_failure);
                break;
            }
            open.removeLast();
            break;
        }
        default:
            break;
        }
    }
    // Covers malformed XML and an answer that breaks off early. An error recorded in the loop
    // takes precedence.
    if (!m_readError && reader.hasError())
        stop(reader.errorString());
    if (!m_readError && open.isEmpty() && reader.tokenType() != QXmlStreamReader::EndDocument)
        stop(QStringLiteral("The answer holds no element"));

    if (m_readError) {
        // Overrides a "success" or "error" element that was read before the failure, so a partly
        // read answer does not pass for a successful one.
        success = false;
        error = QStringLiteral("The answer could not be read.") + QLatin1Char(' ') + m_readError->description();
        discardParsedContent();
    }
    return *this;
}

void Envelope::envelopeStartElement(const QString &name, const QXmlStreamAttributes &attributes)
{
    if (name == u"additionalClient") {
        const auto id = attributeValue(attributes, QStringLiteral("id"));
        if (id)
            additionalClients[*id] = attributeValue(attributes, QStringLiteral("name")).value_or(QString());
    } else if (name == u"preloadCount") {
        if (const auto count = attributeValue(attributes, QStringLiteral("count")))
            preloadCount = integerValueOfText(*count);
    } else if (name == u"clientName") {
        // The week start is an attribute of clientName, while the name itself is the element's
        // text and is stored at its end tag.
        if (const auto start = attributeValue(attributes, QStringLiteral("weekStart")))
            weekStart = *start;
    } else if (name == u"companySettingsList") {
        // Creates an empty map, so a list without settings can be told from no list at all. A
        // second list element starts over. The replace strings below work the same way.
        companySettings.emplace();
    } else if (name == u"setting") {
        if (const auto key = attributeValue(attributes, QStringLiteral("name"))) {
            // A setting may also come without the list element around it; the map is then created
            // on first use.
            if (!companySettings)
                companySettings.emplace();
            companySettings->insert(*key, attributeValue(attributes, QStringLiteral("value")).value_or(QString()));
        }
    } else if (name == u"replaceStrings") {
        replaceStrings.emplace();
    } else if (name == u"replaceString") {
        if (const auto key = attributeValue(attributes, QStringLiteral("key"))) {
            if (!replaceStrings)
                replaceStrings.emplace();
            replaceStrings->insert(*key, attributeValue(attributes, QStringLiteral("value")).value_or(QString()));
        }
    } else if (name == u"modules") {
        modules.emplace();
    } else if (name == u"nonworking") {
        nonWorkingPreferredNamesById.emplace();
    } else if (name == u"employee") {
        // The name is not known until the end tag, so the id waits here. An employee without an id
        // clears it.
        m_nonWorkingEmployeeId = attributeValue(attributes, QStringLiteral("id"));
    }
}

void Envelope::envelopeEndElement(const QString &name)
{
    // Maps element names to pointers to members, built once on the first call. Names match at any
    // depth below the root, and a repeated element overwrites the earlier value.
    static const QMap<QString, std::optional<QString> Envelope::*> textFields{
        {QStringLiteral("clientAddress"), &Envelope::clientAddress},
        {QStringLiteral("clientId"), &Envelope::clientId},
        {QStringLiteral("clientName"), &Envelope::clientName},
        {QStringLiteral("currencyCode"), &Envelope::currencyCode},
        {QStringLiteral("error"), &Envelope::error},
        {QStringLiteral("errorCode"), &Envelope::errorCode},
        {QStringLiteral("productType"), &Envelope::productType},
        {QStringLiteral("shouldShowStartUpForm"), &Envelope::shouldShowStartUpForm},
        {QStringLiteral("token"), &Envelope::token},
        {QStringLiteral("idmUsername"), &Envelope::idmUsername},
        {QStringLiteral("userId"), &Envelope::userId},
        {QStringLiteral("userFirstName"), &Envelope::userFirstName},
        {QStringLiteral("userLastName"), &Envelope::userLastName},
        {QStringLiteral("userPhone"), &Envelope::userPhone},
        {QStringLiteral("userEmail"), &Envelope::userEmail},
        {QStringLiteral("hasASCAccess"), &Envelope::hasASCAccess},
        {QStringLiteral("scheduleMinuteInterval"), &Envelope::scheduleMinuteInterval},
        {QStringLiteral("pushLocale"), &Envelope::pushLocale},
        {QStringLiteral("timeZone"), &Envelope::timeZone},
        {QStringLiteral("businessDayStart"), &Envelope::businessDayStart},
        {QStringLiteral("module"), &Envelope::module},
        {QStringLiteral("employee"), &Envelope::employee},
    };
    if (name == u"success") {
        // Handled apart from the table because success is a plain bool, not an optional text. An
        // empty element is converted as empty text.
        success = boolValueOfText(currentStringValue.value_or(QString()));
        return;
    }
    const auto field = textFields.constFind(name);
    if (field == textFields.cend())
        return;
    // For <token>abc</token> the entry points to token, which becomes "abc". An element without
    // text sets its field to none, even if an earlier one had filled it.
    this->*(field.value()) = currentStringValue;
    // Collected just when a "modules" element came first; a module without text is stored as none
    // above but not added to the list.
    if (name == u"module" && modules && currentStringValue)
        modules->append(*currentStringValue);
    // Takes effect after a "nonworking" element has started and when the employee has an id.
    // Resetting the id afterwards keeps it from being used for a second name.
    if (name == u"employee" && nonWorkingPreferredNamesById && m_nonWorkingEmployeeId) {
        (*nonWorkingPreferredNamesById)[*m_nonWorkingEmployeeId] = currentStringValue.value_or(QString());
        m_nonWorkingEmployeeId.reset();
    }
}

} // namespace kv::older
