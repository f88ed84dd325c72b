pragma ComponentBehavior: Bound
import QtQuick
import Kelvaro.UIComponents

// A thumbs button of the rating scale, drawn as an arrow in a circle, up or down. A kit radio row: the
// user names it by its caption (`text`).
KVRadioRow {
    id: root

    property bool up: true
    property bool selected: false

    chosen: root.selected
    pressedColor: "transparent"
    implicitWidth: 64
    implicitHeight: 64
    onSelectedChanged: thumb.requestPaint()

    Canvas {
        id: thumb

        anchors.fill: parent
        rotation: root.up ? 0 : 180
        onPaint: {
            const ctx = getContext("2d");
            const w = width;
            const h = height;
            const colour = root.up ? Theme.kvBlueBrandColor : Theme.redBackgroundColor;
            ctx.reset();
            ctx.lineWidth = 2.5;
            ctx.strokeStyle = root.selected ? "white" : colour;
            ctx.fillStyle = root.selected ? colour : "white";
            ctx.beginPath();
            ctx.arc(w / 2, h / 2, w / 2 - 2, 0, 2 * Math.PI);
            ctx.fill();
            ctx.stroke();
            ctx.fillStyle = ctx.strokeStyle;
            ctx.beginPath();
            ctx.moveTo(w / 2, h * 0.24);
            ctx.lineTo(w * 0.72, h * 0.5);
            ctx.lineTo(w * 0.58, h * 0.5);
            ctx.lineTo(w * 0.58, h * 0.76);
            ctx.lineTo(w * 0.42, h * 0.76);
            ctx.lineTo(w * 0.42, h * 0.5);
            ctx.lineTo(w * 0.28, h * 0.5);
            ctx.closePath();
            ctx.fill();
        }
    }
}
