#pragma once

// The demo employee works at two stores, so his first sign-in asks which one, with his home store
// marked: the screen tests that sign him in take the marked store.

#include "kvkit/uicomponents/quickscene.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

namespace kv::test {

/** Waits until `signedIn` holds, choosing the marked store once when the store chooser comes first. */
inline bool waitPastDemoStoreChooser(QQuickWindow *window, const std::function<bool()> &signedIn, int timeoutMs = 60000)
{
    QElapsedTimer sinceTap;
    return QTest::qWaitFor(
        [&] {
            if (signedIn())
                return true;
            QQuickItem *done = findItem(window, QStringLiteral("storeSelectDoneButton"));
            // A tap lost to the page's entrance is repeated; one that took closes the page first.
            if (done && done->isVisible() && done->isEnabled() && done->opacity() > 0.99
                && (!sinceTap.isValid() || sinceTap.hasExpired(3000))) {
                tap(window, done);
                sinceTap.start();
            }
            return false;
        },
        timeoutMs);
}

} // namespace kv::test
