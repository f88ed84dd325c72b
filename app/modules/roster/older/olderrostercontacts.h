#pragma once

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace kv {

class AuthorizationProtocol;
class ContactActionsServiceProtocol;
class ImageCache;
class PhotoCache;
class RosterDataManager;

/**
 * The employees' contact entries as the older roster reads them, by employee id, and the calls, texts,
 * e-mails and messages to them. The list's contact row and the employee detail both go through it.
 */
class OlderRosterContacts {
public:
    struct Dependencies {
        std::shared_ptr<RosterDataManager> manager; ///< never null
        std::shared_ptr<AuthorizationProtocol> auth; ///< never null
        std::shared_ptr<ContactActionsServiceProtocol> contactActions; ///< none takes no action
        std::shared_ptr<PhotoCache> photos; ///< none: no photos
    };

    explicit OlderRosterContacts(Dependencies deps);

    [[nodiscard]] std::optional<QString> phone(const QString &employeeId) const;
    [[nodiscard]] std::optional<QString> email(const QString &employeeId) const;
    /** The employee's photo; empty for none. */
    [[nodiscard]] QUrl photo(const QString &employeeId) const;
    [[nodiscard]] ImageCache *photoCache() const;
    /** The user may message coworkers. */
    [[nodiscard]] bool canMessage() const;

    void call(const QString &employeeId) const;
    void text(const QString &employeeId) const;
    void sendEmail(const QString &employeeId) const;
    /** Only with the right to message coworkers, and only to an employee with an id. */
    void sendMessage(const QString &employeeId) const;

private:
    Dependencies m_deps;
};

} // namespace kv
