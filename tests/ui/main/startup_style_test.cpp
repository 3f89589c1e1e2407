// The start-up style is the application's own style except for the menu bar's overflow
// arrows, which it reads from the same pictures.
#include "ui/main/startup_style.h"

#include <QApplication>
#include <QIcon>
#include <QProxyStyle>
#include <QStyle>
#include <gtest/gtest.h>
#include <memory>

namespace zentavo {
namespace {

TEST(StartupStyle, SameStyleWithTheOverflowArrowsReadDirectly) {
    const std::unique_ptr<QStyle> style(MakeStartupStyle());
    ASSERT_NE(style, nullptr);
    QStyle* app = QApplication::style();
    const auto* proxy = qobject_cast<const QProxyStyle*>(style.get());
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->baseStyle()->name(), app->name());
    for (const QStyle::StandardPixmap arrow :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon ours = style->standardIcon(arrow);
        const QIcon theirs = app->standardIcon(arrow);
        ASSERT_FALSE(ours.isNull());
        EXPECT_EQ(ours.availableSizes(), theirs.availableSizes());
        const QSize size = theirs.availableSizes().value(0, QSize(16, 16));
        EXPECT_EQ(ours.pixmap(size).toImage(), theirs.pixmap(size).toImage());
    }
    // Every other picture and measure is the style's own.
    EXPECT_EQ(style->pixelMetric(QStyle::PM_MenuBarItemSpacing),
              app->pixelMetric(QStyle::PM_MenuBarItemSpacing));
    EXPECT_EQ(style->standardIcon(QStyle::SP_MessageBoxWarning).availableSizes(),
              app->standardIcon(QStyle::SP_MessageBoxWarning).availableSizes());
}

} // namespace
} // namespace zentavo
