#pragma once

// moc cannot read the data types' headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "dto/contacts/contactdto.h"
#endif

#include <QObject>

#include <cstdint>
#include <vector>

namespace kv {

/** What a contacts screen tells the others. */
struct ContactCrudAction {
    enum class Kind {
        /** The cards the list shows after a load, for whoever keeps a copy of one. */
        get,
        /** The card `id` is gone on the server. */
        remove,
        /** A card was added. */
        add,
        /** A card was changed. */
        edit,
    };

    Kind kind = Kind::get;
    std::vector<ContactDTO> contacts;
    std::int64_t id = 0;

    [[nodiscard]] static ContactCrudAction listed(std::vector<ContactDTO> contacts)
    {
        return {Kind::get, std::move(contacts), 0};
    }
    [[nodiscard]] static ContactCrudAction removed(std::int64_t id) { return {Kind::remove, {}, id}; }
    [[nodiscard]] static ContactCrudAction added() { return {Kind::add, {}, 0}; }
    [[nodiscard]] static ContactCrudAction edited() { return {Kind::edit, {}, 0}; }
};

/**
 * The contacts module's event bus: the list, the details and the forms tell each other what changed. Nothing
 * is kept: a listener connected after a send never sees it. One for the whole run.
 */
class ContactsStoreProtocol : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~ContactsStoreProtocol() override;
    /** Delivered at once, on the sender's thread, to every listener connected now. */
    virtual void send(const ContactCrudAction &action) = 0;

Q_SIGNALS:
    void actionSent(const kv::ContactCrudAction &action);
};

class ContactsStore final : public ContactsStoreProtocol {
    Q_OBJECT

public:
    using ContactsStoreProtocol::ContactsStoreProtocol;
    void send(const ContactCrudAction &action) override { Q_EMIT actionSent(action); }
};

} // namespace kv
