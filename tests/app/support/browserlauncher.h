#pragma once

// The desktop's URL launcher, stood in for by the screen tests that check what would open in the browser.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace kv::test {

/**
 * While it lives: a script first on the PATH that notes each address it is given, so a test sees what would
 * have opened in the browser, and the desktop's handler registry beside it, which knows an app for no
 * scheme until a test installs one.
 */
class BrowserLauncher {
public:
    BrowserLauncher() : m_path(qgetenv("PATH"))
    {
        QFile script(m_dir.filePath(QStringLiteral("xdg-open")));
        if (!m_dir.isValid() || !script.open(QIODevice::WriteOnly))
            return;
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened\"\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // "query default x-scheme-handler/<scheme>" names an app when the scheme is listed in "schemes".
        QFile registry(m_dir.filePath(QStringLiteral("xdg-mime")));
        if (!registry.open(QIODevice::WriteOnly))
            return;
        registry.write("#!/bin/sh\nscheme=\"${3#x-scheme-handler/}\"\n"
                       "grep -qxF \"$scheme\" \"$(dirname \"$0\")/schemes\" 2>/dev/null && echo \"$scheme.desktop\"\n"
                       "exit 0\n");
        registry.close();
        registry.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path);
        m_ready = true;
    }
    /** From now on the desktop has an app for each of these schemes ("com.ostrel.qa"). */
    void installApps(const QStringList &schemes)
    {
        QFile file(m_dir.filePath(QStringLiteral("schemes")));
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            for (const QString &scheme : schemes)
                file.write(scheme.toUtf8() + '\n');
    }
    ~BrowserLauncher() { qputenv("PATH", m_path); }
    BrowserLauncher(const BrowserLauncher &) = delete;
    BrowserLauncher &operator=(const BrowserLauncher &) = delete;

    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] QList<QUrl> opened() const
    {
        QFile file(m_dir.filePath(QStringLiteral("opened")));
        QList<QUrl> urls;
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray &line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    urls.append(QUrl(QString::fromUtf8(line)));
        return urls;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
    bool m_ready = false;
};

} // namespace kv::test
