// The main window of a returning user, with the Options dialog opened from its menu.
#pragma once

#include "support/main_fixture.h"
#include "support/modal_helper.h"
#include "ui/main/frm_time_zone.h"
#include "ui/options/frm_options.h"

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace zentavo {
inline void PrintTo(const FontSetting& f, std::ostream* os) {
    *os << '{' << f.name.toStdString() << ", " << f.size << (f.bold ? ", bold" : "")
        << (f.italic ? ", italic" : "") << '}';
}
} // namespace zentavo

namespace zentavo::test {

struct OptionsWindow {
    MainFixture f;
    std::unique_ptr<FrmTimeZone> window;

    // Starts the main window with the nine places of the fixture and the extra settings.
    void Start(const QStringList& extra = {}) {
        f.Write(QStringLiteral("TIMEZONE.INI"),
                QStringList{QStringLiteral("MyLocal=Copenhagen"),
                            QStringLiteral("Local1=Australia, Sydney"),
                            QStringLiteral("FirstTime=0")} +
                    extra);
        window = std::make_unique<FrmTimeZone>(f.program);
        ASSERT_TRUE(window->Load());
    }

    // Opens the dialog the way the menu does.
    FrmOptions* Open() {
        window->mnuOptions->trigger();
        auto* options = window->findChild<FrmOptions*>(QStringLiteral("frmOptions"));
        EXPECT_NE(options, nullptr);
        return options;
    }

    template <class W> static W* Find(QWidget* in, const QString& name) {
        W* w = in->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Clicks a control as the user does: its tab comes to the front first.
    static void Click(QWidget* w) {
        for (QWidget* page = w; page; page = page->parentWidget())
            if (auto* tabs = page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr;
                tabs && qobject_cast<QTabWidget*>(tabs) &&
                qobject_cast<QTabWidget*>(tabs)->indexOf(page) >= 0)
                qobject_cast<QTabWidget*>(tabs)->setCurrentWidget(page);
        // The page is laid out before the click lands; timers (a waiting answer to a
        // picker) stay for the event loop the click opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Near the left edge: a check or option button answers only on its mark and caption.
        QTest::mouseClick(w, Qt::LeftButton, {},
                          QPoint(std::min(8, w->width() / 2), w->height() / 2));
    }
    // Replaces the text of a box as the user types it.
    static void Type(QWidget* box, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(box);
        if (!edit)
            edit = box->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }
};

struct OptionsTest : ::testing::Test, OptionsWindow {};

} // namespace zentavo::test
