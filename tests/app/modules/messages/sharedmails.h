#pragma once

// Takes the "mailto:" addresses the app hands to the desktop while it lives, so a test sees what would have
// gone to the mail composer without starting it.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

namespace kv::test {

class SharedMails : public QObject {
    Q_OBJECT

public:
    SharedMails() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "open"); }
    ~SharedMails() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
    SharedMails(const SharedMails &) = delete;
    SharedMails &operator=(const SharedMails &) = delete;

    [[nodiscard]] const QList<QUrl> &opened() const { return m_opened; }

public Q_SLOTS:
    void open(const QUrl &url) { m_opened.append(url); }

private:
    QList<QUrl> m_opened;
};

} // namespace kv::test
