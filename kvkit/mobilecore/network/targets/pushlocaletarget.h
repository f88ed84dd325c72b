#pragma once

#include "mobilecore/network/requestdescription.h"

#include <QString>

namespace kv {

/** The language the server writes the user's push notifications in. */
class PushLocaleTarget {
public:
    static constexpr const char *typeName = "PushLocaleTarget";

    enum class Case { pushLocale };

    /** PUT "/kv/rest/new/user/pushLocale" with the JSON body {"pushLocaleId": localeId}. */
    [[nodiscard]] static PushLocaleTarget pushLocale(QString localeId);

    [[nodiscard]] Case kind() const { return Case::pushLocale; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    explicit PushLocaleTarget(QString localeId) : m_localeId(std::move(localeId)) {}

    QString m_localeId;
};

} // namespace kv
