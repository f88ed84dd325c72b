pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The ready-made pull-to-refresh scroll view of the schedule lists, contacts and the library: primes at
// 68 points and shows the kit's refresh header with the caller's last update. The date is the caller's to
// change.
RefreshableScrollView {
    id: root

    // Invalid: no update to show.
    property date lastUpdatedDate

    objectName: "kvRefreshableScrollView"
    threshold: 68
    header: KVRefreshView {
        lastUpdatedDate: root.lastUpdatedDate
        progress: root.headerProgress
        isSpining: root.loading
    }
}
