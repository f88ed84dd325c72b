#pragma once

#include "dto/coding/json.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace kv {

/** Where a company's identity-management (single sign-on) login and logout pages are. Shared and fixed (IdmConfigDTOPtr). */
struct IdmConfigDTO {
    QString name;
    QString loginUrl;
    QString logoutUrl;
    bool showSamlLogin = false;

    IdmConfigDTO() = default;
    IdmConfigDTO(bool showSamlLogin, QString loginURL, QString logoutURL, QString name);

    /** `logoutUrl` as a web address; none when empty or not a valid address. */
    [[nodiscard]] std::optional<QUrl> logoutWEB() const;

    static const json::Fields<IdmConfigDTO> &jsonFields();
};

using IdmConfigDTOPtr = std::shared_ptr<const IdmConfigDTO>;

} // namespace kv
