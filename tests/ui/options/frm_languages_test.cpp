// Choose Language for Weekday/Month, opened from the Options dialog, filling its boxes.
#include "options_fixture.h"
#include "ui/options/frm_languages.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zentavo::test {
namespace {

struct LanguagesTest : OptionsTest {
    FrmOptions* options = nullptr;
    FrmLanguages* languages = nullptr;

    void OpenBoth() {
        // Starts over the main window, opens Options, and from it opens the languages window,
        // keeping pointers to both.
        Start();
        options = Open();
        ASSERT_NE(options, nullptr);
        Click(options->cmdGetWeekLiterals);
        // The languages window is a child of Options found by its object name, which lets a test
        // see that closing Options destroys it.
        languages = options->findChild<FrmLanguages*>(QStringLiteral("frmLanguages"));
        ASSERT_NE(languages, nullptr);
    }
    // Selects the entry of a language by its number.
    void Select(int number) {
        QListWidget* list = languages->lstLanguages;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toInt() == number) {
                list->setCurrentRow(i);
                return;
            }
        FAIL() << "no language " << number;
    }
    QString Box(const char* name) const {
        // Reads an Options text box by its object name. What Paste put there shows here before
        // anything is saved.
        return Find<QLineEdit>(options, QString::fromLatin1(name))->text();
    }
};

TEST_F(LanguagesTest, ListsTheLanguagesSorted) {
    OpenBoth();
    EXPECT_TRUE(languages->isVisible());
    EXPECT_EQ(languages->windowTitle(), QStringLiteral("Choose Language for Weekday/Month"));
    EXPECT_EQ(languages->lblLanguages->text(),
              QStringLiteral("Installed Languages to choose from:"));
    EXPECT_EQ(languages->cmdPaste->text(), QStringLiteral("&Paste"));
    EXPECT_EQ(languages->cmdSave->text(), QStringLiteral("&Save"));
    EXPECT_EQ(languages->cmdCancel->text(), QStringLiteral("&Cancel"));
    QListWidget* list = languages->lstLanguages;
    EXPECT_GE(list->count(), 100);
    // The usable languages first, in order; then, marked, those Paste must refuse.
    QStringList usable, marked;
    const QString mark = QStringLiteral("  (names need characters TIMEZONE.INI cannot hold)");
    for (int i = 0; i < list->count(); ++i) {
        const QString text = list->item(i)->text();
        // Once a marked entry has been seen, any unmarked entry after it fails the test, so all
        // usable entries come first.
        if (text.endsWith(mark))
            marked.append(text.chopped(mark.size()));
        else
            EXPECT_TRUE(marked.isEmpty()) << text.toStdString() << " after a marked language";
        if (!text.endsWith(mark))
            usable.append(text);
    }
    // Each group is checked on its own to be in sorted order.
    for (QStringList* part : {&usable, &marked}) {
        QStringList sorted = *part;
        sorted.sort();
        EXPECT_EQ(*part, sorted);
    }
    EXPECT_TRUE(usable.contains(QStringLiteral("Danish (Denmark)  (1030)")));
    EXPECT_TRUE(marked.contains(QStringLiteral("Japanese (Japan)  (1041)")));
    EXPECT_FALSE(marked.isEmpty());
    // Wide enough for its caption and for its longest entry.
    EXPECT_GT(languages->width(),
              languages->fontMetrics().horizontalAdvance(languages->windowTitle()));
    // The list's viewport is at least as wide as its widest entry, so no entry is cut off.
    EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));

    // One copy at a time.
    Click(options->cmdGetWeekLiterals);
    EXPECT_EQ(options->findChildren<FrmLanguages*>().size(), 1);
}

TEST_F(LanguagesTest, PasteFillsTheBoxesUntilTheOptionsAreSaved) {
    OpenBoth();
    Click(languages->cmdPaste); // nothing selected: nothing happens
    EXPECT_EQ(Box("txtMonday"), QStringLiteral("Monday"));

    // Paste fills the Options boxes only; the settings keep Monday until Options is saved.
    Select(1030);
    Click(languages->cmdPaste);
    EXPECT_EQ(Box("txtMonday"), QStringLiteral("mandag"));
    EXPECT_EQ(Box("txtSunday"), QStringLiteral("søndag"));
    EXPECT_EQ(Box("txtMay1"), QStringLiteral("maj"));
    EXPECT_EQ(Box("txtMarch"), QStringLiteral("marts"));
    EXPECT_EQ(f.program.settings.weekdayLong[0], QStringLiteral("Monday"));

    // Each Paste replaces the previous one in every box.
    Select(1031);
    Click(languages->cmdPaste);
    EXPECT_EQ(Box("txtMonday"), QStringLiteral("Montag"));
    EXPECT_EQ(Box("txtMarch"), QStringLiteral("März"));

    Select(1036);
    Click(languages->cmdPaste);
    EXPECT_EQ(Box("txtMonday"), QStringLiteral("lundi"));
    EXPECT_EQ(Box("txtJan"), QStringLiteral("janv."));

    // Save in the languages window only hides it. The French names reach the settings and the main
    // window's rows with Options' Save.
    Click(languages->cmdSave);
    EXPECT_FALSE(languages->isVisible());
    Click(options->cmdSave);
    EXPECT_EQ(f.program.settings.weekdayLong[0], QStringLiteral("lundi"));
    EXPECT_EQ(f.program.settings.monthShort[0], QStringLiteral("janv."));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblTime(0)"))->text(),
              QStringLiteral("14.30.00 on mardi 1. juillet 2025"));
}

TEST_F(LanguagesTest, JapaneseIsRefusedAndChangesNoBox) {
    OpenBoth();
    Select(1041);
    Click(languages->cmdPaste);
    ASSERT_EQ(f.messages.informed.size(), 1);
    EXPECT_TRUE(f.messages.informed.front().startsWith(
        QStringLiteral("The weekday and month names of Japanese (Japan)  (1041) have")));
    EXPECT_EQ(Box("txtMonday"), QStringLiteral("Monday"));
    EXPECT_EQ(Box("txtJan"), QStringLiteral("Jan"));
}

TEST_F(LanguagesTest, CancelGivesTheSettingsBack) {
    OpenBoth();
    // The name typed before Paste is given back too. Cancel restores the boxes from the settings,
    // not from their state just before Paste.
    Find<QLineEdit>(options, QStringLiteral("txtTue"))->setText(QStringLiteral("typed"));
    Select(1030);
    Click(languages->cmdPaste);
    Click(languages->cmdCancel);
    EXPECT_EQ(Box("txtMonday"), QStringLiteral("Monday"));
    EXPECT_EQ(Box("txtTue"), QStringLiteral("Tue"));
}

TEST_F(LanguagesTest, ClosesWithTheOptionsDialog) {
    OpenBoth();
    // The QPointer turns null when the languages window is destroyed along with Options.
    QPointer<FrmLanguages> open = languages;
    Click(options->cmdCancel);
    EXPECT_TRUE(open.isNull());
}

} // namespace
} // namespace zentavo::test
