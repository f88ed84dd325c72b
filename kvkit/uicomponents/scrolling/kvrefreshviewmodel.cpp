#include "uicomponents/scrolling/kvrefreshviewmodel.h"

#include "foundation/deviceenvironment.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/udisplaycontext.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace kv {

KVRefreshViewModel::KVRefreshViewModel(QObject *parent) : QObject(parent)
{
}

KVRefreshViewModel::~KVRefreshViewModel() = default;

QString KVRefreshViewModel::formatLastUpdated(const QDateTime &date)
{
    if (!date.isValid())
        return {};
    const std::shared_ptr<const DeviceEnvironment> device = DeviceEnvironment::current();
    const icu::Locale locale(device->localeId.toUtf8().constData());
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShortRelative, icu::DateFormat::kShort, locale));
    if (!format)
        return {};
    UErrorCode status = U_ZERO_ERROR;
    format->setContext(UDISPCTX_CAPITALIZATION_FOR_BEGINNING_OF_SENTENCE, status);
    const QByteArray zoneId = device->timeZoneId.toUtf8();
    format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId.constData())));
    icu::UnicodeString text;
    format->format(static_cast<UDate>(date.toMSecsSinceEpoch()), text);
    QString result = QString::fromUtf16(reinterpret_cast<const char16_t *>(text.getBuffer()), text.length());
    // ICU puts a narrow no-break space before AM/PM; the app writes a plain one.
    result.replace(QChar(0x202F), u' ');
    return result;
}

void KVRefreshViewModel::setProgress(double progress)
{
    m_progress = std::clamp(progress, 0.0, 1.0);
    Q_EMIT changed();
}

void KVRefreshViewModel::setSpining(bool spining)
{
    m_spining = spining;
    Q_EMIT changed();
}

void KVRefreshViewModel::setLastUpdatedDate(const QDateTime &date)
{
    m_lastUpdated = date;
    Q_EMIT changed();
}

QString KVRefreshViewModel::dateString() const
{
    if (m_spining)
        return u"Loading"_s;
    return formatLastUpdated(m_lastUpdated);
}

} // namespace kv
