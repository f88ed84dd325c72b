#pragma once

#include "models/envelope.h"

#include <QMap>
#include <QString>

#include <cstdint>

namespace kv::older {

/** Whether the profile shows one of its fields to coworkers. */
struct ProfilePreference {
    std::int64_t id = 0;
    bool isShow = false;

    bool operator==(const ProfilePreference &) const = default;
};

/** The profile's show/hide preferences: each "preference" element's "id" and "isShow", under its text. */
class ProfilePreferencesParser : public Envelope {
public:
    QMap<QString, ProfilePreference> preferences;

protected:
    void didStartElement(const QString &name, const QXmlStreamAttributes &attributes) override;
    void didEndElement(const QString &name) override;
    void discardParsedContent() override;

private:
    std::optional<ProfilePreference> m_preference;
};

} // namespace kv::older
