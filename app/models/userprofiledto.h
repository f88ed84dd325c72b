#pragma once

#include "foundation/instant.h"
#include "models/kvdto.h"

#include <QByteArrayView>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace kv::older {

/** The user's own profile as the older profile screens read and save it. */
class UserProfileDTO : public KVDTO {
public:
    /** An empty profile created now. */
    UserProfileDTO();

    /**
     * The profile of a JSON body; none for an empty body. Throws MappingError for a body that is not
     * JSON or not an object.
     */
    [[nodiscard]] static std::optional<UserProfileDTO> initWithJSONData(QByteArrayView data);
    /** The body the server receives on a save (see the class's writing rules). */
    [[nodiscard]] QByteArray JSONData() const;

    std::optional<std::int64_t> employeeId;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> nickname;
    std::optional<QString> displayName;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> streetAddr1;
    std::optional<QString> streetAddr2;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> zipCode;
    std::optional<Instant> birthdate;
    std::optional<Instant> hireDate;
    std::optional<Instant> creationDate;

    [[nodiscard]] const QStringList &roleList() const { return m_roleList; }
    /** 1 pending, 2 confirmed, 0 anything else. */
    [[nodiscard]] unsigned emailStatus() const { return m_emailStatus; }
    [[nodiscard]] const std::optional<QString> &imagePath() const { return m_imagePath; }
    /** A new photo is not yet judged: the approval status goes back to 0. */
    void setImagePath(std::optional<QString> path);
    /** 0 not defined, 1 approved, 2 anything else. */
    [[nodiscard]] unsigned imageApprovalStatus() const { return m_imageApprovalStatus; }

protected:
    void processJSONDictionary(const JSONObject &dictionary) override;

private:
    QStringList m_roleList;
    unsigned m_emailStatus = 0;
    std::optional<QString> m_imagePath;
    unsigned m_imageApprovalStatus = 0;
};

} // namespace kv::older
