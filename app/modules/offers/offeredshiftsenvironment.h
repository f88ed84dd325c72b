#pragma once

#include "preapprovedoffersviewmodel.h"

#include <QUrl>
#include <QVariantMap>

#include <memory>

class QObject;

namespace kv {

class AuthorizationProtocol;

/** What the offers presenter asks of the session and the app's sheets; the app graph implements it once. */
class OfferedShiftsEnvironment {
public:
    virtual ~OfferedShiftsEnvironment();

    /** The session's authorization; none when signed out. */
    [[nodiscard]] virtual std::shared_ptr<AuthorizationProtocol> auth() = 0;
    /** The store uses the new schedule design (module 42). */
    [[nodiscard]] virtual bool isNewDesign() = 0;
    /** The services of an offers model for the current session. */
    [[nodiscard]] virtual PreapprovedOffersViewModel::Dependencies dependencies() = 0;
    /** Presents a screen as a sheet over whatever is on top; one still waiting is dropped when `context` goes. */
    virtual void present(const QUrl &page, const QVariantMap &properties, QObject *context) = 0;
    /** Closes the presented sheet. */
    virtual void dismiss() = 0;
};

} // namespace kv
