pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The kit's ready-made pull-to-refresh for a list view: primes at 68 points, as KVRefreshableScrollView
// does, and shows the kit's refresh header with the caller's last update.
PullToRefresh {
    id: root

    // Invalid: no update to show.
    property date lastUpdatedDate

    threshold: 68
    header: KVRefreshView {
        lastUpdatedDate: root.lastUpdatedDate
        progress: root.headerProgress
        isSpining: root.loading
    }
}
