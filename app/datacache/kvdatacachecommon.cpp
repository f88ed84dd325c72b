/*
 * Turns a failed load or write into an alert for the user. A stored exception is reduced to a
 * PlatformError, Utils derives a title and a message from that, and the environment receives both,
 * first as an analytics event and then as the visible alert. PTOError carries a server message in
 * two forms, the full text and the part fit to show. KVDataCacheCommon needs a non-null
 * environment, because its alerts call through that pointer unconditionally.
 */
#include "datacache/kvdatacachecommon.h"

#include "datacache/datacachealertenvironment.h"
#include "datacache/kvdatacachetypes.h"

#include "foundation/platformerror.h"
#include "foundation/utils.h"
#include "mobilecore/network/domainerror.h"

#include <QCoreApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDataCacheCommon, "kv.datacache")

namespace kv {

DataCacheAlertEnvironment::~DataCacheAlertEnvironment() = default;

// The text is stored as UTF-8, the encoding platformErrorOf assumes when it reads what() back.
KVDataCacheError::KVDataCacheError(Kind kind, const QString &message, int statusCode)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_statusCode(statusCode)
{
}

PTOError::PTOError(QString message, const QString &shown)
    : std::runtime_error(shown.toStdString()), m_message(std::move(message))
{
}

PTOError PTOError::integrated(const QString &message)
{
    static const QString marker = QStringLiteral("error message:");
    // The last marker counts, so text before it, earlier markers included, is not shown. For "x
    // error message: No " the marker is at 2 and 14 long, the rest is " No ", and the trimming
    // below leaves "No". Without a marker the whole message is used.
    const qsizetype at = message.lastIndexOf(marker);
    QString shown = at < 0 ? message : message.mid(at + marker.size());
    // Only blanks go: a line break the server wrote stays.
    qsizetype first = 0;
    while (first < shown.size() && (shown[first] == u' ' || shown[first] == u'\t'))
        ++first;
    qsizetype last = shown.size();
    // Stopping at first keeps the length from going negative: a text of blanks only ends with last
    // equal to first and is shown as empty.
    while (last > first && (shown[last - 1] == u' ' || shown[last - 1] == u'\t'))
        --last;
    return PTOError(message, shown.mid(first, last - first));
}

PlatformError PTOError::platformError() const
{
    PlatformError platform;
    platform.domain = QString::fromLatin1(kvErrorDomain);
    platform.code = 0;
    platform.localizedDescription = localizedDescription();
    platform.localizedFailureReason = QCoreApplication::translate("KVDataCache", "Error");
    return platform;
}

KVDataCacheCommon::KVDataCacheCommon(std::shared_ptr<DataCacheAlertEnvironment> environment)
    : m_environment(std::move(environment))
{
}

void KVDataCacheCommon::alertUserTitle(const std::optional<QString> &title, const std::optional<QString> &message) const
{
    m_environment->track(QStringLiteral("view_item"),
        {{QStringLiteral("select_content"), title.value_or(QStringLiteral("error_alert"))},
            {QStringLiteral("item_name"), message.value_or(QStringLiteral("alert_message"))}});
    m_environment->showAlert(title.value_or(QString()), message.value_or(QString()));
}

void KVDataCacheCommon::alertTransferError(std::exception_ptr error) const
{
    if (!error)
        return;
    try {
        // Rethrowing is how the stored exception's type is found. It leaves the pointer intact, so
        // the same error can still be passed on below.
        std::rethrow_exception(error);
    } catch (const KVDataCacheError &) {
        return;
    } catch (...) {
    }
    alertError(std::move(error));
}

void KVDataCacheCommon::alertError(std::exception_ptr error) const
{
    if (!error)
        return;
    const PlatformError platform = platformErrorOf(error);
    alertUserTitle(Utils::localizedTitleForError(platform), Utils::localizedMessageForError(platform));
}

PlatformError KVDataCacheCommon::platformErrorOf(const std::exception_ptr &error)
{
    PlatformError platform;
    // Rethrowing a null exception pointer is undefined, so a null error yields a default
    // PlatformError instead.
    if (!error)
        return platform;
    try {
        std::rethrow_exception(error);
    } catch (const PTOError &serverMessage) {
        // This handler has to precede the one for std::exception, PTOError's base, or the domain
        // and failure reason it supplies would be lost.
        return serverMessage.platformError();
    } catch (const DomainError &domainError) {
        platform.domain = domainError.domain();
        platform.code = domainError.code();
        platform.localizedDescription = domainError.localizedDescription();
    } catch (const std::exception &other) {
        // Such an exception has only its text to offer, so domain and code keep their defaults.
        platform.localizedDescription = QString::fromUtf8(other.what());
    } catch (...) {
        platform.localizedDescription = QStringLiteral("Unknown error");
    }
    return platform;
}

QString KVDataCacheCommon::formatAlertMessage(const QString &message)
{
    // Counted in UTF-16 units: a text of 250 loses its last 50, and one of 200 or fewer comes back
    // whole.
    return message.left(200);
}

void KVDataCacheCommon::logData(const char *operation, const QByteArray &data)
{
    qCInfo(lcDataCacheCommon) << operation << "answered" << data.size() << "bytes";
}

} // namespace kv
