#pragma once

// Takes the addresses the app hands to the desktop for a scheme (calls, texts, e-mails) while it lives,
// so a test sees what would have opened instead of starting the desktop's programs.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace kv::test {

class DayDetailsUrlRecorder : public QObject {
    Q_OBJECT

public:
    explicit DayDetailsUrlRecorder(QStringList schemes) : m_schemes(std::move(schemes))
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~DayDetailsUrlRecorder() override
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    DayDetailsUrlRecorder(const DayDetailsUrlRecorder &) = delete;
    DayDetailsUrlRecorder &operator=(const DayDetailsUrlRecorder &) = delete;

    [[nodiscard]] const QList<QUrl> &opened() const { return m_opened; }

public Q_SLOTS:
    void open(const QUrl &url) { m_opened.append(url); }

private:
    QStringList m_schemes;
    QList<QUrl> m_opened;
};

} // namespace kv::test
