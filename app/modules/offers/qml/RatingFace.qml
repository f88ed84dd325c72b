pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// One face of the rating scale, drawn: its mouth curves from a frown (0) to a smile (4). A selected face
// is filled with the brand colour. A kit radio row: the user names it by its caption (`text`).
KVRadioRow {
    id: root

    property int value: 2
    property bool selected: false

    chosen: root.selected
    pressedColor: "transparent"
    implicitWidth: 52
    implicitHeight: 52
    onValueChanged: face.requestPaint()
    onSelectedChanged: face.requestPaint()

    Canvas {
        id: face

        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d");
            const w = width;
            const h = height;
            ctx.reset();
            ctx.lineWidth = 2.5;
            ctx.strokeStyle = root.selected ? "white" : Theme.kvBlueBrandColor;
            ctx.fillStyle = root.selected ? Theme.kvBlueBrandColor : "white";
            ctx.beginPath();
            ctx.arc(w / 2, h / 2, w / 2 - 2, 0, 2 * Math.PI);
            ctx.fill();
            ctx.stroke();
            ctx.fillStyle = ctx.strokeStyle;
            ctx.beginPath();
            ctx.arc(w * 0.36, h * 0.4, w * 0.05, 0, 2 * Math.PI);
            ctx.arc(w * 0.64, h * 0.4, w * 0.05, 0, 2 * Math.PI);
            ctx.fill();
            const bend = (root.value - 2) * h * 0.08;
            ctx.beginPath();
            ctx.moveTo(w * 0.3, h * 0.66 - bend / 2);
            ctx.quadraticCurveTo(w / 2, h * 0.66 + bend, w * 0.7, h * 0.66 - bend / 2);
            ctx.stroke();
        }
    }
}
