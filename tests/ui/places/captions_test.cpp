// What the three place windows say and which title-bar buttons they carry, as a table:
// captions are the program's own words, and a window manager draws only the buttons the
// flags ask for.
#include "support/places_fixture.h"

#include "ui/places/frm_search.h"
#include "ui/places/frm_select_zone.h"
#include "ui/places/frm_show.h"

#include <QAbstractButton>
#include <QLabel>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

struct Caption {
    const char* name;
    const char* text;
};

QString CaptionOf(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    return w->windowTitle();
}

void ExpectCaptions(const QWidget& window, std::initializer_list<Caption> captions) {
    for (const Caption& c : captions) {
        SCOPED_TRACE(c.name);
        const auto* w = window.findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(CaptionOf(w), QString::fromUtf8(c.text));
    }
}

struct Buttons {
    bool close, minimise, maximise;
};

void ExpectTitleBar(const QWidget& window, Buttons expected) {
    const Qt::WindowFlags f = window.windowFlags();
    // Without this hint window managers ignore the others and draw every button.
    EXPECT_TRUE(f.testFlag(Qt::CustomizeWindowHint));
    EXPECT_EQ(f.testFlag(Qt::WindowCloseButtonHint), expected.close);
    EXPECT_EQ(f.testFlag(Qt::WindowMinimizeButtonHint), expected.minimise);
    EXPECT_EQ(f.testFlag(Qt::WindowMaximizeButtonHint), expected.maximise);
    // Owned by the main window, so kept out of the task bar.
    EXPECT_NE(window.parentWidget(), nullptr);
}

TEST(PlaceWindows, CaptionsAndTitleBars) {
    PlacesProgram t;
    QWidget owner;
    {
        FrmSelectZone w(t.program, &owner);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Select City"));
        ExpectCaptions(w, {{"lblTitle", "Select City"},
                           {"cmdInformation", "&Info"},
                           {"cmdSelect", "&Select"},
                           {"cmdCancel", "&Cancel"}});
        ExpectTitleBar(w, {true, false, false});
    }
    {
        FrmSearch w(t.program, &owner);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Search City"));
        ExpectCaptions(w, {{"lblSearchTimezone", "Search City"},
                           {"lblAccents", "Search acc&ents"},
                           {"lblChkUse", "&Use all cities"},
                           {"lblSearchText", "Search text"},
                           {"cmdSearch", "Se&arch"},
                           {"cmdInformation", "&Info"},
                           {"cmdSelect", "&Select"},
                           {"cmdCancel", "&Cancel"},
                           {"lblSelect", "Select"},
                           {"lblForEntry", "instead of"}});
        ExpectTitleBar(w, {true, false, false});
    }
    {
        FrmShow w(t.program, &owner);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Time Zone Information"));
        ExpectCaptions(w, {{"cmdOK", "&OK"}});
        // A tool window without a control box: no button at all.
        ExpectTitleBar(w, {false, false, false});
    }
}

} // namespace
} // namespace zentavo::test
