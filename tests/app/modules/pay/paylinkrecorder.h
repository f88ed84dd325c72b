#pragma once

// Stands in for the desktop's link handlers in the screen tests.

#include <QList>
#include <QObject>
#include <QUrl>

namespace kv::test {

/** Takes the links the app asks the desktop to open (as a URL handler), instead of a browser or a store. */
class PayLinkRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace kv::test
