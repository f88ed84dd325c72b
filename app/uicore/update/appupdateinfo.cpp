#include "uicore/update/appupdateinfo.h"

#include <QRegularExpression>

namespace kv {

const json::Fields<AppStoreInfo> &AppStoreInfo::jsonFields()
{
    static const json::Fields<AppStoreInfo> fields("AppStoreInfo",
        {
            json::required("version", &AppStoreInfo::version),
            json::required("minimumOsVersion", &AppStoreInfo::minimumOsVersion),
            json::required("trackId", &AppStoreInfo::trackId),
        });
    return fields;
}

const json::Fields<AppStoreLookupResponse> &AppStoreLookupResponse::jsonFields()
{
    static const json::Fields<AppStoreLookupResponse> fields("LookupResponse",
        {
            json::required("results", &AppStoreLookupResponse::results),
        });
    return fields;
}

VersionNumber VersionNumber::parse(QStringView text)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    QList<std::int64_t> numbers;
    for (const QStringView piece : text.split(u'.', Qt::SkipEmptyParts)) {
        if (!wholeNumber.match(piece).hasMatch())
            continue;
        bool ok = false;
        const qlonglong number = piece.toLongLong(&ok);
        if (ok) // a number too large for 64 bits does not read as one
            numbers.append(number);
    }
    VersionNumber version;
    version.major = numbers.value(0);
    version.minor = numbers.value(1);
    version.patch = numbers.value(2);
    return version;
}

bool isVersionOlder(QStringView a, QStringView b)
{
    return VersionNumber::parse(a) < VersionNumber::parse(b);
}

} // namespace kv
