/*
 * Turns XML element events into preload and role records. A start element opens a pending record
 * and the matching end element moves or copies it into the results. In between, a preload is
 * filled from the text of its child elements, while a role takes its flag from an attribute and
 * its name from its own text. Discarding empties the results and the pending record together, so
 * nothing half read is left behind.
 */
#include "models/preloadparser.h"

#include "foundation/dateformatter.h"
#include "foundation/timezone.h"
#include "models/jsonvalue.h"

namespace kv::older {

namespace {

// The older answers wrap their content in one "envelope" element.
const QStringList envelopeRoot{QStringLiteral("envelope")};

} // namespace

PreloadParser::PreloadParser() = default;

void PreloadParser::didStartElement(const QString &name, const QXmlStreamAttributes &)
{
    if (name == u"preloads")
        currentPreload.emplace();
}

void PreloadParser::didEndElement(const QString &name)
{
    if (name == u"preloads") {
        if (currentPreload)
            preloadArray.push_back(std::move(*currentPreload));
        // Moving out of an optional leaves it engaged, so without this reset later elements
        // outside a preload would still be written into the moved-from record.
        currentPreload.reset();
        return;
    }
    // Elements with the same names outside a "preloads" element are ignored.
    if (!currentPreload)
        return;
    const QString text = currentStringValue.value_or(QString());
    if (name == u"displayName") {
        currentPreload->title = text;
    } else if (name == u"fullPath") {
        currentPreload->url = text;
    } else if (name == u"pForm") {
        currentPreload->preloadId = integerValueOfText(text);
    } else if (name == u"expires") {
        DateFormatOptions options;
        options.locale = QStringLiteral("en_US");
        // The text names a day without a zone, so the device's zone settles which moment it stands
        // for.
        options.timeZone = TimeZone::device();
        currentPreload->dueDate = DateFormatter::withPattern(QStringLiteral("MM/dd/yyyy"), options).date(text);
    } else if (name == u"hideSubmitButton") {
        currentPreload->hideSubmitButton = boolValueOfText(text);
    }
}

QStringList PreloadParser::acceptedRootElements() const
{
    return envelopeRoot;
}

void PreloadParser::discardParsedContent()
{
    preloadArray.clear();
    currentPreload.reset();
}

void RolesParser::didStartElement(const QString &name, const QXmlStreamAttributes &attributes)
{
    if (name != u"role")
        return;
    currentRole.emplace();
    // Attributes are at hand only at the start element, so the flag is read now and the role waits
    // for its name until the end element.
    currentRole->disabled = boolValueOfText(attributeValue(attributes, QStringLiteral("disabled")).value_or(QString()));
}

void RolesParser::didEndElement(const QString &name)
{
    if (name != u"role" || !currentRole)
        return;
    const QString text = currentStringValue.value_or(QString());
    // Only blanks and line breaks make no name; a name with visible text keeps its spaces.
    currentRole->name = text.trimmed().isEmpty() ? QString() : text;
    allRoles.push_back(*currentRole);
    // The enabled list holds its own copy, so a later change to a role in one list does not show
    // in the other.
    if (!currentRole->disabled)
        enabledRoles.push_back(*currentRole);
    currentRole.reset();
}

QStringList RolesParser::acceptedRootElements() const
{
    return envelopeRoot;
}

void RolesParser::discardParsedContent()
{
    allRoles.clear();
    enabledRoles.clear();
    currentRole.reset();
}

} // namespace kv::older
