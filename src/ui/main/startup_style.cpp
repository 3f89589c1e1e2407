/*
 * A proxy style around a fresh instance of the application's current style that changes only the
 * tool bar extension icons. It reads them from Qt's built-in common-style resource images with the
 * PNG reader fixed, and falls back to the base style's icon when no file loads. MakeStartupStyle
 * builds the proxy and InstallStartupStyle makes it the application style.
 */
#include "ui/main/startup_style.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <initializer_list>

namespace zentavo {

namespace {

class StartupStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton ||
            which == SP_ToolBarVerticalExtensionButton) {
            // Takes the direction from the option when there is one, else from the application.
            // Only the horizontal arrow has a right-to-left file set.
            const bool rtl = option ? option->direction == Qt::RightToLeft
                                    : QGuiApplication::isRightToLeft();
            const QIcon icon = which == SP_ToolBarHorizontalExtensionButton
                                   ? FromFiles(rtl ? u"toolbar-ext-h-rtl-" : u"toolbar-ext-h-",
                                               {8, 16, 32})
                                   : FromFiles(u"toolbar-ext-v-", {5, 10, 20});
            // When none of the files could be read, the base style supplies its own icon.
            if (!icon.isNull())
                return icon;
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }

private:
    // Builds one icon from several sizes of the same picture, skipping any size that cannot be
    // read. For example, "toolbar-ext-h-" with {8, 16, 32} where only the 16 file exists gives an
    // icon with one pixmap.
    static QIcon FromFiles(QStringView stem, std::initializer_list<int> sizes) {
        QIcon icon;
        for (const int size : sizes) {
            QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/") +
                                    stem.toString() + QString::number(size) + QStringLiteral(".png"),
                                "png");
            // With detection off, the reader stays on the png handler it was given instead of
            // asking the other format handlers.
            reader.setAutoDetectImageFormat(false);
            const QImage image = reader.read();
            if (!image.isNull())
                icon.addPixmap(QPixmap::fromImage(image));
        }
        return icon;
    }
};

} // namespace

QStyle* MakeStartupStyle() {
    // A second instance of the style the application would use, which the proxy owns.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    // The factory returns null for a style name it cannot make; otherwise the proxy takes
    // ownership of base.
    return base ? new StartupStyle(base) : nullptr;
}

void InstallStartupStyle() {
    // When no proxy could be made, the application keeps the style it already has.
    if (QStyle* style = MakeStartupStyle())
        QApplication::setStyle(style);
}

} // namespace zentavo
