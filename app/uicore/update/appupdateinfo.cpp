#include "uicore/update/appupdateinfo.h"

#include <algorithm>

namespace kv {

namespace {

// A piece of a version that reads as a whole number: an optional sign, then ASCII digits, and at most a
// final line break (what "^[+-]?[0-9]+$" takes). Checked by hand: the launch reads the system's version, and
// a pattern here brought the regular expression engine into the start.
bool isWholeNumberPiece(QStringView piece)
{
    if (piece.endsWith(u'\n'))
        piece.chop(1);
    if (piece.startsWith(u'+') || piece.startsWith(u'-'))
        piece = piece.mid(1);
    return !piece.isEmpty() && std::all_of(piece.begin(), piece.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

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
    QList<std::int64_t> numbers;
    for (const QStringView piece : text.split(u'.', Qt::SkipEmptyParts)) {
        if (!isWholeNumberPiece(piece))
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
