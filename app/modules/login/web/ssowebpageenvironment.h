#pragma once

#include <QString>

class QUrl;

namespace kv {

struct Alert;

/** What the single-sign-on page asks of the login screen and the platform. */
class SSOWebPageEnvironment {
public:
    virtual ~SSOWebPageEnvironment();

    /** The login screen's token login. */
    virtual void authenticateWithToken(QString token) = 0;
    virtual void setIsSSOUser(bool value) = 0;
    /** Takes the page away. */
    virtual void close() = 0;
    virtual void showAlert(Alert alert) = 0;
    virtual bool openExternally(const QUrl &url) = 0;
};

} // namespace kv
