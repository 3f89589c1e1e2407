// Every text of every window stays readable under a light and under a dark palette: a contrast
// of at least 4.5:1 between each caption, label and button text and what lies behind it.
#include "every_window.h"
#include "options/readable_colour.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// A dark desktop theme's palette.
QPalette DarkPalette() {
    // Only the Active and Inactive groups are set, and Disabled keeps its defaults. That does not
    // matter here, because Unreadable skips disabled widgets.
    QPalette p;
    const QColor window(0x2B, 0x2B, 0x2B), base(0x1E, 0x1E, 0x1E), text(0xEE, 0xEE, 0xEE);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, window);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, QColor(0x35, 0x35, 0x35));
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
        p.setColor(group, QPalette::HighlightedText, Qt::black);
        p.setColor(group, QPalette::ToolTipBase, window);
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::PlaceholderText, QColor(0xA0, 0xA0, 0xA0));
        p.setColor(group, QPalette::Link, QColor(0x6C, 0xB4, 0xFF));
    }
    return p;
}

// What the text is drawn on: the widget's own background where it fills it, else the nearest
// parent's that does, else the window's.
QColor BackgroundOf(const QWidget* w) {
    // A button that paints a Button background is judged against the Button colour, not against
    // its parent's.
    if (qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QLabel*>(w) &&
        w->backgroundRole() == QPalette::Button)
        return w->palette().color(QPalette::Button);
    // The walk starts at the widget itself and stops at the first widget that fills its
    // background, or at the window, using the colour of its backgroundRole.
    for (const QWidget* up = w; up; up = up->parentWidget()) {
        if (up->autoFillBackground() || up->isWindow())
            return up->palette().color(up->backgroundRole());
    }
    return w->palette().color(QPalette::Window);
}

// Only labels, buttons and group boxes give text, and every other widget gives an empty string, so
// Unreadable passes over it.
QString TextOf(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(w))
        return group->title();
    return {};
}

// Each fault reads as "name "first 30 characters": #rrggbb on #rrggbb, 3.21:1".
QStringList Unreadable(QWidget* window) {
    QStringList faults;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Widgets of other windows, hidden or disabled widgets, and blank texts are skipped.
        if (w->window() != window || !w->isVisibleTo(window) || !w->isEnabled() ||
            TextOf(w).trimmed().isEmpty())
            continue;
        // The text colour comes from the widget's own foregroundRole in its own palette, so a
        // colour set on one widget is what gets checked.
        const QColor text = w->palette().color(w->foregroundRole());
        const QColor back = BackgroundOf(w);
        const double ratio = ContrastRatio(text, back);
        if (ratio < kReadableContrast)
            faults.append(QStringLiteral("%1 \"%2\": %3 on %4, %5:1")
                              .arg(w->objectName(), TextOf(w).left(30), text.name(), back.name())
                              .arg(ratio, 0, 'f', 2));
    }
    return faults;
}

class EveryWindowContrast : public ::testing::TestWithParam<WindowCase> {};

TEST_P(EveryWindowContrast, TextsReadUnderLightAndDarkPalettes) {
    // The light palette is taken before anything changes and is put back after each pass.
    const QPalette light = QApplication::palette();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark palette" : "light palette");
        QApplication::setPalette(dark ? DarkPalette() : light);
        {
            // The program is made after setPalette, so its windows pick up the chosen palette. The
            // inner block destroys them before the palette is restored.
            RunningProgram program;
            ASSERT_TRUE(program.loaded);
            QWidget* window = GetParam().make(program);
            ASSERT_NE(window, nullptr);
            window->show();
            QApplication::processEvents();
            const QStringList faults = Unreadable(window);
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        }
        QApplication::setPalette(light);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindowContrast, ::testing::ValuesIn(kEveryWindow),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace zentavo::test
