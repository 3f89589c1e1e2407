/*
 * Draws the map from a kept image and turns mouse and wheel input into changes of the view. A
 * press starts a pending drag. A left-button move of four pixels or more becomes a zoom rectangle
 * or a pan, by the tool. A release without a drag is reported as a click. A zoom step first shows
 * the kept image scaled into the new view, and a zero-interval timer asks for the sharp drawing
 * after the waiting events. The night shade is painted over every frame.
 */
#include "ui/map/map_canvas.h"

#include "map/world_map.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace zentavo {

MapCanvas::MapCanvas(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 120);
    // Single shot with zero interval, so the sharp drawing waits only for the events already
    // queued; StepView restarts it, so a quick run of steps ends in one sharp drawing.
    sharp_ = new QTimer(this);
    sharp_->setSingleShot(true);
    sharp_->setInterval(0);
    connect(sharp_, &QTimer::timeout, this, &MapCanvas::DrawSharp);
}

void MapCanvas::SetMap(const WorldMapData* map) {
    map_ = map;
    // Without data the view covers the whole globe in degrees, longitude -180 to 180 and latitude
    // -90 to 90.
    view_ = MapView(map ? map->fullExtent : QRectF(-180, -90, 360, 180), size());
    cache_.Clear();
    update();
}

void MapCanvas::Refresh() {
    cache_.Clear();
    framed_ = false;
    update();
}

void MapCanvas::StepView() {
    // A scaled frame needs a kept image; without one the next paint simply draws sharp.
    framed_ = cache_.Valid();
    if (!framed_) {
        update();
        return;
    }
    // Drawn now, not when the event loop comes to it, so the step shows before the sharp
    // drawing (queued behind any further key presses or clicks) begins.
    if (isVisible())
        repaint();
    else
        update();
    sharp_->start();
}

void MapCanvas::DrawSharp() {
    if (!framed_)
        return;
    // Cleared before update so that paintEvent takes the sharp branch.
    framed_ = false;
    update();
}

void MapCanvas::SetNight(std::optional<SunOverhead> sun) {
    night_ = sun;
    update();
}

const QImage& MapCanvas::MapImage() {
    view_.SetPixels(size());
    const MapContent content = choice_ ? choice_(view_) : MapContent{};
    return cache_.Image(*map_, view_, content);
}

QImage MapCanvas::CurrentImage() {
    if (!map_)
        return QImage();
    // Copied so that the shade drawn here never reaches the kept image.
    QImage image = MapImage().copy();
    if (night_) {
        QPainter painter(&image);
        DrawNightShade(painter, view_, *night_);
    }
    return image;
}

void MapCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!map_) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    if ((drag_ == Drag::Panning || framed_) && cache_.Valid()) {
        // The last image moved or scaled; drawn afresh on release or after the zoom step.
        cache_.DrawFrame(painter, view_);
    } else {
        // Reset here too, so any paint that draws sharp ends a pending frame and the timer's
        // DrawSharp then returns at once.
        framed_ = false;
        painter.drawImage(0, 0, MapImage());
    }
    // Over the kept image, not in it: the shade moves with the clock, the map does not.
    if (night_)
        DrawNightShade(painter, view_, *night_);
    if (drag_ == Drag::Rectangle) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(pressAt_, dragAt_).normalized());
    }
}

void MapCanvas::resizeEvent(QResizeEvent*) {
    view_.SetPixels(size());
}

void MapCanvas::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    pressAt_ = dragAt_ = at;
    dragButton_ = event->button();
    drag_ = Drag::Pending;
    // Each pan move applies the whole offset from this view, rather than adding to the last move.
    panStart_ = view_;
    setFocus();
    Q_EMIT MousePressed(event->button(), at);
}

void MapCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Only the left button drags; other buttons stay Pending and end as a click. A move of (3, 1)
    // has length 4 and starts a drag, (2, 1) does not.
    if (drag_ == Drag::Pending && dragButton_ == Qt::LeftButton &&
        (at - pressAt_).manhattanLength() >= kDragThreshold)
        drag_ = tool_ == Tool::Zoom ? Drag::Rectangle : Drag::Panning;
    if (drag_ == Drag::Rectangle) {
        dragAt_ = at;
        update();
    } else if (drag_ == Drag::Panning) {
        view_ = panStart_;
        view_.PanByPixels(QPointF(at - pressAt_));
        dragAt_ = at;
        update();
    }
    Q_EMIT MouseMoved(at);
}

void MapCanvas::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const Drag drag = drag_;
    drag_ = Drag::None;
    if (drag == Drag::Rectangle) {
        const QRect r = QRect(pressAt_, at).normalized();
        const QPointF a = view_.ToMap(r.topLeft()), b = view_.ToMap(r.bottomRight());
        view_.SetExtent(QRectF(a, b).normalized());
        StepView();
    } else if (drag == Drag::Panning) {
        // The final offset from the press view; drag_ is already None, so the paint draws it
        // sharp.
        view_ = panStart_;
        view_.PanByPixels(QPointF(at - pressAt_));
        update();
    } else if (drag == Drag::Pending && event->button() == dragButton_) {
        Q_EMIT Clicked(event->button(), pressAt_);
    }
}

void MapCanvas::wheelEvent(QWheelEvent* event) {
    // One standard notch is 120; the factor is 0.8 a notch forward and 1.25 a notch back, so two
    // notches forward give 0.64.
    const double notches = event->angleDelta().y() / 120.0;
    // Ignored during a drag, since each pan move resets the view to panStart_ and would undo the
    // zoom.
    if (!map_ || notches == 0 || drag_ != Drag::None) {
        event->ignore();
        return;
    }
    // The size is brought up to date first, so the pointer position maps to the right place.
    view_.SetPixels(size());
    view_.ZoomAt(event->position(), std::pow(0.8, notches));
    StepView();
    // The place under the pointer has changed, so the window hears of it as of a mouse move.
    Q_EMIT MouseMoved(event->position().toPoint());
    event->accept();
}

} // namespace zentavo
