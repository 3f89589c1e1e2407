// The World Map window: country outlines and city points, the city under the mouse with its
// sunrise, sunset and distance, zoom and pan, countries by function key, export and print.
// Keys: + and - zoom, the arrows pan, Home shows the whole map, Esc closes it; F2 to F10 name
// the country, F11 exports, F12 prints. Made on first opening and then hidden and shown, so
// the layers are read once.
#pragma once

#include "map/world_map.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QAction;
class QActionGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QToolBar;

namespace zentavo {

class MapCanvas;
class Program;

class FrmMap : public QWidget {
    Q_OBJECT
public:
    explicit FrmMap(Program& program, QWidget* parent = nullptr);
    ~FrmMap() override;

    // Reads the layers on the first call, then shows the window maximised and centres it on
    // the place of the map text. False (the message shown) when the layers cannot be read;
    // the next opening tries again.
    bool ShowMap();
    // What the window does each time it becomes active.
    void Activate();
    // Hides the window as its close box does, keeping its position.
    void CloseMap();

    // The mouse over the map at a position of Map1, as a move of the mouse reports it.
    void MouseMoved(QPoint position);
    // The country under the last mouse position (F2 to F10).
    void IdentifyCountry();
    // F11: the map as ThisMap.bmp in the program folder. False after a message.
    bool ExportMap();
    // Prints the present view on the printer, fitted to the page.
    void PrintMap(QPrinter& printer);
    // The night shade for the present time, when Day/night is ticked; the main window's
    // tick calls it every second, and it draws anew when the minute has changed.
    void UpdateNight(bool force = false);
    // A tool bar button by its key.
    void ToolbarClick(const QString& key);

    const WorldMapData& Data() const { return map_; }
    // The place the map was opened for (longitude, latitude), when the map has it.
    std::optional<QPointF> Reference() const { return reference_; }

    QToolBar* Toolbar1;
    MapCanvas* Map1;
    QLabel* lblCountryNum;
    QLabel* lblCountry;
    QLabel* lblCity;
    QLabel* lblLatitude;
    QLabel* lblLongitude;
    QLabel* Label2;
    QLabel* lblPopulation;
    QLabel* lbl_ID;
    QLabel* lblTitle;
    QLabel* lblDistance;
    QLabel* lblSunrise;
    QLabel* lblLat;
    QLineEdit* txtLat;
    QLabel* lblLon;
    QLineEdit* txtLon;
    QPushButton* cmdShow;
    QCheckBox* chkCities;
    QLabel* lblCities;
    QCheckBox* chkNames;
    QLabel* lblNames;
    QCheckBox* chkDayNight;
    QLabel* lblDayNight;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Load();
    void BuildToolbar();
    void Clicked(Qt::MouseButton button, QPoint position);
    void ShowClicked();
    void SetVisibleExtent(const QRectF& extent);
    // Gives the keyboard back to the map after a box of its own.
    void ReturnToMap();
    // Moves the view an eighth of the window east (1) or west (-1), north (1) or south (-1).
    void PanStep(int east, int north);

    Program& program_;
    WorldMapData map_;
    bool loaded_ = false;
    std::optional<QPointF> reference_;
    QPoint lastMouse_;
    bool awayInDialog_ = false;
    QActionGroup* tools_ = nullptr;
    qint64 nightMinute_ = -1; // the minute the shade was drawn for
};

// Makes the main window's World Map item and the map icons open the map: the window is made
// at its first opening, as a child of the owner.
void InstallWorldMap(Program& program, QWidget* owner);

} // namespace zentavo
