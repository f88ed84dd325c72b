#pragma once

#include "foundation/instant.h"
#include "models/envelope.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::older {

/** A server page the employee must see at start-up. */
struct Preload {
    std::int64_t preloadId = 0;
    QString title;
    QString url;
    std::optional<Instant> dueDate;
    bool hideSubmitButton = false;
};

/** Reads the list of pending preloads: one Preload per "preloads" element, in document order. */
class PreloadParser : public Envelope {
public:
    PreloadParser();

    std::vector<Preload> preloadArray;
    /** The preload being read; none between "preloads" elements. */
    std::optional<Preload> currentPreload;

protected:
    void didStartElement(const QString &name, const QXmlStreamAttributes &attributes) override;
    void didEndElement(const QString &name) override;
    [[nodiscard]] QStringList acceptedRootElements() const override;
    void discardParsedContent() override;
};

/** One schedule (role) of the store. */
struct Role {
    QString name;
    bool disabled = false;
};

/** Reads the store's roles: every "role" element, and those that are not disabled. */
class RolesParser : public Envelope {
public:
    std::vector<Role> allRoles;
    std::vector<Role> enabledRoles;
    std::optional<Role> currentRole;

protected:
    void didStartElement(const QString &name, const QXmlStreamAttributes &attributes) override;
    void didEndElement(const QString &name) override;
    [[nodiscard]] QStringList acceptedRootElements() const override;
    void discardParsedContent() override;
};

} // namespace kv::older
