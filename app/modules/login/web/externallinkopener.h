#pragma once

#include <QObject>
#include <QUrl>
#include <qqmlregistration.h>

#include <functional>

namespace kv {

/**
 * Hands links that leave the app's pages to the system. Only web, mail and telephone addresses go out;
 * anything else (file, custom schemes, scripts) is refused.
 */
class ExternalLinkOpener : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the app makes the link opener")

public:
    using OpenFunction = std::function<bool(const QUrl &)>;

    /** `open` reaches the system; none: the desktop's handler. */
    explicit ExternalLinkOpener(OpenFunction open = {}, QObject *parent = nullptr);
    ~ExternalLinkOpener() override;

    /** Whether the address is one the app lets leave for the system. */
    [[nodiscard]] static bool canOpen(const QUrl &url);
    /** Opens the address outside the app when it may leave; true when it was handed over. */
    Q_INVOKABLE bool open(const QUrl &url);

private:
    OpenFunction m_open;
};

} // namespace kv
