/*
 * Declares one value type for all the recovery requests. Because each case needs a single text and
 * at most a store id, the private constructor takes them all and the factories differ only in the
 * case they pass. request() then gives the text its name.
 */
#pragma once

#include "mobilecore/network/requestdescription.h"

#include <QString>

#include <cstdint>

namespace kv {

/** Forgotten user name or password and the multi-store look-up. */
class RestoreUsernamePasswordTarget {
public:
    static constexpr const char *typeName = "RestoreUsernamePasswordTarget";

    // The case alone says what m_text means, so passing the wrong one would send, say, a phone
    // number as an e-mail address.
    enum class Case {
        forgotLoginUsernameDetails,
        forgotLoginMultistoreUsername,
        forgotLoginMultistoreUsernameByPhone,
        forgotLoginPasswordDetailsByEmail,
        forgotLoginPasswordDetailsByPhone,
        multistoreInfo,
        multistoreInfoByPhone,
        userInfo,
    };

    [[nodiscard]] static RestoreUsernamePasswordTarget forgotLoginUsernameDetails(QString email);
    [[nodiscard]] static RestoreUsernamePasswordTarget forgotLoginMultistoreUsername(
        QString email, std::int64_t storeId);
    [[nodiscard]] static RestoreUsernamePasswordTarget forgotLoginMultistoreUsernameByPhone(
        QString phone, std::int64_t storeId);
    [[nodiscard]] static RestoreUsernamePasswordTarget forgotLoginPasswordDetailsByEmail(QString username);
    [[nodiscard]] static RestoreUsernamePasswordTarget forgotLoginPasswordDetailsByPhone(QString username);
    [[nodiscard]] static RestoreUsernamePasswordTarget multistoreInfo(QString email);
    [[nodiscard]] static RestoreUsernamePasswordTarget multistoreInfoByPhone(QString phone);
    [[nodiscard]] static RestoreUsernamePasswordTarget userInfo(QString username);

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    // Without a store id the field becomes 0, which the cases that omit it do not send.
    RestoreUsernamePasswordTarget(Case c, QString text, std::int64_t storeId = 0)
        : m_case(c), m_text(std::move(text)), m_storeId(storeId)
    {
    }

    Case m_case;
    QString m_text; ///< the e-mail address, phone number or user name of the case
    // Sent only by the two forgotLoginMultistoreUsername cases.
    std::int64_t m_storeId;
};

} // namespace kv
