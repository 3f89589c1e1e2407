/*
 * The world map window: a tool bar and red coordinate labels on top, a MapCanvas, and a bottom
 * grid for the country, distance, sunrise, check boxes and coordinate entry. The map is loaded on
 * the first ShowMap. Every activation that is not a return from a modal dialog runs Activate,
 * which centres on the city matching mapCityText and makes it the distance reference. Mouse moves
 * fill the labels through DescribePoint, and a right click near a city sends "country, city" to
 * mapSearchText and closes the window. Closing hides the window and saves its position in twips.
 * InstallWorldMap makes showWorldMap create the window once and show it.
 */
#include "ui/map/frm_map.h"

#include "clock/window_placement.h"
#include "core/numbers.h"
#include "core/program.h"
#include "core/text_file.h"
#include "map/map_pointer.h"
#include "ui/main/taskbar.h"
#include "ui/map/map_canvas.h"
#include "ui/msgbox/window_rules.h"
#include "ui/net/online_module.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace zentavo {

namespace {

constexpr double kPlaceZoom = 0.018; // the share of the full extent shown around a place

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The tool bar's pictures: a magnifier, a hand, minus and plus lenses, and a globe.
QIcon ToolIcon(const QString& key) {
    // Every icon is drawn in code on a transparent 24x24 pixmap. Keys other than Full Extent and
    // Pan get a magnifier: Zoom adds a square, Zoom Out a minus, and Zoom In a minus plus a
    // vertical bar.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 30, 30), 2));
    if (key == QLatin1String("Full Extent")) {
        p.setBrush(QColor(0, 255, 255));
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.drawLine(QPointF(3, 12), QPointF(21, 12));
        p.drawEllipse(QRectF(8, 3, 8, 18));
    } else if (key == QLatin1String("Pan")) {
        p.setBrush(QColor(250, 220, 180));
        p.drawRoundedRect(QRectF(5, 9, 14, 12), 4, 4);
        for (int f = 0; f < 4; ++f)
            p.drawLine(QPointF(7 + 3.5 * f, 10), QPointF(7 + 3.5 * f, 3 + (f == 0 || f == 3)));
    } else {
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(3, 3, 13, 13));
        p.drawLine(QPointF(14, 14), QPointF(21, 21));
        if (key != QLatin1String("Zoom"))
            p.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
        if (key == QLatin1String("Zoom In"))
            p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
        if (key == QLatin1String("Zoom"))
            p.drawRect(QRectF(6.5, 6.5, 6, 6));
    }
    return QIcon(pixmap);
}

} // namespace

FrmMap::FrmMap(Program& program, QWidget* parent, OnlineWindows* online)
    : QWidget(parent), program_(program), online_(online) {
    setObjectName(QStringLiteral("frmMap"));
    setWindowTitle(QStringLiteral("World Map"));
    // CustomizeWindowHint limits the frame to the listed buttons, so the window has maximise and
    // close but no minimise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    BuildToolbar();

    QFont coordinates(QStringLiteral("Comic Sans MS"));
    coordinates.setPointSizeF(9.75);
    coordinates.setBold(true);
    auto red = [&coordinates](QLabel* label) {
        label->setFont(coordinates);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
        label->setPalette(palette);
        label->setMinimumWidth(90);
    };
    auto* top = new QHBoxLayout;
    // Its own spacing, not the window's 2 pixels: a long country name would run into the
    // city's ("Svalbard and Jan MayenLongyearbyen").
    top->setSpacing(12);
    top->addWidget(Toolbar1);
    lblCountryNum = MakeLabel(this, "lblCountryNum", QStringLiteral("--"));
    lblCountry = MakeLabel(this, "lblCountry", QStringLiteral("--"));
    lblCity = MakeLabel(this, "lblCity", QStringLiteral("--"));
    lblLatitude = MakeLabel(this, "lblLatitude", QStringLiteral("Lat "));
    lblLongitude = MakeLabel(this, "lblLongitude", QStringLiteral("Lon "));
    red(lblLatitude);
    red(lblLongitude);
    Label2 = MakeLabel(this, "Label2", QStringLiteral("Pop"));
    lblPopulation = MakeLabel(this, "lblPopulation", QStringLiteral("--"));
    lblPopulation->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPopulation->setMinimumWidth(90);
    lblCountryNum->setMinimumWidth(30);
    lblCountry->setMinimumWidth(140);
    lblCity->setMinimumWidth(160);
    for (QWidget* w : {static_cast<QWidget*>(lblCountryNum), static_cast<QWidget*>(lblCountry),
                       static_cast<QWidget*>(lblCity), static_cast<QWidget*>(lblLatitude),
                       static_cast<QWidget*>(lblLongitude), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(lblPopulation)})
        top->addWidget(w);
    top->addStretch();
    outer->addLayout(top);

    Map1 = new MapCanvas(this);
    Map1->setObjectName(QStringLiteral("Map1"));
    // Both check boxes are read on each call, so their current state applies to every view the
    // canvas asks about.
    Map1->SetContentChoice([this](const MapView& view) {
        return ContentFor(view, chkCities->isChecked(), chkNames->isChecked());
    });
    outer->addWidget(Map1, 1);

    auto* bottom = new QGridLayout;
    bottom->setHorizontalSpacing(8);
    bottom->setVerticalSpacing(1);
    lbl_ID = MakeLabel(this, "lbl_ID", QStringLiteral("--"));
    lblTitle = MakeLabel(this, "lblTitle", QStringLiteral("--"));
    lblTitle->setMinimumWidth(200);
    lblDistance = MakeLabel(this, "lblDistance", QString());
    lblDistance->setMinimumWidth(260);
    lblSunrise = MakeLabel(this, "lblSunrise", QStringLiteral("---"));
    lblSunrise->setMinimumWidth(130);
    lblLat = MakeLabel(this, "lblLat", QStringLiteral("Lat"));
    txtLat = new QLineEdit(this);
    txtLat->setObjectName(QStringLiteral("txtLat"));
    txtLat->setMaximumWidth(80);
    lblLon = MakeLabel(this, "lblLon", QStringLiteral("Lon"));
    txtLon = new QLineEdit(this);
    txtLon->setObjectName(QStringLiteral("txtLon"));
    txtLon->setMaximumWidth(80);
    cmdShow = new QPushButton(QStringLiteral("&Show"), this);
    cmdShow->setObjectName(QStringLiteral("cmdShow"));
    chkCities = new QCheckBox(this);
    chkCities->setObjectName(QStringLiteral("chkCities"));
    chkCities->setChecked(true);
    lblCities = MakeLabel(this, "lblCities", QStringLiteral("Cities"));
    chkNames = new QCheckBox(this);
    chkNames->setObjectName(QStringLiteral("chkNames"));
    chkNames->setChecked(true);
    lblNames = MakeLabel(this, "lblNames", QStringLiteral("Names"));
    chkDayNight = new QCheckBox(this);
    chkDayNight->setObjectName(QStringLiteral("chkDayNight"));
    chkDayNight->setChecked(true);
    lblDayNight = MakeLabel(this, "lblDayNight", QStringLiteral("Day/night"));

    bottom->addWidget(lbl_ID, 0, 0);
    bottom->addWidget(lblTitle, 0, 1);
    bottom->addWidget(lblDistance, 1, 0, 1, 2);
    bottom->addWidget(chkCities, 0, 2);
    bottom->addWidget(lblCities, 0, 3);
    bottom->addWidget(chkNames, 1, 2);
    bottom->addWidget(lblNames, 1, 3);
    bottom->addWidget(chkDayNight, 2, 2);
    bottom->addWidget(lblDayNight, 2, 3);
    bottom->addWidget(lblSunrise, 0, 4, 2, 1);
    // The coordinates are one block beside the three check boxes: Tab reaches them after the
    // boxes.
    auto* coordinatesBlock = new QWidget(this);
    auto* coordinatesRow = new QHBoxLayout(coordinatesBlock);
    coordinatesRow->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : {static_cast<QWidget*>(lblLat), static_cast<QWidget*>(txtLat),
                       static_cast<QWidget*>(lblLon), static_cast<QWidget*>(txtLon),
                       static_cast<QWidget*>(cmdShow)})
        coordinatesRow->addWidget(w);
    bottom->addWidget(coordinatesBlock, 0, 5, 3, 1);
    SetTabOrder({chkCities, chkNames, chkDayNight, txtLat, txtLon, cmdShow});
    bottom->setColumnStretch(6, 1);
    outer->addLayout(bottom);

    connect(Map1, &MapCanvas::MouseMoved, this, &FrmMap::MouseMoved);
    connect(Map1, &MapCanvas::MousePressed, this,
            [this](Qt::MouseButton, QPoint at) { lastMouse_ = at; });
    connect(Map1, &MapCanvas::Clicked, this, &FrmMap::Clicked);
    connect(cmdShow, &QPushButton::clicked, this, &FrmMap::ShowClicked);
    connect(chkDayNight, &QCheckBox::toggled, this, [this] { UpdateNight(true); });
    // The program's clock tick redraws the night shade through this callback; the destructor
    // clears it.
    program_.mapClockTick = [this] { UpdateNight(); };
}

FrmMap::~FrmMap() {
    program_.mapClockTick = nullptr;
}

void FrmMap::UpdateNight(bool force) {
    if (!chkDayNight->isChecked()) {
        // -1 matches no minute, so the next call with the box checked redraws.
        nightMinute_ = -1;
        if (Map1->Night())
            Map1->SetNight(std::nullopt);
        return;
    }
    // A hidden window skips unforced ticks; forced calls come from activation and the check box.
    if (!isVisible() && !force)
        return;
    const GmtTime now = program_.clock->Now().utc;
    const qint64 minute = std::chrono::floor<std::chrono::minutes>(now).time_since_epoch().count();
    // At most one redraw per clock minute: two ticks 50 seconds apart within the same minute draw
    // once.
    if (!force && minute == nightMinute_)
        return;
    nightMinute_ = minute;
    Map1->SetNight(SunOverheadAt(now));
}

void FrmMap::BuildToolbar() {
    tools_ = new QActionGroup(this);
    // Only Zoom and Pan are checkable and exclusive; the other three are plain buttons.
    tools_->setExclusive(true);
    auto add = [this](const QString& key, const QString& tip, bool tool) {
        QAction* a = Toolbar1->addAction(ToolIcon(key), key);
        a->setObjectName(key);
        a->setToolTip(tip);
        if (tool) {
            a->setCheckable(true);
            tools_->addAction(a);
        }
        // The key is also the action's object name and text, and ToolbarClick dispatches on it.
        connect(a, &QAction::triggered, this, [this, key] { ToolbarClick(key); });
        return a;
    };
    add(QStringLiteral("Zoom"), QStringLiteral("Zoom (zoom in to rectangle you paint)"), true)
        ->setChecked(true);
    add(QStringLiteral("Pan"), QStringLiteral("Pan (move map around)"), true);
    Toolbar1->addSeparator();
    add(QStringLiteral("Zoom Out"),
        QStringLiteral("Zoom out a little further away from centre of map"), false);
    add(QStringLiteral("Zoom In"),
        QStringLiteral("Zoom in to get a little closer to centre of map"), false);
    add(QStringLiteral("Full Extent"), QStringLiteral("Resize to see whole map"), false);
}

bool FrmMap::Load() {
    // The wait cursor covers placement and loading, and is restored before any message is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Settings store the position in twips.
    PlaceOnScreen(this, QPoint(PixelsFromTwips(program_.settings.mapLeft),
                               PixelsFromTwips(program_.settings.mapTop)));
    QString message;
    const bool ok = LoadWorldMap(program_, map_, message);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        program_.messages->Inform(message);
        return false;
    }
    // A layer that lost shapes is said once, as the map opens with what it has.
    if (!message.isEmpty())
        program_.messages->Inform(message);
    // The canvas gets the map only after a successful load; map_ is a member, so it lives as long
    // as the window.
    Map1->SetMap(&map_);
    loaded_ = true;
    return true;
}

bool FrmMap::ShowMap() {
    // A failed load leaves loaded_ false, so the next ShowMap tries again.
    if (!loaded_ && !Load())
        return false;
    program_.mapOpen = true;
    // The map has no entry of its own in the taskbar (only an X11 desktop offers the choice).
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        SetSkipTaskbar(this, true);
    showMaximized();
    raise();
    activateWindow();
    Activate();
    return true;
}

void FrmMap::Activate() {
    program_.mapOpen = true;
    UpdateNight(true);
    // Each activation checks Cities and Names again and drops the old reference point.
    chkCities->setChecked(true);
    chkNames->setChecked(true);
    reference_.reset();
    const int found = FindCityForPlace(map_.cities, program_.mapCityText);
    if (found >= 0) {
        const QPointF point = map_.cities.cities[static_cast<size_t>(found)].pos;
        MapView& view = Map1->View();
        view.SetPixels(Map1->size());
        // Zooms in only when more than half the full width is visible, and a closer view keeps its
        // zoom. With a full width of 360, a visible 200 zooms to the place share, while a visible
        // 100 only re-centres.
        if (view.VisibleExtent().width() > view.FullExtent().width() / 2)
            view.SetExtent(MapView::Scaled(view.FullExtent(), kPlaceZoom));
        view.CenterAt(point);
        // DescribePoint measures its distances from this point.
        reference_ = point;
        Map1->Refresh();
    }
    Map1->setFocus();
}

void FrmMap::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // Coming back from a message box or the print dialog is no new activation: the view the
    // user zoomed to stays.
    if (!isActiveWindow()) {
        // Leaving while a modal widget exists marks the next activation as a return from that
        // dialog.
        awayInDialog_ = QApplication::activeModalWidget() != nullptr;
    } else {
        // A return from a dialog keeps the user's view, and before the map is loaded there is
        // nothing to centre.
        if (loaded_ && !awayInDialog_)
            Activate();
        awayInDialog_ = false;
    }
}

void FrmMap::CloseMap() {
    // The position is saved in twips before hiding; the window object stays alive for the next
    // ShowMap.
    program_.settings.mapTop = TwipsFromPixels(pos().y());
    program_.settings.mapLeft = TwipsFromPixels(pos().x());
    program_.mapOpen = false;
    hide();
}

void FrmMap::closeEvent(QCloseEvent* event) {
    CloseMap();
    event->accept();
}

void FrmMap::SetVisibleExtent(const QRectF& extent) {
    Map1->View().SetPixels(Map1->size());
    Map1->View().SetExtent(extent);
    Map1->StepView();
}

void FrmMap::ToolbarClick(const QString& key) {
    const MapView& view = Map1->View();
    const QRectF visible = view.VisibleExtent();
    const QRectF full = view.FullExtent();
    if (key == QLatin1String("Zoom")) {
        Map1->SetTool(MapCanvas::Tool::Zoom);
    } else if (key == QLatin1String("Pan")) {
        Map1->SetTool(MapCanvas::Tool::Pan);
    } else if (key == QLatin1String("Full Extent")) {
        // Full Extent and Zoom Out do nothing when the view already shows the full width.
        if (!view.AtFullWidth())
            SetVisibleExtent(full);
    } else if (key == QLatin1String("Zoom In")) {
        // Zoom In scales the visible extent by 0.66.
        SetVisibleExtent(MapView::Scaled(visible, 0.66));
    } else if (key == QLatin1String("Zoom Out")) {
        if (!view.AtFullWidth())
            SetVisibleExtent(visible.height() < full.height() / 2 ? MapView::Scaled(visible, 1.5)
                                                                  : full);
    }
}

void FrmMap::MouseMoved(QPoint position) {
    // Stored before the loaded check, so the F-keys always use the latest pointer position.
    lastMouse_ = position;
    if (!loaded_)
        return;
    const MapView& view = Map1->View();
    const PointerInfo info =
        DescribePoint(program_, map_, view.ToMap(QPointF(position)), view.VisibleExtent().width(),
                      program_.mapCityText, reference_);
    lblLatitude->setText(info.latitude);
    lblLongitude->setText(info.longitude);
    lblCountryNum->setText(info.countryNum);
    lblCountry->setText(info.country);
    lblCity->setText(info.city);
    lblPopulation->setText(info.pop);
    QString sun = info.sun;
    // The sun text uses carriage returns as line breaks, and QLabel needs newlines.
    lblSunrise->setText(sun.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // The distance label changes only while there is a reference city text; otherwise it keeps its
    // earlier text.
    if (!program_.mapCityText.isEmpty())
        lblDistance->setText(info.distance);
}

void FrmMap::Clicked(Qt::MouseButton button, QPoint position) {
    lastMouse_ = position;
    // Only a right click on a loaded map picks a city.
    if (button != Qt::RightButton || !loaded_)
        return;
    const MapView& view = Map1->View();
    const int found = CityNear(map_, view.ToMap(QPointF(position)), view.VisibleExtent().width());
    // A negative index means no city was near the pointer.
    if (found < 0)
        return;
    const MapCity& c = map_.cities.cities[static_cast<size_t>(found)];
    // A city named Oslo in Norway gives "Norway, Oslo".
    program_.mapSearchText = c.country + QStringLiteral(", ") + c.name;
    CloseMap();
}

void FrmMap::IdentifyCountry() {
    lblTitle->setText(QStringLiteral("Searching ..."));
    // Repainting at once makes "Searching ..." visible during the search, which runs
    // synchronously.
    lblTitle->repaint();
    // Uses the last position seen from a mouse move, press or click.
    const int found = CountryAt(map_.country, Map1->View().ToMap(QPointF(lastMouse_)));
    if (found < 0) {
        lbl_ID->setText(QStringLiteral("--"));
        lblTitle->setText(QStringLiteral("--"));
    } else {
        const MapCountry& c = map_.country.countries[static_cast<size_t>(found)];
        lbl_ID->setText(c.id);
        lblTitle->setText(c.name);
    }
}

bool FrmMap::ExportMap() {
    // Message boxes raised while this scope is alive belong to the map window.
    const MessageOwnerScope scope(*program_.messages, this);
    program_.messages->Inform(QStringLiteral("Exporting the map to file ThisMap.bmp!"));
    const QString path = program_.PathOf(QStringLiteral("ThisMap.bmp"));
    // Converted to RGB888 so the BMP has no alpha. It is encoded in memory, then WriteBytes writes
    // it and gives a reason on failure.
    const QImage image = Map1->CurrentImage().convertToFormat(QImage::Format_RGB888);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    QString reason;
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP") ||
        !WriteBytes(path, bmp, nullptr, &reason)) {
        program_.messages->Inform(QStringLiteral("The map could not be written to ") + path +
                                  (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason));
        return false;
    }
    return true;
}

void FrmMap::keyPressEvent(QKeyEvent* event) {
    // The map's boxes belong to the map: over the main window they would bring it in front.
    const MessageOwnerScope scope(*program_.messages, this);
    const int key = event->key();
    // Any key from F2 to F10 identifies the country under the pointer, since these key codes are
    // consecutive in Qt.
    if (key >= Qt::Key_F2 && key <= Qt::Key_F10) {
        IdentifyCountry();
    } else if (key == Qt::Key_F11) {
        ExportMap();
    } else if (key == Qt::Key_F12) {
        program_.messages->Inform(QStringLiteral("Printing the map!"));
        // The printing message is shown even when no online windows were given and nothing prints.
        if (online_)
            online_->AskAndPrintMap(*this, program_);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void FrmMap::ShowClicked() {
    const MessageOwnerScope scope(*program_.messages, this);
    // Only latitude is required; longitude goes to LeadingNumber as it stands.
    if (txtLat->text().isEmpty()) {
        program_.messages->Inform(QStringLiteral("Latitude was not filled out, please verify"));
        txtLat->setFocus();
        return;
    }
    const float lat = static_cast<float>(LeadingNumber(txtLat->text()));
    const float lon = static_cast<float>(LeadingNumber(txtLon->text()));
    MapView& view = Map1->View();
    view.SetPixels(Map1->size());
    // Always zooms to the place share of the full extent, then centres with longitude as x and
    // latitude as y.
    view.SetExtent(MapView::Scaled(view.FullExtent(), kPlaceZoom));
    view.CenterAt(QPointF(lon, lat));
    Map1->Refresh();
}

void InstallWorldMap(Program& program, QWidget* owner, OnlineWindows* online) {
    QPointer<FrmMap> window;
    // The QPointer is captured by value in a mutable lambda, so it persists between calls. It
    // becomes null if the window is deleted, and then a new window is made.
    program.showWorldMap = [&program, owner, online, window]() mutable {
        if (!window)
            window = new FrmMap(program, owner, online);
        window->ShowMap();
    };
}

} // namespace zentavo
