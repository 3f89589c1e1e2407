// The Options dialog driven by its controls' names, over the real main window.
#include "clock/update_files.h"
#include "options_fixture.h"
#include "settings/settings_file.h"
#include "ui/msgbox/control_names.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>

namespace zentavo::test {
namespace {

// Answers the colour picker with a colour, or cancels it when the colour is invalid.
void AnswerColour(const QColor& colour) {
    WhenModal([colour](QDialog* dialog) {
        auto* picker = qobject_cast<QColorDialog*>(dialog);
        ASSERT_NE(picker, nullptr);
        if (!colour.isValid())
            return; // left open: WhenModal cancels it
        // setCurrentColor before accept makes the picker return that colour.
        picker->setCurrentColor(colour);
        picker->accept();
    });
}

// Answers the font picker: OK on what it shows, or on the font given.
void AnswerFont(std::optional<QFont> font) {
    WhenModal([font](QDialog* dialog) {
        auto* picker = qobject_cast<QFontDialog*>(dialog);
        ASSERT_NE(picker, nullptr);
        // With no font given, OK returns the font the picker opened with.
        if (font)
            picker->setCurrentFont(*font);
        picker->accept();
    });
}

TEST_F(OptionsTest, OpensOnTheNamesTabWithEveryControl) {
    Start();
    FrmOptions* o = Open();
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->isVisible());
    EXPECT_FALSE(o->isModal());
    EXPECT_EQ(o->windowTitle(), QStringLiteral("Options"));
    EXPECT_FALSE(o->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // The dialog opens on the Weekday/Month tab, index kLiteralsTab, rather than on the first tab.
    EXPECT_EQ(o->optionsTab->currentIndex(), FrmOptions::kLiteralsTab);
    const QStringList tabs{"General", "Color/Font", "Weekday/Month display", "Date display"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(o->optionsTab->tabText(i), tabs.at(i));

    const std::pair<const char*, const char*> captions[] = {
        {"cmdSave", "&Save"},
        {"cmdCancel", "&Cancel"},
        {"optShowCountryFlag", "Show country flag"},
        {"optShowStateFlag", "Show State flag (or local flag)"},
        {"cmdCityBack", "City Background"},
        {"cmdCityFore", "City Text"},
        {"cmdCityFont", "City Font"},
        {"cmdTimeBack", "Time Background"},
        {"cmdTimeFore", "Time Text"},
        {"cmdTimeFont", "Time Font"},
        {"optSunday", "Sunday"},
        {"optMonday", "Monday"},
        {"cmdGetWeekLiterals", "Get &Windows literals"},
        {"cmdHint2", "H&int"},
        {"optAMPM", "AM/PM"},
        {"optampmx", "am/pm"},
        {"optAP", "a/p"},
        {"opt24hr", "24 hour"},
        {"cmdHint", "&Hint"},
    };
    // Each button's caption is checked by object name, with & marking its keyboard shortcut.
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(Find<QAbstractButton>(o, QString::fromLatin1(name))->text(),
                  QString::fromLatin1(caption));
    EXPECT_EQ(Find<QGroupBox>(o, QStringLiteral("Frame2"))->title(),
              QStringLiteral("Flag Use in Main Window"));
    EXPECT_EQ(Find<QGroupBox>(o, QStringLiteral("frmFirstDayWeek"))->title(),
              QStringLiteral("First day of week"));
    EXPECT_EQ(Find<QGroupBox>(o, QStringLiteral("Frame1"))->title(), QStringLiteral("Hour format"));
    // The automatic check's caption depends on the program, so it is compared with
    // AutomaticCheckCaption.
    EXPECT_EQ(o->chkUseAutomaticDownload->text(), AutomaticCheckCaption(f.program));
    EXPECT_EQ(o->lblShowTimeTitle->text(), QStringLiteral("Current time based on your format:"));
    // The example result is a fixed text, not the present time.
    EXPECT_EQ(Find<QLabel>(o, QStringLiteral("lblExampleResult"))->text(),
              QStringLiteral("4:17:33p -0600 (CST) hours on Tuesday 11. December 2001"));
    EXPECT_EQ(Find<QLabel>(o, Indexed("lblTokenMeaning", 11))->text(),
              QStringLiteral("Delimited text is not formatted"));

    // The settings as they stand: defaults of a returning user.
    EXPECT_EQ(Find<QLineEdit>(o, QStringLiteral("txtMay"))->text(), QStringLiteral("May"));
    EXPECT_EQ(Find<QLineEdit>(o, QStringLiteral("txtMay1"))->text(), QStringLiteral("May"));
    EXPECT_EQ(Find<QLineEdit>(o, QStringLiteral("txtSunday"))->text(), QStringLiteral("Sunday"));
    EXPECT_EQ(o->cmbCurrentFormat->count(), 10);
    EXPECT_EQ(o->cmbCurrentFormat->currentText(), QStringLiteral("h.mm.ss on WWWW D. MMMM YYYY"));
    EXPECT_EQ(o->cmbCurrentFormat->itemText(9), QStringLiteral("YYYY-MM-DD h:mm:ss"));
    EXPECT_TRUE(o->opt24hr->isChecked());
    EXPECT_TRUE(o->optMonday->isChecked());
    EXPECT_TRUE(o->optShowCountryFlag->isChecked());
    EXPECT_TRUE(o->chkUseAutomaticDownload->isChecked());
    // The city background 0x48 0xFF 0x76 is the stored 7798600 (0x76FF48), with red in the low
    // byte.
    EXPECT_EQ(o->picCityBack->palette().color(QPalette::Window), QColor(0x48, 0xFF, 0x76));
    EXPECT_EQ(o->txtCitySample->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(o->txtCitySample->text(), QStringLiteral("Sample Text"));
    EXPECT_TRUE(o->txtCitySample->isReadOnly());
    EXPECT_EQ(o->txtTimeSample->font().pointSizeF(), 9.0);

    // The sample shows the present time at entry 1.
    EXPECT_EQ(o->lblShowTime->text(), QStringLiteral("14.30.00 on Tuesday 1. July 2025"));

    // One dialog at a time.
    window->mnuOptions->trigger();
    EXPECT_EQ(window->findChildren<FrmOptions*>().size(), 1);
}

TEST_F(OptionsTest, HintsAndTheDateTabRefreshesTheSample) {
    Start();
    FrmOptions* o = Open();
    Click(o->cmdHint2);
    ASSERT_EQ(f.messages.informed.size(), 1);
    EXPECT_TRUE(f.messages.informed.back().startsWith(
        QStringLiteral("The Weekday and Month literals are used in Zentavo when displaying")));
    Click(o->cmdHint);
    ASSERT_EQ(f.messages.informed.size(), 2);
    EXPECT_TRUE(f.messages.informed.back().contains(
        QStringLiteral("which day a certain time belongs to.\r\rPlease note that")));

    // The clock moves on 65 s, to 14:31:05.
    f.clock.Set(MakeLocal(2025, 7, 1, 14, 31, 5), MakeGmt(2025, 7, 1, 12, 31, 5));
    o->optionsTab->setCurrentIndex(FrmOptions::kGeneralTab);
    // Switching to General leaves the sample as it was; only switching to the Date tab refreshes
    // it.
    EXPECT_EQ(o->lblShowTime->text(), QStringLiteral("14.30.00 on Tuesday 1. July 2025"));
    o->optionsTab->setCurrentIndex(FrmOptions::kDateTab);
    EXPECT_EQ(o->lblShowTime->text(), QStringLiteral("14.31.05 on Tuesday 1. July 2025"));
}

// The edge cases, each on a fresh main window.
struct EdgeCase {
    // name becomes the SCOPED_TRACE label, settings holds the lines Start writes, and run is the
    // case's body with the opened dialog.
    const char* name;
    QStringList settings;
    std::function<void(OptionsWindow&, FrmOptions*)> run;
};

const EdgeCase kEdgeCases[] = {
    {"typing a format with a/p moves the button only",
     {},
     [](OptionsWindow& t, FrmOptions* o) {
         Settings& s = t.f.program.settings;
         OptionsWindow::Type(o->cmbCurrentFormat, QStringLiteral("h:mma/p"));
         EXPECT_TRUE(o->optAP->isChecked());
         EXPECT_FALSE(s.useAmPm);
         // useAmPm stays off, so the sample shows 14:30 with no marker. Only clicking the button
         // turns useAmPm on and sets lastAmPmType.
         EXPECT_EQ(s.timeFormat, QStringLiteral("h:mma/p")) << "the format counts at once";
         EXPECT_EQ(o->lblShowTime->text(), QStringLiteral("14:30"));
         OptionsWindow::Click(o->optAP);
         EXPECT_TRUE(s.useAmPm);
         EXPECT_EQ(s.lastAmPmType, QStringLiteral("a/p"));
     }},
    {"24 hour removes the marker from the box only",
     {QStringLiteral("UseAMPM=1"), QStringLiteral("TimeFormat=h:mm:ss AM/PM WWW")},
     [](OptionsWindow& t, FrmOptions* o) {
         Settings& s = t.f.program.settings;
         EXPECT_TRUE(o->optAMPM->isChecked());
         // 24 hour drops the AM/PM marker from the box's text at once and turns useAmPm off at
         // once. The stored format keeps the marker until Save.
         OptionsWindow::Click(o->opt24hr);
         EXPECT_EQ(o->cmbCurrentFormat->currentText(), QStringLiteral("h:mm:ss WWW"));
         EXPECT_EQ(s.timeFormat, QStringLiteral("h:mm:ss AM/PM WWW"));
         EXPECT_FALSE(s.useAmPm);
         // am/pm puts its own marker back at the same place in the format.
         OptionsWindow::Click(o->optampmx);
         EXPECT_EQ(o->cmbCurrentFormat->currentText(), QStringLiteral("h:mm:ss am/pm WWW"));
         OptionsWindow::Click(o->opt24hr);
         OptionsWindow::Click(o->cmdSave);
         EXPECT_EQ(s.timeFormat, QStringLiteral("h:mm:ss WWW"));
         // After Save the main window's AM/PM box is unchecked and row 0 shows 24-hour time.
         EXPECT_FALSE(t.window->chkUseAMPM->isChecked());
         EXPECT_EQ(t.window->findChild<QLabel*>(Indexed("lblTime", 0))->text(),
                   QStringLiteral("14:30:00 Tue"));
     }},
    {"Cancel restores the format but keeps colours",
     {},
     [](OptionsWindow& t, FrmOptions* o) {
         Settings& s = t.f.program.settings;
         OptionsWindow::Type(o->cmbCurrentFormat, QStringLiteral("hh:mm"));
         EXPECT_EQ(s.timeFormat, QStringLiteral("hh:mm"));
         AnswerColour(QColor(255, 0, 0));
         OptionsWindow::Click(o->cmdCityBack);
         // The picked red is stored as 255, with red in the low byte.
         EXPECT_EQ(s.cityBackground, 255);
         EXPECT_EQ(o->picCityBack->palette().color(QPalette::Window), QColor(255, 0, 0));
         EXPECT_EQ(o->txtCitySample->palette().color(QPalette::Base), QColor(255, 0, 0));
         AnswerColour(QColor()); // a cancelled picker changes nothing
         OptionsWindow::Click(o->cmdCityFore);
         // 16711680 is 0xFF0000, the stored form of the blue the sample shows, so the cancelled
         // picker kept it.
         EXPECT_EQ(s.cityForeground, 16711680);
         // Cancel gives back the typed format but keeps the colour that was picked.
         OptionsWindow::Click(o->cmdCancel);
         EXPECT_EQ(s.timeFormat, QStringLiteral("h.mm.ss on WWWW D. MMMM YYYY"));
         EXPECT_EQ(t.f.program.formatTokens.size(), 13u);
         EXPECT_EQ(s.cityBackground, 255);
         // The rows show the new colour only after a later Save or the next start.
         EXPECT_EQ(
             t.window->findChild<QLabel*>(Indexed("lblCity", 0))->palette().color(QPalette::Window),
             QColor(0x48, 0xFF, 0x76));
     }},
    {"the close box acts as Cancel",
     {},
     [](OptionsWindow& t, FrmOptions* o) {
         OptionsWindow::Type(o->cmbCurrentFormat, QStringLiteral("hh:mm"));
         OptionsWindow::Click(o->optSunday);
         o->close();
         // The close box gives back the format, but the first day of week keeps the click on
         // Sunday.
         EXPECT_EQ(t.f.program.settings.timeFormat, QStringLiteral("h.mm.ss on WWWW D. MMMM YYYY"));
         EXPECT_EQ(t.f.program.settings.firstDayOfWeek, QStringLiteral("Sun"));
     }},
    {"an empty name is saved, and the next start brings the default back",
     {},
     [](OptionsWindow& t, FrmOptions* o) {
         // An empty Monday short name and a long May name; neither reaches the settings before
         // Save.
         OptionsWindow::Type(OptionsWindow::Find<QLineEdit>(o, QStringLiteral("txtMon")), {});
         OptionsWindow::Type(OptionsWindow::Find<QLineEdit>(o, QStringLiteral("txtMay1")),
                             QStringLiteral("Maj"));
         EXPECT_EQ(t.f.program.settings.monthLong[4], QStringLiteral("May")) << "not before Save";
         OptionsWindow::Click(o->cmdSave);
         EXPECT_EQ(t.f.program.settings.weekdayShort[0], QString());
         EXPECT_EQ(t.f.program.settings.monthLong[4], QStringLiteral("Maj"));
         const QStringList lines = SettingsLines(t.f.program);
         // The written file holds an empty Mon= line and the new name under MayL.
         EXPECT_TRUE(lines.contains(QStringLiteral("Mon=")));
         EXPECT_TRUE(lines.contains(QStringLiteral("MayL=Maj")));
         // Writing the file and reading it back turns the empty name into the default Mon.
         WriteSettings(t.f.program);
         ReadSettings(t.f.program);
         EXPECT_EQ(t.f.program.settings.weekdayShort[0], QStringLiteral("Mon"));
     }},
    {"Lord Howe's sample counts its half hour",
     {},
     [](OptionsWindow& t, FrmOptions* o) {
         // Entry 1's offset of 10.5 plus its DST of 0.5 gives 11 hours, shown as +1100.
         t.f.program.entry(1).offset = 10.5;
         t.f.program.entry(1).dst = 0.5;
         OptionsWindow::Type(o->cmbCurrentFormat, QStringLiteral("hh:mm TZO"));
         EXPECT_EQ(o->lblShowTime->text(), QStringLiteral("14:30 +1100"));
     }},
    {"a format of any content gives a sample",
     {},
     [](OptionsWindow& t, FrmOptions* o) {
         // The format is 10000 letters h, then a \x01, then a quote before open. Each hh pair
         // gives 14, 5000 times; the quote starts text that is left unformatted and is itself
         // dropped. The stored format keeps all 10006 characters, 10000 + 1 + 1 + 4.
         o->cmbCurrentFormat->setEditText(QString(10000, QLatin1Char('h')) +
                                          QStringLiteral("\x01'open"));
         EXPECT_TRUE(o->lblShowTime->text() ==
                     QStringLiteral("14").repeated(5000) + QStringLiteral("\x01open"));
         EXPECT_EQ(t.f.program.settings.timeFormat.size(), 10006);
     }},
    {"a name TIMEZONE.INI cannot hold is refused with the focus on it",
     {},
     [](OptionsWindow& t, FrmOptions* o) {
         // Save refuses the name with a message, the dialog stays open with the focus on that box,
         // and the setting keeps Wednesday.
         auto* box = OptionsWindow::Find<QLineEdit>(o, QStringLiteral("txtWednesday"));
         box->setText(QStringLiteral("\u6C34\u66DC\u65E5"));
         OptionsWindow::Click(o->cmdSave);
         ASSERT_EQ(t.f.messages.informed.size(), 1);
         EXPECT_TRUE(t.f.messages.informed.front().contains(QStringLiteral("cannot hold")));
         EXPECT_TRUE(o->isVisible());
         EXPECT_EQ(o->focusWidget(), box);
         EXPECT_EQ(t.f.program.settings.weekdayLong[2], QStringLiteral("Wednesday"));
         box->setText(QStringLiteral("Onsdag"));
         // A format the file cannot hold is refused too; the dialog switches to the Date tab and
         // puts the focus on the format box or its line edit.
         o->cmbCurrentFormat->setEditText(QStringLiteral("h \u2192 mm"));
         OptionsWindow::Click(o->cmdSave);
         ASSERT_EQ(t.f.messages.informed.size(), 2);
         EXPECT_EQ(o->optionsTab->currentIndex(), FrmOptions::kDateTab);
         EXPECT_TRUE(o->focusWidget() == o->cmbCurrentFormat ||
                     o->focusWidget() == o->cmbCurrentFormat->lineEdit());
     }},
};

TEST_F(OptionsTest, EdgeCases) {
    for (const EdgeCase& c : kEdgeCases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own OptionsWindow, so every case starts with a fresh main window and
        // fresh settings.
        OptionsWindow t;
        t.Start(c.settings);
        // A QPointer is used because a case may close the dialog; it is closed here only if it
        // still exists.
        QPointer<FrmOptions> o = t.Open();
        ASSERT_NE(o, nullptr);
        o->optionsTab->setCurrentIndex(FrmOptions::kDateTab);
        c.run(t, o);
        if (o)
            o->close();
    }
}

TEST_F(OptionsTest, PickedFontIsTakenAndOkOnTheShownFontChangesNothing) {
    Start();
    FrmOptions* o = Open();
    Settings& s = f.program.settings;
    // OK on the shown font keeps the stored city font: Comic Sans MS, size 10, bold, not italic.
    AnswerFont(std::nullopt);
    Click(o->cmdCityFont);
    EXPECT_EQ(CityFont(s), (FontSetting{QStringLiteral("Comic Sans MS"), 10, true, false}));

    QFont serif(QStringLiteral("DejaVu Serif"));
    serif.setPointSize(14);
    serif.setItalic(true);
    AnswerFont(serif);
    Click(o->cmdTimeFont);
    // The picker showed the stored bold font's substitute as Normal; bold was not touched, so
    // the stored bold stays.
    EXPECT_EQ(TimeFont(s), (FontSetting{QStringLiteral("DejaVu Serif"), 14, true, true}));
    // The sample takes the new family and size at once.
    EXPECT_EQ(o->txtTimeSample->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(o->txtTimeSample->font().pointSizeF(), 14.0);
}

TEST_F(OptionsTest, EverythingSavedSurvivesARestart) {
    // Starts with a negative city font size and a negative time background, to see that Save
    // leaves out-of-range values it was not asked to change.
    Start({QStringLiteral("CityFontSize=-4"), QStringLiteral("TimeBackground=-20")});
    FrmOptions* o = Open();
    const struct {
        QPushButton* button;
        QColor colour;
    } colours[] = {
        {o->cmdCityFore, QColor(0x10, 0x20, 0x30)},
        {o->cmdTimeFore, QColor(0x40, 0x50, 0x60)},
    };
    for (const auto& c : colours) {
        AnswerColour(c.colour);
        Click(c.button);
    }
    QFont serif(QStringLiteral("DejaVu Serif"));
    serif.setPointSize(12);
    serif.setItalic(true);
    AnswerFont(serif);
    Click(o->cmdTimeFont);
    // The click turns automatic download off.
    Click(o->chkUseAutomaticDownload);
    Click(o->optShowStateFlag);
    Click(o->optSunday);
    Find<QLineEdit>(o, QStringLiteral("txtFriday"))->setText(QStringLiteral("fredag"));
    Find<QLineEdit>(o, QStringLiteral("txtDec"))->setText(QStringLiteral("dec."));
    o->optionsTab->setCurrentIndex(FrmOptions::kDateTab);
    // The format is typed on the Date tab; am/pm then inserts its marker after the seconds, giving
    // hh:mm:ss am/pm WWWW D. MMM.
    Type(o->cmbCurrentFormat, QStringLiteral("hh:mm:ss WWWW D. MMM"));
    Click(o->optampmx);
    QPointer<FrmOptions> closing = o;
    Click(o->cmdSave);
    // Save hides the dialog without destroying it, so the QPointer stays set.
    ASSERT_FALSE(closing.isNull());
    EXPECT_FALSE(closing->isVisible()) << "Save closes the dialog";

    // The rows show the new style at once.
    const QLabel* time = window->findChild<QLabel*>(Indexed("lblTime", 0));
    EXPECT_EQ(time->palette().color(QPalette::WindowText), QColor(0x40, 0x50, 0x60));
    EXPECT_EQ(time->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(time->font().italic());
    EXPECT_EQ(time->text(), QStringLiteral("02:30:00 pm Tuesday 1. Jul"));
    EXPECT_TRUE(window->chkUseAMPM->isChecked());
    const QLabel* city = window->findChild<QLabel*>(Indexed("lblCity", 0));
    EXPECT_EQ(city->palette().color(QPalette::WindowText), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(city->font().pointSizeF(), 1.0) << "a size below 1 shows clamped";

    // A restart reads back everything, untouched out-of-range values as they were.
    window->close();
    Program again(f.program.folder, f.messages, f.clock, f.zone);
    FrmTimeZone second(again);
    ASSERT_TRUE(second.Load());
    const Settings& s = again.settings;
    // QColor(0x10, 0x20, 0x30) is stored as 0x302010, with red in the low byte.
    EXPECT_EQ(s.cityForeground, 0x302010);
    EXPECT_EQ(s.timeForeground, 0x605040);
    // The city background was never touched and reads back as 7798600.
    EXPECT_EQ(s.cityBackground, 7798600);
    // The negative values from the start file read back as they were written.
    EXPECT_EQ(s.timeBackground, -20);
    EXPECT_EQ(CityFont(s), (FontSetting{QStringLiteral("Comic Sans MS"), -4, true, false}));
    EXPECT_EQ(TimeFont(s), (FontSetting{QStringLiteral("DejaVu Serif"), 12, true, true}));
    EXPECT_FALSE(s.useAutomaticDownload);
    EXPECT_TRUE(s.showStateFlag);
    EXPECT_EQ(s.firstDayOfWeek, QStringLiteral("Sun"));
    // Sun is day number 1.
    EXPECT_EQ(s.firstDayOfWeekNumber, 1);
    EXPECT_EQ(s.weekdayLong[4], QStringLiteral("fredag"));
    EXPECT_EQ(s.monthShort[11], QStringLiteral("dec."));
    EXPECT_EQ(s.timeFormat, QStringLiteral("hh:mm:ss am/pm WWWW D. MMM"));
    EXPECT_TRUE(s.useAmPm);
    EXPECT_EQ(s.lastAmPmType, QStringLiteral("am/pm"));
    // The time background of -20 shows as black in the rows.
    EXPECT_EQ(second.findChild<QLabel*>(Indexed("lblTime", 0))->palette().color(QPalette::Window),
              QColor(0, 0, 0));
    second.close();
}

} // namespace
} // namespace zentavo::test
