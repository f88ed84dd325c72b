pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// The share of good answers as a ring: the complete colour from the top for the share of a turn, the
// incomplete colour for the rest; a full ring carries a check mark.
Item {
    id: root

    property real share: 0
    property real arcWidth: 5

    implicitWidth: 96
    implicitHeight: 96
    onShareChanged: ring.requestPaint()

    Canvas {
        id: ring

        objectName: "ratingRingCanvas"
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d");
            const r = Math.min(width, height) / 2 - root.arcWidth;
            const cx = width / 2;
            const cy = height / 2;
            const start = -Math.PI / 2;
            const end = start + 2 * Math.PI * Math.max(0, Math.min(1, root.share));
            ctx.reset();
            ctx.lineWidth = root.arcWidth;
            ctx.strokeStyle = Theme.redBackgroundColor;
            ctx.beginPath();
            ctx.arc(cx, cy, r, end, start + 2 * Math.PI);
            ctx.stroke();
            if (root.share > 0) {
                ctx.strokeStyle = Theme.kvBlueBrandColor;
                ctx.beginPath();
                ctx.arc(cx, cy, r, start, end);
                ctx.stroke();
            }
            if (root.share >= 1) {
                ctx.beginPath();
                ctx.moveTo(cx - r * 0.35, cy);
                ctx.lineTo(cx - r * 0.08, cy + r * 0.28);
                ctx.lineTo(cx + r * 0.4, cy - r * 0.25);
                ctx.stroke();
            }
        }
    }
}
