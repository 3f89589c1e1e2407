// The map itself (Map1): shows the world map in a view, lets the user drag a zoom rectangle
// or pan, and tells its window where the mouse is and what was clicked.
#pragma once

#include "map/map_render.h"
#include "map/map_view.h"
#include "map/night_shade.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

namespace zentavo {

struct WorldMapData;

class MapCanvas : public QWidget {
    Q_OBJECT
public:
    enum class Tool { Zoom, Pan };

    explicit MapCanvas(QWidget* parent = nullptr);

    // The data to draw (owned by the window) and whether points and names are wanted.
    void SetMap(const WorldMapData* map);
    void SetContentChoice(std::function<MapContent(const MapView&)> choice) {
        choice_ = std::move(choice);
    }
    void SetTool(Tool tool) { tool_ = tool; }
    Tool CurrentTool() const { return tool_; }

    MapView& View() { return view_; }
    const MapView& View() const { return view_; }
    // Draws the view afresh (the view or the layers shown changed).
    void Refresh();
    // Shows a change of the view by a zoom step: at once the last image scaled into the new
    // view, then, when the events waiting have been handled, the view drawn sharp.
    void StepView();
    // Whether the sharp drawing of a zoom step is still to come.
    bool SharpPending() const { return framed_; }
    // The night shade over every frame, for the Sun's place given; none without one.
    void SetNight(std::optional<SunOverhead> sun);
    const std::optional<SunOverhead>& Night() const { return night_; }
    // The image of the present view as the window shows it, night shade included.
    QImage CurrentImage();

Q_SIGNALS:
    void MouseMoved(QPoint position);
    void MousePressed(Qt::MouseButton button, QPoint position);
    // A press and release without a drag; right-clicks included.
    void Clicked(Qt::MouseButton button, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The wheel zooms at the pointer, a fifth in or a quarter out a notch.
    void wheelEvent(QWheelEvent* event) override;

private:
    // The map of the present view, drawn sharp (from the kept image when it still fits).
    const QImage& MapImage();
    void DrawSharp();

    enum class Drag { None, Pending, Rectangle, Panning };
    static constexpr int kDragThreshold = 4; // pixels; less is a click

    const WorldMapData* map_ = nullptr;
    std::function<MapContent(const MapView&)> choice_;
    MapView view_;
    MapImageCache cache_;
    Tool tool_ = Tool::Zoom;
    Drag drag_ = Drag::None;
    Qt::MouseButton dragButton_ = Qt::NoButton;
    QPoint pressAt_, dragAt_;
    MapView panStart_;
    std::optional<SunOverhead> night_;
    bool framed_ = false; // a zoom step's scaled frame is shown until the sharp drawing
    QTimer* sharp_ = nullptr;
};

} // namespace zentavo
