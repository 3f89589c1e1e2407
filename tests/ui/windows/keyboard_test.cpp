// The keyboard conventions every window keeps: a dialog has a default button (Enter) and a
// cancel (Esc); Esc closes a window that is no dialog; F1 opens the help and Ctrl+Q quits from
// anywhere; every button and box with a caption has its own shortcut letter.
#include "every_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

QString Plain(const QString& caption) {
    QString text = caption;
    return text.remove(QLatin1Char('&'));
}

bool HasMnemonic(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return true;
        ++i;
    }
    return false;
}

class EveryWindowKeys : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(program.loaded);
        // The guide F1 opens.
        ASSERT_TRUE(QDir(program.f.program.folder).mkpath(QStringLiteral("help")));
        QFile guide(program.f.program.PathOf(QStringLiteral("help/index.html")));
        ASSERT_TRUE(guide.open(QIODevice::WriteOnly));
        guide.write("<html><body><h1>Zentavo</h1></body></html>");
        guide.close();
        window = GetParam().make(program);
        ASSERT_NE(window, nullptr);
        window->show();
        QApplication::processEvents();
    }
    // Where a key typed in the window arrives.
    QWidget* KeyTarget() const { return window->focusWidget() ? window->focusWidget() : window; }
    RunningProgram program;
    QWidget* window = nullptr;
};

TEST_P(EveryWindowKeys, DialogsHaveADefaultAndACancel) {
    auto* dialog = qobject_cast<QDialog*>(window);
    if (!dialog) {
        // A window that is no dialog closes with Esc, all but the main window, whose closing
        // ends the program.
        QTest::keyClick(KeyTarget(), Qt::Key_Escape);
        EXPECT_EQ(window->isVisible(), window == program.main.get());
        return;
    }
    QStringList defaults, cancels;
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->window() != dialog || !b->isVisibleTo(dialog))
            continue;
        if (b->isDefault() && b->isEnabled())
            defaults.append(b->text());
        const QString caption = Plain(b->text());
        if (caption == QLatin1String("Cancel") || caption == QLatin1String("Close") ||
            caption == QLatin1String("OK"))
            cancels.append(b->text());
    }
    EXPECT_EQ(defaults.size(), 1) << defaults.join(", ").toStdString();
    EXPECT_FALSE(cancels.isEmpty()) << "no Cancel, Close or OK button";
    // Time Synchronization's Esc presses its Add button, as that window has it.
    if (dialog->objectName() == QLatin1String("frmTimeSync"))
        return;
    QTest::keyClick(KeyTarget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible()) << "Esc did not close the dialog";
}

TEST_P(EveryWindowKeys, F1OpensTheHelp) {
    QTest::keyClick(KeyTarget(), Qt::Key_F1);
    QWidget* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmHelp") && w->isVisible())
            help = w;
    EXPECT_NE(help, nullptr);
    EXPECT_TRUE(program.f.messages.informed.isEmpty())
        << program.f.messages.informed.join('\n').toStdString();
    if (help)
        help->hide();
}

TEST_P(EveryWindowKeys, CtrlQQuits) {
    QTest::keyClick(KeyTarget(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(program.main->IsShutDown());
}

// Every push button with a caption, and every check box named by the label beside it, can be
// reached with Alt and a letter (uniqueness is checked with the screen reader's names).
TEST_P(EveryWindowKeys, CaptionsHaveShortcutLetters) {
    QStringList missing;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisibleTo(window))
            continue;
        QString caption;
        if (auto* button = qobject_cast<QPushButton*>(w))
            caption = button->text();
        else if (auto* label = qobject_cast<QLabel*>(w);
                 label && label->buddy() && qobject_cast<QCheckBox*>(label->buddy()))
            caption = label->text();
        if (Plain(caption).trimmed().isEmpty() || HasMnemonic(caption))
            continue;
        // Enter and Esc press these.
        const QString plain = Plain(caption);
        if (plain == QLatin1String("OK") || plain == QLatin1String("Cancel"))
            continue;
        missing.append(w->objectName() + QStringLiteral(" \"") + caption + QLatin1Char('"'));
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindowKeys, ::testing::ValuesIn(kEveryWindow),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace zentavo::test
