#pragma once

// Takes the addresses of one scheme the app hands to the desktop while it lives ("mailto" for the mail
// composer, "file" for the platform's viewer), so a test sees what would have opened without starting it.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <utility>

namespace kv::test {

class OpenedUrls : public QObject {
    Q_OBJECT

public:
    explicit OpenedUrls(QString scheme) : m_scheme(std::move(scheme))
    {
        QDesktopServices::setUrlHandler(m_scheme, this, "open");
    }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(m_scheme); }
    OpenedUrls(const OpenedUrls &) = delete;
    OpenedUrls &operator=(const OpenedUrls &) = delete;

    [[nodiscard]] const QList<QUrl> &opened() const { return m_opened; }

public Q_SLOTS:
    void open(const QUrl &url) { m_opened.append(url); }

private:
    QString m_scheme;
    QList<QUrl> m_opened;
};

} // namespace kv::test
